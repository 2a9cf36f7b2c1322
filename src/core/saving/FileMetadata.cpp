/*
 * Reads a file's stat and extended attributes and then gives them to a new file through its
 * descriptor. ReadFileMetadata lists each attribute name and reads each value. If any of them
 * cannot be read, attributesRead is set false, and CarryFileMetadata then refuses to carry
 * anything. CarryFileMetadata sets the owner and group, the mode, the plain attributes and the ACL
 * attributes last. RestoreSpecialModeBits puts back set-ID bits after a write.
 */
#include "saving/FileMetadata.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>

namespace pemrin {

namespace {

// The names of path's extended attributes, or false when they cannot be listed.
bool ListAttributes(const std::string& path, std::vector<std::string>& names) {
  // The size is asked for first and then the list is read. ERANGE means the list grew between the
  // two calls, and the pair is retried up to four times.
  for (int attempt = 0; attempt < 4; ++attempt) {
    const ssize_t size = ::listxattr(path.c_str(), nullptr, 0);
    // Any other listing error fails the whole read.
    if (size < 0) return errno == ENOTSUP;  // a file system without them: nothing to carry
    std::string list(static_cast<std::size_t>(size), '\0');
    const ssize_t got = ::listxattr(path.c_str(), list.data(), list.size());
    if (got < 0 && errno == ERANGE) continue;  // the list grew meanwhile
    if (got < 0) return false;
    list.resize(static_cast<std::size_t>(got));
    // The list is NUL-separated: "user.a\0security.b\0" gives "user.a" and "security.b". A last
    // name without a NUL runs to the end of the list.
    for (std::size_t at = 0; at < list.size();) {
      const std::size_t end = list.find('\0', at);
      names.push_back(list.substr(at, end - at));
      at = end == std::string::npos ? list.size() : end + 1;
    }
    return true;
  }
  return false;
}

bool ReadAttribute(const std::string& path, const std::string& name, Bytes& value) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    const ssize_t size = ::getxattr(path.c_str(), name.c_str(), nullptr, 0);
    // This also fails when the attribute was removed after it was listed.
    if (size < 0) return false;
    value.assign(static_cast<std::size_t>(size), '\0');
    const ssize_t got = ::getxattr(path.c_str(), name.c_str(), value.data(), value.size());
    if (got < 0 && errno == ERANGE) continue;
    if (got < 0) return false;
    value.resize(static_cast<std::size_t>(got));
    return true;
  }
  return false;
}

}  // namespace

bool ReadFileMetadata(const std::string& path, FileMetadata& metadata) {
  // stat follows symbolic links, so the metadata is that of the file the link points to.
  if (::stat(path.c_str(), &metadata.status) != 0) return false;
  std::vector<std::string> names;
  metadata.attributesRead = ListAttributes(path, names);
  for (const std::string& name : names) {
    Bytes value;
    if (!ReadAttribute(path, name, value)) {
      metadata.attributesRead = false;
      continue;
    }
    metadata.attributes.emplace_back(name, std::move(value));
  }
  return true;
}

bool CarryFileMetadata(const FileMetadata& old, int fd) {
  if (!old.attributesRead) return false;
  struct stat now;
  if (::fstat(fd, &now) != 0) return false;
  // fchown is called only when the owner or group differs, so a save that needs no change of owner
  // does not depend on having the right to make one.
  if ((now.st_uid != old.status.st_uid || now.st_gid != old.status.st_gid) &&
      ::fchown(fd, old.status.st_uid, old.status.st_gid) != 0) {
    return false;
  }
  // 07777 keeps the permission, set-ID and sticky bits and drops the file-type bits.
  if (::fchmod(fd, old.status.st_mode & 07777) != 0) return false;
  // The ACL last: setting it also sets the group bits of the mode from its mask, as they were.
  for (const bool acl : {false, true}) {
    for (const auto& [name, value] : old.attributes) {
      if ((name.rfind("system.posix_acl_", 0) == 0) != acl) continue;
      if (::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0) return false;
    }
  }
  return true;
}

void RestoreSpecialModeBits(const FileMetadata& old, int fd) {
  // Nothing to do when the old file had neither set-ID bit.
  if ((old.status.st_mode & (S_ISUID | S_ISGID)) == 0) return;
  struct stat now;
  // fchmod is called only when the bits actually differ.
  if (::fstat(fd, &now) == 0 && (now.st_mode & 07777) != (old.status.st_mode & 07777)) {
    ::fchmod(fd, old.status.st_mode & 07777);
  }
}

}  // namespace pemrin
