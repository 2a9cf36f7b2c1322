/*
 * Keeps the recent-file list, most recent first and without duplicates, and turns its paths into
 * settings values and back. A path that reads back unchanged is stored as it is; any other is
 * stored as a percent-escaped file URL.
 */
#include "documents/RecentFiles.h"

#include <algorithm>
#include <filesystem>

#include "cp932/Cp932.h"

namespace pemrin {

namespace {

constexpr std::string_view kFileUrl = "file://";

// In the URL form: what is not printable ASCII, and '%' itself.
bool NeedsEscape(unsigned char b) {
  return b <= 0x20 || b >= 0x7F || b == '%';
}

// A path is stored as it is only when RecentPathFromSetting's '/' branch would give it back
// unchanged.
bool StoredAsItIs(const std::string& path) {
  return path.starts_with('/') && cp932::IsUtf8(path) && path.back() != ' ' &&
         std::none_of(path.begin(), path.end(), [](char c) {
           const auto b = static_cast<unsigned char>(c);
           return b < 0x20 || b == 0x7F;
         });
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

void RecentFileList::Add(const std::string& path) {
  if (path.empty()) return;
  std::error_code error;
  std::string absolute = std::filesystem::absolute(path, error).string();
  // When the path cannot be made absolute, it is kept as given rather than dropped.
  if (error) absolute = path;
  // Removing it first moves a path already on the list to the front instead of listing it twice; a
  // ninth entry, the oldest, is then cut off.
  Remove(absolute);
  paths_.insert(paths_.begin(), absolute);
  if (paths_.size() > static_cast<std::size_t>(kMax)) paths_.resize(kMax);
}

void RecentFileList::Remove(const std::string& path) {
  paths_.erase(std::remove(paths_.begin(), paths_.end(), path), paths_.end());
}

std::string RecentPathToSetting(const std::string& path) {
  if (StoredAsItIs(path)) return path;
  static const char kHex[] = "0123456789ABCDEF";
  std::string value(kFileUrl);
  for (char c : path) {
    const auto b = static_cast<unsigned char>(c);
    if (NeedsEscape(b)) {
      value += '%';
      // Byte 0x82 becomes "%82": the high nibble, then the low, in upper-case hex.
      value += kHex[b >> 4];
      value += kHex[b & 0xF];
    } else {
      value += c;
    }
  }
  return value;
}

std::optional<std::string> RecentPathFromSetting(const std::string& value) {
  if (value.starts_with('/')) return value;
  if (!value.starts_with(kFileUrl)) return std::nullopt;
  std::string path;
  for (std::size_t i = kFileUrl.size(); i < value.size(); ++i) {
    if (value[i] != '%') {
      path += value[i];
      continue;
    }
    // A '%' must be followed by two hex digits; a missing or invalid digit rejects the whole
    // value.
    const int high = i + 2 < value.size() ? HexValue(value[i + 1]) : -1;
    const int low = high >= 0 ? HexValue(value[i + 2]) : -1;
    if (low < 0) return std::nullopt;
    path += static_cast<char>(high * 16 + low);
    i += 2;
  }
  // A URL that does not decode to an absolute path holds no path, as RecentPathToSetting writes
  // none other.
  if (!path.starts_with('/')) return std::nullopt;
  return path;
}

}  // namespace pemrin
