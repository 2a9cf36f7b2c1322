// Opening, saving, dropped and command-line files, and templates, on real files.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "ProgramFolder.h"

namespace pemrin::testing {
namespace {

namespace fs = std::filesystem;

// Case is ignored and the tail alone decides: xhtml passes on its last four characters html, while
// x.ht and notes.text fail.
TEST(ExtensionRule, TheLastFourCharactersDecide) {
  const struct {
    const char* name;
    bool accepted;
  } cases[] = {
      {"Index.SHTML", true}, {"a.htm", true},       {"b.Txt", true}, {"page.html", true},
      {"xhtml", true},       {"notes.text", false}, {"x.ht", false}, {"abc", false},
      {"image.png", false},  {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(AcceptedExtension(c.name), c.accepted) << c.name;
}

class Documents : public ::testing::Test {
 protected:
  // Every test starts with the program running from its own folder.
  void SetUp() override { folder.Start(); }
  ProgramFolder folder;
};

TEST_F(Documents, AnEucJpFileIsConvertedAndTheStatusBarSaysSo) {
  // "<P>日本語</P>" in EUC-JP.
  WriteFileBytes(folder.dir / "euc.html", "<P>\xC6\xFC\xCB\xDC\xB8\xEC</P>\r\n");
  // The text that ends up loaded is the first dropped file's.
  folder.form.DropFiles({folder.Path("euc.html"), folder.Path("ignored.html")});
  // The expected bytes are the same characters in code page 932.
  EXPECT_EQ(folder.editor.Text(), "<P>\x93\xFA\x96\x7B\x8C\xEA</P>\r\n");
  // KanjiCode 2 goes with the [EUC] tag in the status bar; the Unicode test pairs 3 with UTF-8 and
  // 4 with UTF-16.
  EXPECT_EQ(folder.form.KanjiCode, 2);
  EXPECT_EQ(folder.form.StatusText(), "カーソル位置：1行1列　[EUC]");
  EXPECT_EQ(folder.form.Caption(), "Pemrin v1.37 " + folder.Path("euc.html"));
  // A converted load counts as unmodified even though the bytes differ from the file's.
  EXPECT_FALSE(folder.form.Modified);
}

TEST_F(Documents, UnicodeFilesAreConvertedAndTheStatusBarSaysSo) {
  struct Case {
    const char* what;
    std::string file;
    int code;
    const char* word;
  };
  // "<P>日本語上</P>" CR LF with a byte-order mark that the load drops; 上 is 0A 4E in UTF-16LE,
  // a byte the editor's line breaks must not take.
  const Case cases[] = {
      {"UTF-8", "\xEF\xBB\xBF<P>\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE4\xB8\x8A</P>\r\n", 3,
       "UTF-8"},
      {"UTF-16LE",
       std::string("\xFF\xFE<\0P\0>\0\xE5\x65\x2C\x67\x9E\x8A\x0A\x4E<\0/\0P\0>\0\r\0\n\0", 28), 4,
       "UTF-16"},
  };
  for (const Case& c : cases) {
    WriteFileBytes(folder.dir / "page.html", c.file);
    // Both cases write and drop the same file name; each drop replaces the document, so every
    // check sees only its own file.
    folder.form.DropFiles({folder.Path("page.html")});
    // The byte-order mark is gone and both encodings give the same code page 932 text.
    EXPECT_EQ(folder.editor.Text(), "<P>\x93\xFA\x96\x7B\x8C\xEA\x8F\xE3</P>\r\n") << c.what;
    EXPECT_EQ(folder.form.KanjiCode, c.code) << c.what;
    EXPECT_EQ(folder.form.StatusText(), std::string("カーソル位置：1行1列　[") + c.word + "]");
  }
}

TEST_F(Documents, ARefusedDropChangesNothing) {
  folder.editor.ReplaceSelectionAsUser("x");
  const Bytes before = folder.editor.Text();
  // The name fails the extension rule, so one warning box is shown and neither the text nor the
  // modified state changes.
  folder.form.DropFiles({folder.Path("notes.text")});
  ASSERT_EQ(folder.platform.boxes.size(), 1u);
  EXPECT_EQ(folder.platform.boxes[0].caption, "Open Error");
  EXPECT_EQ(folder.platform.boxes[0].icon, MsgIcon::Warning);
  EXPECT_EQ(folder.editor.Text(), before);
  EXPECT_TRUE(folder.form.Modified);
}

TEST_F(Documents, SaveWritesTheBytesAndClearsTheModifiedState) {
  WriteFileBytes(folder.dir / "a.html", "<B>\x82\xA0</B>");
  folder.form.DropFiles({folder.Path("a.html")});
  folder.editor.SetSelStart(-1);
  folder.editor.ReplaceSelectionAsUser("\r\nx");
  // N2 is enabled while there are unsaved changes; after the save writes the file it is disabled
  // again.
  ASSERT_TRUE(folder.form.ItemEnabled(MenuItem::N2));
  folder.form.Run([&] { folder.form.N2Click(); });
  EXPECT_EQ(ReadFileBytes(folder.dir / "a.html"), "<B>\x82\xA0</B>\r\nx");
  EXPECT_FALSE(folder.form.Modified);
  EXPECT_FALSE(folder.form.ItemEnabled(MenuItem::N2));
}

TEST_F(Documents, AFailedSaveKeepsTheOldFileTheModifiedStateAndThePath) {
  WriteFileBytes(folder.dir / "a.html", "old");
  folder.form.DropFiles({folder.Path("a.html")});
  // Typed at the caret the load left at the start, so the text becomes new old.
  folder.editor.ReplaceSelectionAsUser("new ");
  // Save As into a folder that does not exist fails.
  folder.platform.saveAnswers = {folder.Path("missing/b.html")};
  folder.form.Run([&] { folder.form.SaveAs1Click(); });
  ASSERT_EQ(folder.platform.errors.size(), 1u);
  EXPECT_EQ(folder.platform.errors[0],
            "ファイル " + folder.Path("missing/b.html") + " を作成できません");
  EXPECT_TRUE(folder.form.Modified);
  EXPECT_EQ(folder.form.FilePath, folder.Path("a.html"));
  // A save of the old name still goes to the file the caption names.
  folder.form.Run([&] { folder.form.N2Click(); });
  EXPECT_EQ(ReadFileBytes(folder.dir / "a.html"), "new old");
}

TEST_F(Documents, ASaveKeepsTheFilesPermissions) {
  WriteFileBytes(folder.dir / "a.html", "old");
  // Owner read and write only; the save must leave exactly these bits.
  fs::permissions(folder.dir / "a.html", fs::perms::owner_read | fs::perms::owner_write);
  folder.form.DropFiles({folder.Path("a.html")});
  folder.platform.saveAnswers = {folder.Path("a.html")};
  folder.form.Run([&] { folder.form.SaveAs1Click(); });
  EXPECT_EQ(fs::status(folder.dir / "a.html").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(Documents, OpenRetriesAfterAReadErrorUntilCancelled) {
  WriteFileBytes(folder.dir / "good.html", "<I>");
  // The answers are consumed in order: the first name cannot be read, the box answers Retry, and
  // the run ends with good.html loaded and one box shown.
  folder.platform.openAnswers = {folder.Path("gone.html"), std::nullopt, folder.Path("good.html")};
  folder.platform.boxAnswers = {MsgResult::Retry};
  folder.form.Run([&] { folder.form.Open1Click(); });
  ASSERT_EQ(folder.platform.boxes.size(), 1u);
  EXPECT_EQ(folder.platform.boxes[0].text,
            "ファイル " + folder.Path("gone.html") + " は開けません");
  EXPECT_EQ(folder.platform.boxes[0].buttons, MsgButtons::RetryCancel);
  EXPECT_EQ(folder.editor.Text(), "<I>");
  EXPECT_EQ(folder.form.FilePath, folder.Path("good.html"));
}

TEST_F(Documents, AFailedOpenLeavesTheDocumentAndItsPath) {
  folder.platform.openAnswers = {folder.Path("gone.html")};
  folder.platform.boxAnswers = {MsgResult::Cancel};
  const Bytes before = folder.editor.Text();
  folder.form.Run([&] { folder.form.Open1Click(); });
  EXPECT_EQ(folder.editor.Text(), before);
  // Cancel after the failed read leaves the path empty and the earlier text in place.
  EXPECT_EQ(folder.form.FilePath, "");
}

TEST_F(Documents, ALargeFileLoadsAndSavesWhole) {
  Bytes big;
  while (big.size() < 1'500'000) big += "<P>\x93\xFA\x96\x7B\x8C\xEA</P>\r\n";
  WriteFileBytes(folder.dir / "big.html", big);
  folder.form.DropFiles({folder.Path("big.html")});
  EXPECT_EQ(folder.editor.TextLength(), static_cast<int>(big.size()));
  folder.platform.saveAnswers = {folder.Path("copy.html")};
  folder.form.Run([&] { folder.form.SaveAs1Click(); });
  EXPECT_EQ(ReadFileBytes(folder.dir / "copy.html"), big);
}

TEST_F(Documents, NewStartsFromTheChosenTemplate) {
  WriteFileBytes(folder.dir / "memo.tlt", "<H1>\r\n\r\n");
  folder.editor.ReplaceSelectionAsUser("x");
  // The document has an unsaved x, so a box is shown first and answered No.
  folder.platform.boxAnswers = {MsgResult::No};
  // Runs when New opens its template dialog, and picks memo.tlt.
  folder.platform.newTemplateChoice = [&] { folder.form.ChooseTemplate(folder.Path("memo.tlt")); };
  folder.form.Run([&] { folder.form.New1Click(); });
  EXPECT_EQ(folder.editor.Text(), "<H1>\r\n\r\n");
  EXPECT_EQ(folder.form.Caption(), "Pemrin v1.37");
  EXPECT_FALSE(folder.form.Modified);
  // The main window is enabled again once the template dialog is done.
  EXPECT_TRUE(folder.platform.windowEnabled);
  // Byte 1 lies inside the template's first tag, so it takes the tag colour.
  EXPECT_EQ(folder.editor.ColorAt(1), folder.form.TagColor);
}

TEST_F(Documents, ClosingTheTemplateDialogWithoutChoosingChangesNothing) {
  const Bytes before = folder.editor.Text();
  // No newTemplateChoice is set, so the dialog closes without a template.
  folder.form.Run([&] { folder.form.New1Click(); });
  EXPECT_EQ(folder.editor.Text(), before);
  EXPECT_TRUE(folder.platform.windowEnabled);
}

TEST_F(Documents, SavingATemplateWritesBesideTheProgramAndRefusesOtherFolders) {
  folder.platform.saveTemplateChoice = [&] {
    folder.form.Run([&] { folder.form.SaveAsTemplate("mine"); });
    // A name climbing out of the folder is refused with one error, and no escape.tlt appears in
    // the parent folder.
    folder.form.Run([&] { folder.form.SaveAsTemplate("../escape"); });
  };
  folder.form.Run([&] { folder.form.Template1Click(); });
  EXPECT_EQ(ReadFileBytes(folder.dir / "mine.tlt"), folder.editor.Text());
  EXPECT_FALSE(fs::exists(folder.dir.parent_path() / "escape.tlt"));
  ASSERT_EQ(folder.platform.errors.size(), 1u);
  EXPECT_EQ(folder.platform.errors[0], "不正なファイル名 - ../escape");
  EXPECT_TRUE(folder.platform.windowEnabled);
}

}  // namespace
}  // namespace pemrin::testing
