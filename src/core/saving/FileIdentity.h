#pragma once
// What tells one version of a file on disk from another: the device and inode it lives on, its
// size and its modification time to the nanosecond. Another program's write, replace or delete
// changes at least one of them.

#include <cstdint>
#include <string>

namespace pemrin {

struct FileIdentity {
  bool known = false;  // false: no file was loaded or saved (or it could not be examined)
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedSeconds = 0;
  std::int64_t modifiedNanoseconds = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The identity of the file path names (through symbolic links); unknown when there is none.
FileIdentity IdentityOfPath(const std::string& path);

// The identity of the open file fd.
FileIdentity IdentityOfDescriptor(int fd);

// "device inode size seconds nanoseconds", or "-" when unknown; and back (unknown when the text
// is no such line).
std::string IdentityToText(const FileIdentity& identity);
FileIdentity IdentityFromText(const std::string& text);

}  // namespace pemrin
