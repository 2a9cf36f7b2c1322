#pragma once
// Every test process gets a home and XDG folders of its own, made before any test runs and
// removed at its end, so that no settings, recovery or backup file of one test reaches another
// or the user running the tests.

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace pemrin::testing {

class UserFoldersOfTheirOwn {
 public:
  UserFoldersOfTheirOwn() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pemrin-user.XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return;
    root_ = pattern;
    const struct {
      const char* variable;
      const char* folder;
    } folders[] = {{"HOME", "home"},
                   {"XDG_CONFIG_HOME", "home/.config"},
                   {"XDG_DATA_HOME", "home/.local/share"},
                   {"XDG_STATE_HOME", "home/.local/state"},
                   {"XDG_CACHE_HOME", "home/.cache"}};
    for (const auto& [variable, folder] : folders) {
      const std::filesystem::path path = root_ / folder;
      std::filesystem::create_directories(path);
      ::setenv(variable, path.c_str(), 1);
    }
  }
  ~UserFoldersOfTheirOwn() {
    std::error_code ignored;
    if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
  }
  UserFoldersOfTheirOwn(const UserFoldersOfTheirOwn&) = delete;
  UserFoldersOfTheirOwn& operator=(const UserFoldersOfTheirOwn&) = delete;

 private:
  std::filesystem::path root_;
};

}  // namespace pemrin::testing
