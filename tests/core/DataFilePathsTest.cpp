// Where the settings file, the dictionaries and the templates are found: beside the program
// when it is a copy of one's own, in the user's folders when it is installed where the user
// cannot write.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "ProgramFolder.h"
#include "app/DataFiles.h"
#include "app/IniFile.h"
#include "app/UserFolders.h"

namespace pemrin::testing {
namespace {

namespace fs = std::filesystem;

// The user's configuration and data folders of this test process, emptied before and after
// each test so that no test sees another's files.
class UsersOwnFolders : public ::testing::Test {
 protected:
  UsersOwnFolders() { Empty(); }
  ~UsersOwnFolders() override { Empty(); }
  static void Empty() {
    std::error_code ignored;
    fs::remove_all(UserConfigFolder(), ignored);
    fs::remove_all(UserDataFolder(), ignored);
  }
  // Appends the name straight onto the folder path, so that path must end with a separator.
  static fs::path UserData(const std::string& name) { return UserDataFolder(true) + name; }

  ProgramFolder folder;
};

using SettingsFile = UsersOwnFolders;

// The cases run in order on one folder, each prepare starting from what the last left: the third
// makes a directory where the file was removed, and the fourth names a missing subfolder.
TEST_F(SettingsFile, BesideTheProgramWhenItCanBeWrittenElseTheUsers) {
  const std::string beside = folder.Path("pemrin.ini");
  const std::string users = UserConfigFolder() + "pemrin.ini";
  const struct {
    const char* what;
    std::function<void()> prepare;
    std::string exeDir;
    std::string expected;
  } cases[] = {
      {"a file of its own", [&] { WriteFileBytes(beside, "[SET]\r\n"); }, folder.Path(""), beside},
      {"no file yet, a folder of its own", [&] { fs::remove(beside); }, folder.Path(""), beside},
      {"the name taken by a folder", [&] { fs::create_directory(beside); }, folder.Path(""), users},
      {"no program folder", [] {}, folder.Path("gone/"), users},
  };
  for (const auto& c : cases) {
    c.prepare();
    EXPECT_EQ(SettingsFilePath(c.exeDir), c.expected) << c.what;
  }
  // The fixture emptied the user's folders first, so the folder found here was made by the calls
  // that chose the user's file.
  EXPECT_TRUE(fs::is_directory(UserConfigFolder())) << "made for the settings to be written";
}

TEST_F(SettingsFile, WriteProtectionSendsItToTheUsersFolder) {
  // Permission bits do not stop the root user, so the write-protection cases would not hold.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes whatever the permissions say";
  const std::string beside = folder.Path("pemrin.ini");
  const std::string users = UserConfigFolder() + "pemrin.ini";
  WriteFileBytes(beside, "[SET]\r\n");
  ::chmod(beside.c_str(), 0444);
  // A file the program cannot write sends settings to the user's file even though a file exists
  // beside the program.
  EXPECT_EQ(SettingsFilePath(folder.Path("")), users) << "a write-protected file";
  ::chmod(beside.c_str(), 0644);
  ::chmod(folder.dir.c_str(), 0555);
  // A writable file in a folder that cannot be written still counts as the program's own.
  EXPECT_EQ(SettingsFilePath(folder.Path("")), beside) << "a file of its own in a shared folder";
  ::chmod(folder.dir.c_str(), 0755);
  // The folder is made writable again first, since removing a file needs write permission on its
  // folder.
  fs::remove(beside);
  ::chmod(folder.dir.c_str(), 0555);
  EXPECT_EQ(SettingsFilePath(folder.Path("")), users) << "no file, a folder of another";
  ::chmod(folder.dir.c_str(), 0755);
}

// The choice is made at start-up and kept for the close: settings are read from the user's
// file and written there, and the program's folder is left alone.
TEST_F(SettingsFile, AProgramThatCannotWriteBesideItselfKeepsThemInTheUsersFile) {
  // A directory under the settings file's name keeps the program from using the file beside it.
  fs::create_directory(folder.dir / "pemrin.ini");
  const fs::path users = UserConfigFolder(true) + "pemrin.ini";
  WriteFileBytes(users, "[FORM]\r\nWIDTH=640\r\n[SET]\r\nSPW=0\r\n");
  folder.Start();
  EXPECT_TRUE(folder.platform.errors.empty());
  // The width comes from the user's file, so that file was the one read.
  EXPECT_EQ(folder.platform.geometry.clientWidth, 640);
  EXPECT_FALSE(folder.form.ItemChecked(MenuItem::N9));
  EXPECT_TRUE(folder.form.FormClose());
  EXPECT_EQ(IniFile(users.string()).ReadInteger("FORM", "WIDTH", 0), 640);
  // COLORING was not in the user's file; finding it there shows the close wrote its settings into
  // that file.
  EXPECT_EQ(IniFile(users.string()).ReadString("SET", "COLORING", ""), "1");
  // Nothing was written into the directory that took the settings file's name.
  EXPECT_TRUE(fs::is_empty(folder.dir / "pemrin.ini"));
}

using UserDataFiles = UsersOwnFolders;

TEST_F(UserDataFiles, DictionariesAndTheDefaultTemplateOfTheUserTakeThePlaceOfTheProgramsOwn) {
  WriteFileBytes(UserData("fronttag.dic"), "ZZZ\r\n");
  WriteFileBytes(UserData("new.tlt"), "<MINE>\r\n");
  folder.Start();
  EXPECT_TRUE(folder.platform.errors.empty());
  EXPECT_EQ(folder.form.FrontTagList.Entries(), (std::vector<Bytes>{"ZZZ"}));
  EXPECT_EQ(folder.form.TemplateLines.Text(), "<MINE>\r\n");
  // Only the files the user has replace the program's: no back tag dictionary was written, so the
  // program's own list stays.
  EXPECT_EQ(folder.form.BackTagList.IndexOf("/FONT"), 3);  // the program's own
  // With no file of that name in the user's folder, the path beside the program is returned.
  EXPECT_EQ(DataFilePath(folder.Path(""), "ietag.dic"), folder.Path("ietag.dic"));
}

// The expected order ignores case, B.TLT after a.tlt; a bare .tlt counts, while notes.txt and the
// directory folder.tlt do not.
TEST_F(UserDataFiles, TemplatesAreListedFromBothFoldersTheUsersWinningOnAName) {
  WriteFileBytes(folder.dir / "a.tlt", "");
  WriteFileBytes(folder.dir / "B.TLT", "");
  WriteFileBytes(folder.dir / ".tlt", "");
  WriteFileBytes(folder.dir / "notes.txt", "");
  fs::create_directory(folder.dir / "folder.tlt");
  WriteFileBytes(UserData("a.tlt"), "");
  WriteFileBytes(UserData("caf\xE9.tlt"), "");  // a name that is not UTF-8
  const std::string user = UserDataFolder();
  std::vector<std::pair<std::string, std::string>> listed;
  for (const TemplateFile& file : ListTemplates(folder.Path(""))) {
    listed.emplace_back(file.name, file.path);
  }
  EXPECT_EQ(listed, (std::vector<std::pair<std::string, std::string>>{
                        {".tlt", folder.Path(".tlt")},
                        {"a.tlt", user + "a.tlt"},
                        {"B.TLT", folder.Path("B.TLT")},
                        {"caf\xE9.tlt", user + "caf\xE9.tlt"},
                        {"new.tlt", folder.Path("new.tlt")},
                    }));
}

// The user's folder already holds mine.tlt, so saving under that name must go there rather than
// beside the program.
TEST_F(UserDataFiles, ATemplateIsSavedWhereNewWillListIt) {
  WriteFileBytes(UserData("mine.tlt"), "");
  const struct {
    const char* what;
    std::string exeDir;
    std::string name;
    std::string expected;
  } cases[] = {
      {"a program folder of one's own", folder.Path(""), "newtemplate.tlt",
       folder.Path("newtemplate.tlt")},
      {"the user's template of that name", folder.Path(""), "mine.tlt",
       UserDataFolder() + "mine.tlt"},
      {"a program folder that cannot be written", folder.Path("gone/"), "newtemplate.tlt",
       UserDataFolder() + "newtemplate.tlt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TemplateSavePath(c.exeDir, c.name), c.expected) << c.what;
  }

  folder.Start();
  folder.platform.saveTemplateChoice = [&] {
    folder.form.Run([&] { folder.form.SaveAsTemplate("mine"); });
  };
  folder.form.Run([&] { folder.form.Template1Click(); });
  EXPECT_EQ(ReadFileBytes(UserData("mine.tlt")), folder.editor.Text());
  // The program folder gets no copy, so New keeps listing the user's file.
  EXPECT_FALSE(fs::exists(folder.dir / "mine.tlt"));
}

}  // namespace
}  // namespace pemrin::testing
