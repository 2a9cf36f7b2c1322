#pragma once
// The files last opened or saved, most recent first, offered again in the File menu and kept
// in the settings file between runs. Paths are bytes, as the system gave them.

#include <optional>
#include <string>
#include <vector>

namespace pemrin {

class RecentFileList {
 public:
  static constexpr int kMax = 8;

  const std::vector<std::string>& Paths() const { return paths_; }

  // Puts the file first, made absolute (a path given relative to the folder the program was
  // started in would name another file at the next start); an earlier entry of it goes, and
  // the oldest falls off beyond kMax.
  void Add(const std::string& path);
  void Remove(const std::string& path);

 private:
  std::vector<std::string> paths_;
};

// A path as the settings file keeps it. As it is when it reads back as itself: absolute,
// UTF-8, no control character, no blank at the end. Otherwise as a file URL with every byte
// that is not printable ASCII, the blank and '%' percent-escaped ("file:///home/u/%82%A0.html" for
// a Shift_JIS name), which a stored path, always starting with '/', can never be taken for.
std::string RecentPathToSetting(const std::string& path);

// The path a setting holds, or nothing when it holds none (empty, or neither form).
std::optional<std::string> RecentPathFromSetting(const std::string& value);

}  // namespace pemrin
