/*
 * Finds the program's data files as byte paths, choosing between the program's folder exeDir and
 * the user's own folders. Paths are joined by plain concatenation, so each folder string is
 * expected to end in a separator. The settings file prefers exeDir when it can be written there,
 * while single data files prefer the user's copy. Template listings merge both folders, keeping
 * one entry per exact name.
 */
#include "app/DataFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>

#include "app/FolderEntries.h"
#include "app/UserFolders.h"

namespace pemrin {

namespace {

bool Exists(const std::string& path) {
  return ::access(path.c_str(), F_OK) == 0;
}

bool IsPlainFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool CanCreateIn(const std::string& folder) {
  return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// Whether the file can be written in place, or made anew when it does not exist.
bool CanWrite(const std::string& folder, const std::string& name) {
  const std::string path = folder + name;
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    return S_ISREG(st.st_mode) && ::access(path.c_str(), W_OK) == 0;
  }
  // When stat fails for any reason other than ENOENT (a folder on the path that cannot be
  // searched, say), the answer is false, so the settings go to the user's configuration folder.
  return errno == ENOENT && CanCreateIn(folder);
}

// File names are bytes of no known code: only the ASCII letters have a case.
std::string AsciiLower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

bool IsTemplateName(const std::string& name) {
  return name.size() >= 4 && AsciiLower(name.substr(name.size() - 4)) == ".tlt";
}

// Letters without case first, then the bytes, so that the order is total.
bool NameBefore(const std::string& a, const std::string& b) {
  const std::string lowerA = AsciiLower(a), lowerB = AsciiLower(b);
  // Names that are equal apart from case, such as "A.tlt" and "a.tlt", fall back to byte order,
  // putting "A.tlt" first, so the sort gets a strict order.
  return lowerA != lowerB ? lowerA < lowerB : a < b;
}

}  // namespace

std::string SettingsFilePath(const std::string& exeDir) {
  constexpr const char* kName = "pemrin.ini";
  if (CanWrite(exeDir, kName)) return exeDir + kName;
  return UserConfigFolder(true) + kName;
}

std::string DataFilePath(const std::string& exeDir, const std::string& name) {
  const std::string own = UserDataFolder() + name;
  return Exists(own) ? own : exeDir + name;
}

std::vector<TemplateFile> ListTemplates(const std::string& exeDir) {
  std::map<std::string, std::string> byName;
  // The user's data folder is read second, so its file overwrites the program's entry of the same
  // exact name. Names that differ only in case stay separate entries.
  for (const std::string& folder : {exeDir, UserDataFolder()}) {
    for (const std::string& name : FolderEntries(folder)) {
      if (IsTemplateName(name) && IsPlainFile(folder + name)) byName[name] = folder + name;
    }
  }
  std::vector<TemplateFile> templates;
  for (auto& [name, path] : byName) templates.push_back({name, path});
  std::sort(templates.begin(), templates.end(), [](const TemplateFile& a, const TemplateFile& b) {
    return NameBefore(a.name, b.name);
  });
  return templates;
}

std::string TemplateSavePath(const std::string& exeDir, const std::string& fileName) {
  const std::string own = UserDataFolder() + fileName;
  // An existing user copy is always the target, since it is the one the listing shows. Otherwise
  // exeDir is chosen only when new entries can be created in it.
  if (Exists(own) || !CanCreateIn(exeDir)) return UserDataFolder(true) + fileName;
  return exeDir + fileName;
}

}  // namespace pemrin
