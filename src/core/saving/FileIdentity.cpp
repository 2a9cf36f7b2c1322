/*
 * Turns stat results into FileIdentity values and turns those into one text line and back. An
 * empty path or a failed stat gives the default identity, whose known field is false.
 */
#include "saving/FileIdentity.h"

#include <sys/stat.h>

#include <sstream>

namespace pemrin {

namespace {

FileIdentity FromStat(const struct stat& st) {
  FileIdentity identity;
  identity.known = true;
  identity.device = static_cast<std::uint64_t>(st.st_dev);
  identity.inode = static_cast<std::uint64_t>(st.st_ino);
  identity.size = static_cast<std::int64_t>(st.st_size);
  identity.modifiedSeconds = static_cast<std::int64_t>(st.st_mtim.tv_sec);
  identity.modifiedNanoseconds = static_cast<std::int64_t>(st.st_mtim.tv_nsec);
  return identity;
}

}  // namespace

FileIdentity IdentityOfPath(const std::string& path) {
  struct stat st;
  // An empty path is answered as unknown without calling stat.
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return {};
  return FromStat(st);
}

FileIdentity IdentityOfDescriptor(int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return {};
  return FromStat(st);
}

std::string IdentityToText(const FileIdentity& identity) {
  // "-" fails to parse in IdentityFromText, so it reads back as unknown.
  if (!identity.known) return "-";
  return std::to_string(identity.device) + " " + std::to_string(identity.inode) + " " +
         std::to_string(identity.size) + " " + std::to_string(identity.modifiedSeconds) + " " +
         std::to_string(identity.modifiedNanoseconds);
}

FileIdentity IdentityFromText(const std::string& text) {
  std::istringstream in(text);
  FileIdentity identity;
  // The five numbers are read in order, and anything after the fifth is ignored: "1 2 3 4 5 x"
  // reads back as known.
  if (!(in >> identity.device >> identity.inode >> identity.size >> identity.modifiedSeconds >>
        identity.modifiedNanoseconds)) {
    return {};
  }
  identity.known = true;
  return identity;
}

}  // namespace pemrin
