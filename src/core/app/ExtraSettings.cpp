// The settings of what the program offers beyond its first version, in a section of their own
// after the others, so that the keys of [FORM] and [SET] stay as and where they always were:
// lower-case tags, finding on from the other end, and the files used last.

#include <string>

#include "app/IniFile.h"
#include "app/TForm1.h"
#include "documents/RecentFiles.h"

namespace pemrin {

namespace {
constexpr const char* kExt = "EXT";
// What the reader gives back of a value; a longer one would come back cut, naming another file.
constexpr std::size_t kLongestValue = 2047;

std::string RecentKey(int number) {
  return "RECENT" + std::to_string(number);
}
}  // namespace

void TForm1::ReadExtraSettings(const IniFile& ini) {
  LowerCaseTags = ini.ReadBool(kExt, "TAG_LOWER", false);
  FindDialog1.wrapAround = ini.ReadBool(kExt, "FIND_WRAP", false);
  std::vector<std::string> paths;
  for (int number = 1; number <= RecentFileList::kMax; ++number) {
    if (auto path = RecentPathFromSetting(ini.ReadString(kExt, RecentKey(number), ""))) {
      paths.push_back(*path);
    }
  }
  // Added oldest first, so that the first stays first.
  for (auto path = paths.rbegin(); path != paths.rend(); ++path) RecentFiles.Add(*path);
  platform_.SetRecentFiles(RecentFiles.Paths());
}

void TForm1::WriteExtraSettings(IniFile& ini) {
  ini.WriteBool(kExt, "TAG_LOWER", LowerCaseTags);
  ini.WriteBool(kExt, "FIND_WRAP", FindDialog1.wrapAround);
  int number = 1;
  for (const std::string& path : RecentFiles.Paths()) {
    const std::string value = RecentPathToSetting(path);
    if (value.size() <= kLongestValue) ini.WriteString(kExt, RecentKey(number++), value);
  }
  // Entries of a longer list written before are emptied; none are added.
  for (; number <= RecentFileList::kMax; ++number) {
    if (!ini.ReadString(kExt, RecentKey(number), "").empty()) {
      ini.WriteString(kExt, RecentKey(number), "");
    }
  }
}

}  // namespace pemrin
