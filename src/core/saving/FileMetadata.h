#pragma once
// What a new file must take over from the file it replaces: owner, group, mode, extended
// attributes (user., trusted., security.) and POSIX ACLs (kept by the system as extended
// attributes too).

#include <sys/stat.h>

#include <string>
#include <utility>
#include <vector>

#include "app/Types.h"

namespace pemrin {

struct FileMetadata {
  struct stat status {};
  std::vector<std::pair<std::string, Bytes>> attributes;  // name, value
  bool attributesRead = true;  // false: some could not be read, so no copy can be whole
};

// The metadata of the file path names (through symbolic links); false when it cannot be
// examined at all.
bool ReadFileMetadata(const std::string& path, FileMetadata& metadata);

// Gives the new file fd the old file's owner and group, mode, extended attributes and ACLs;
// false as soon as any of it cannot be given (the caller then keeps the old file instead).
bool CarryFileMetadata(const FileMetadata& old, int fd);

// Puts back the set-user-ID and set-group-ID bits that writing to fd may have cleared.
void RestoreSpecialModeBits(const FileMetadata& old, int fd);

}  // namespace pemrin
