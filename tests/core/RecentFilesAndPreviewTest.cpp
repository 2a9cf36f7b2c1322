// The recent files of the File menu, kept in the settings file, and the preview of the document
// in the browser, on real files.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "ProgramFolder.h"
#include "app/UserFolders.h"
#include "documents/RecentFiles.h"

namespace pemrin::testing {
namespace {

namespace fs = std::filesystem;

// Plain absolute UTF-8 paths, even with "%", are stored as they are. Any other path is stored as a
// file URL that escapes each such byte, for example 0xE9 as %E9, a trailing blank as %20 and "%"
// itself as %25. Reading back gives the same path.
TEST(RecentPathSetting, KeepsAnyPathExactlyAndRefusesWhatIsNone) {
  const struct {
    std::string path;
    std::string stored;
  } cases[] = {
      {"/home/u/index.html", "/home/u/index.html"},
      {"/home/u/日本語.html", "/home/u/日本語.html"},
      {"/home/u/100%.html", "/home/u/100%.html"},
      // Not UTF-8, control characters, a blank at the end: as a file URL.
      {"/home/u/\x82\xA0.html", "file:///home/u/%82%A0.html"},
      {"/home/u/caf\xE9.html", "file:///home/u/caf%E9.html"},
      {"/a\r\nb", "file:///a%0D%0Ab"},
      {"/a ", "file:///a%20"},
      {"/a%b\x01", "file:///a%25b%01"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RecentPathToSetting(c.path), c.stored) << c.path;
    EXPECT_EQ(RecentPathFromSetting(c.stored), c.path) << c.stored;
  }
  for (const char* none : {"", "relative/path", "file://", "file:///a%4", "file:///a%G0",
                           "http://example.com/", "file://relative"}) {
    EXPECT_EQ(RecentPathFromSetting(none), std::nullopt) << none;
  }
}

TEST(RecentFileList, PutsTheLatestFirstOnceAndKeepsEight) {
  RecentFileList list;
  // Adding /f1 to /f10 keeps only the last eight. Adding /f5 again moves it to the front without a
  // second copy.
  for (int i = 1; i <= 10; ++i) list.Add("/f" + std::to_string(i));
  list.Add("/f5");
  EXPECT_EQ(list.Paths(),
            (std::vector<std::string>{"/f5", "/f10", "/f9", "/f8", "/f7", "/f6", "/f4", "/f3"}));
  list.Remove("/f10");
  EXPECT_EQ(list.Paths().size(), 7u);
  // An empty path is not added, so /f5 stays first.
  list.Add("");
  EXPECT_EQ(list.Paths().front(), "/f5");
}

class RecentFiles : public ::testing::Test {
 protected:
  void SetUp() override { folder.Start(); }
  // Writes a page into the program folder and returns its full path, the form the recent list
  // stores.
  std::string Page(const std::string& name, const std::string& text = "<P>x</P>\r\n") {
    WriteFileBytes(folder.dir / name, text);
    return folder.Path(name);
  }
  ProgramFolder folder;
  TForm1& form = folder.form;
};

TEST_F(RecentFiles, OpenedAndSavedFilesComeFirstAndComeBackAfterARestart) {
  const std::string a = Page("a.html");
  const std::string b = Page("b\x82\xA0.html");  // a Shift_JIS name
  form.DropFiles({a});
  form.DropFiles({b});
  folder.platform.saveAnswers.push_back(folder.Path("c.html"));
  form.SaveAs1Click();
  // Newest first: the saved c.html, then b, then a, each by its full path.
  const std::vector<std::string> expected = {folder.Path("c.html"), b, a};
  EXPECT_EQ(folder.platform.recentFiles, expected);
  ASSERT_TRUE(form.FormClose());

  const std::string ini = ReadFileBytes(folder.dir / "pemrin.ini");
  // The recent entries follow the EXT keys, starting at RECENT1.
  EXPECT_NE(ini.find("\r\n[EXT]\r\nTAG_LOWER=0\r\nFIND_WRAP=0\r\nRECENT1=" + expected[0]),
            std::string::npos);
  // A fresh platform and editor with the same program path read the same pemrin.ini, as a new
  // start would. OpenRecentFile counts from 0, so 1 opens b.
  FakePlatform platform;
  platform.programPath = folder.platform.programPath;
  MemoryEditor editor;
  TForm1 restarted{editor, platform};
  restarted.FormShow();
  EXPECT_EQ(platform.recentFiles, expected);
  restarted.OpenRecentFile(1);
  EXPECT_EQ(restarted.FileTitle, b);
  EXPECT_EQ(editor.Text(), "<P>x</P>\r\n");
}

TEST_F(RecentFiles, ChoosingOneAsksAboutUnsavedChangesFirst) {
  const std::string a = Page("a.html", "old");
  form.DropFiles({a});
  folder.editor.ReplaceSelectionAsUser("typed ");
  // Cancel on the save question leaves the typed text and the Modified state as they were.
  folder.platform.boxAnswers.push_back(MsgResult::Cancel);
  form.OpenRecentFile(0);
  ASSERT_EQ(folder.platform.boxes.size(), 1u);
  EXPECT_EQ(folder.platform.boxes[0].text, "更新作業中です。保存しますか？");
  EXPECT_TRUE(form.Modified);
  EXPECT_EQ(folder.editor.Text(), "typed old");

  // No throws the changes away and reloads a from disk.
  folder.platform.boxAnswers.push_back(MsgResult::No);
  form.OpenRecentFile(0);
  EXPECT_FALSE(form.Modified);
  EXPECT_EQ(folder.editor.Text(), "old");
}

TEST_F(RecentFiles, AFileThatIsGoneIsReportedAndLeavesTheList) {
  const std::string a = Page("a.html");
  const std::string b = Page("b.html");
  form.DropFiles({a});
  form.DropFiles({b});
  fs::remove(a);
  // Entry 1 is a, the older drop. It is gone from disk, so a box names it, it leaves the list, and
  // b stays open.
  form.OpenRecentFile(1);
  ASSERT_EQ(folder.platform.boxes.size(), 1u);
  EXPECT_NE(folder.platform.boxes[0].text.find(a), std::string::npos);
  EXPECT_EQ(folder.platform.recentFiles, std::vector<std::string>{b});
  EXPECT_EQ(form.FileTitle, b);  // the document stays
  form.OpenRecentFile(5);        // no such entry: nothing happens
  EXPECT_EQ(folder.platform.boxes.size(), 1u);
}

TEST_F(RecentFiles, SettingsThatNameNoFileAreSkipped) {
  // The running program closes first, so its own write of pemrin.ini comes before the one below.
  ASSERT_TRUE(form.FormClose());
  WriteFileBytes(folder.dir / "pemrin.ini",
                 "[EXT]\r\nRECENT1=relative.html\r\nRECENT2=/x/a.html\r\nRECENT3=\r\n"
                 "RECENT4=file:///x/%82%A0.html\r\nRECENT9=/x/nine.html\r\n");
  FakePlatform platform;
  platform.programPath = folder.platform.programPath;
  MemoryEditor editor;
  TForm1 restarted{editor, platform};
  restarted.FormShow();
  // The relative and the empty entries are skipped, the file URL is decoded to its Shift_JIS
  // bytes, and RECENT9 is not among the entries read.
  EXPECT_EQ(platform.recentFiles, (std::vector<std::string>{"/x/a.html", "/x/\x82\xA0.html"}));
}

// --- Preview -------------------------------------------------------------------------------

class Preview : public RecentFiles {
 protected:
  // Expects exactly one browser call since the last check. Clearing the list lets the next call be
  // counted on its own.
  std::string Shown() {
    EXPECT_EQ(folder.platform.browserFiles.size(), 1u);
    const std::string shown = folder.platform.browserFiles.back();
    folder.platform.browserFiles.clear();
    return shown;
  }
};

TEST_F(Preview, ASavedDocumentShowsItsOwnFile) {
  const std::string a = Page("a.html");
  form.DropFiles({a});
  form.Preview1Click();
  EXPECT_EQ(Shown(), a);
}

TEST_F(Preview, UnsavedChangesGoToAHiddenCopyBesideTheFileAndTheDocumentStaysAsItWas) {
  const std::string a = Page("a.html", "old");
  form.DropFiles({a});
  folder.editor.ReplaceSelectionAsUser("new ");
  form.Preview1Click();
  const std::string copy = Shown();
  // The copy sits beside the file, its name starting with a dot. The real file, the Modified state
  // and the title are untouched.
  EXPECT_EQ(copy, folder.Path(".a.html.preview.html"));
  EXPECT_EQ(ReadFileBytes(copy), "new old");
  EXPECT_EQ(ReadFileBytes(a), "old");
  EXPECT_TRUE(form.Modified);
  EXPECT_EQ(form.FileTitle, a);

  // Again after more typing: the same copy, brought up to date; gone when the program ends.
  folder.editor.ReplaceSelectionAsUser("newer ");
  form.Preview1Click();
  EXPECT_EQ(Shown(), copy);
  EXPECT_EQ(ReadFileBytes(copy), "new newer old");
  folder.platform.boxAnswers.push_back(MsgResult::No);
  // Answering No to the save question closes without saving. The close removes the copy and leaves
  // a.html as it was.
  ASSERT_TRUE(form.FormClose());
  EXPECT_FALSE(fs::exists(copy));
  EXPECT_EQ(ReadFileBytes(a), "old");
}

TEST_F(Preview, AnUnnamedDocumentUsesTheCacheFolder) {
  folder.editor.ReplaceSelectionAsUser("<P>untitled</P>");
  form.Preview1Click();
  const std::string unnamed = Shown();
  // rfind at position 0 tests that the path begins with the cache folder.
  EXPECT_EQ(unnamed.rfind(UserCacheFolder(), 0), 0u) << unnamed;
  EXPECT_EQ(ReadFileBytes(unnamed), folder.editor.Text());
}

// A folder that cannot be written: read-only to the user, or (what even root cannot write
// into) gone since the page was opened.
TEST_F(Preview, AFolderThatCannotBeWrittenUsesTheCacheFolder) {
  const fs::path locked = folder.dir / "locked";
  fs::create_directory(locked);
  WriteFileBytes(locked / "page.html", "old");
  form.DropFiles({(locked / "page.html").string()});
  folder.editor.ReplaceSelectionAsUser("new ");
  // Root can write into a read-only folder, so for root the folder is removed instead.
  if (::geteuid() == 0) {
    fs::remove_all(locked);
  } else {
    ::chmod(locked.c_str(), 0555);
  }
  form.Preview1Click();
  const std::string cached = Shown();
  ::chmod(locked.c_str(), 0755);
  // The rights are given back first, so the test folder can still be removed afterwards.
  EXPECT_EQ(cached.rfind(UserCacheFolder(), 0), 0u) << cached;
  EXPECT_EQ(ReadFileBytes(cached), "new old");
  EXPECT_EQ(folder.platform.errors, std::vector<std::string>{});
}

TEST_F(Preview, AKillOrALostSessionRemovesTheCopiesToo) {
  folder.editor.ReplaceSelectionAsUser("x");
  form.Preview1Click();
  const std::string copy = Shown();
  ASSERT_TRUE(fs::exists(copy));
  // Ending the session removes the preview copy just as a normal close does.
  form.EndOfSession();
  EXPECT_FALSE(fs::exists(copy));
}

TEST_F(Preview, WithoutABrowserTheUserIsTold) {
  // With no browser to start, the preview ends in one error that mentions the browser.
  folder.platform.browserMissing = true;
  form.Run([&] { form.Preview1Click(); });
  ASSERT_EQ(folder.platform.errors.size(), 1u);
  EXPECT_NE(folder.platform.errors[0].find("ブラウザ"), std::string::npos);
}

}  // namespace
}  // namespace pemrin::testing
