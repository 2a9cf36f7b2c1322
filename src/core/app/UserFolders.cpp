/*
 * Finds the program's folders under the user's config, data, state and cache places. Each public
 * function passes Folder its XDG variable and its fallback under the home folder, and Folder makes
 * the path with MakeFolders when create is set.
 */
#include "app/UserFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace pemrin {

namespace {

// Uses HOME when it is set and non-empty, else the current user's password entry, else the root.
std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return "/";
}

// Makes every missing folder of path (which ends in '/'); the last ones are the user's own.
void MakeFolders(const std::string& path) {
  // Starts after the leading '/', so each prefix is a folder: "/h/u/.config/pemrin/" gives "/h",
  // "/h/u", "/h/u/.config" and "/h/u/.config/pemrin"; the first failure other than EEXIST stops
  // the rest.
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    const std::string prefix = path.substr(0, slash);
    if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return;
  }
}

std::string Folder(const char* variable, const char* fallback, bool create) {
  std::string base;
  // The rules ignore a relative path in the variable.
  if (const char* value = std::getenv(variable); value && value[0] == '/') {
    base = value;
  } else {
    base = HomeFolder();
    // With HOME "/h/u" and no variable set, base becomes "/h/u/.config", then
    // "/h/u/.config/pemrin/".
    if (base.empty() || base.back() != '/') base += '/';
    base += fallback;
  }
  if (base.back() != '/') base += '/';
  std::string folder = base + "pemrin/";
  if (create) MakeFolders(folder);
  return folder;
}

}  // namespace

std::string UserConfigFolder(bool create) {
  return Folder("XDG_CONFIG_HOME", ".config", create);
}

std::string UserDataFolder(bool create) {
  return Folder("XDG_DATA_HOME", ".local/share", create);
}

std::string UserStateFolder(bool create) {
  return Folder("XDG_STATE_HOME", ".local/state", create);
}

std::string UserCacheFolder(bool create) {
  return Folder("XDG_CACHE_HOME", ".cache", create);
}

}  // namespace pemrin
