/*
 * Lists a folder's entry names as raw bytes through opendir and readdir, leaving out "." and "..".
 * A folder that cannot be opened gives an empty list.
 */
#include "app/FolderEntries.h"

#include <dirent.h>

namespace pemrin {

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

}  // namespace pemrin
