// The user's folders follow the XDG rules, and every test process has folders of its own.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/UserFolders.h"

namespace pemrin {
namespace {

// Sets an environment variable for one scope, restoring it afterwards.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = ::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedVariable() { old_.empty() ? ::unsetenv(name_) : ::setenv(name_, old_.c_str(), 1); }

 private:
  const char* name_;
  std::string old_;
};

TEST(UserFoldersTest, FollowTheBaseDirectoryRules) {
  ScopedVariable home("HOME", "/home/someone");
  struct Case {
    const char* value;  // XDG_CONFIG_HOME
    const char* expected;
  } cases[] = {
      {"/elsewhere/config", "/elsewhere/config/pemrin/"},
      {"/elsewhere/config/", "/elsewhere/config/pemrin/"},
      {nullptr, "/home/someone/.config/pemrin/"},
      {"", "/home/someone/.config/pemrin/"},
      {"relative/config", "/home/someone/.config/pemrin/"},  // ignored by the rules
  };
  for (const Case& c : cases) {
    ScopedVariable config("XDG_CONFIG_HOME", c.value);
    EXPECT_EQ(UserConfigFolder(), c.expected) << (c.value ? c.value : "(unset)");
  }
  ScopedVariable data("XDG_DATA_HOME", nullptr);
  ScopedVariable state("XDG_STATE_HOME", nullptr);
  EXPECT_EQ(UserDataFolder(), "/home/someone/.local/share/pemrin/");
  EXPECT_EQ(UserStateFolder(), "/home/someone/.local/state/pemrin/");
}

TEST(UserFoldersTest, AreMadeWhenAskedFor) {
  const std::string folder = UserStateFolder(true);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  // The test process's own, not the user's who runs the tests.
  EXPECT_EQ(folder.rfind(std::filesystem::temp_directory_path().string(), 0), 0u) << folder;
}

}  // namespace
}  // namespace pemrin
