// The main window's life: start-up, the caption and status bar, the settings file, shutdown.

#include <gtest/gtest.h>

#include <filesystem>

#include "KeyTyping.h"
#include "ProgramFolder.h"
#include "app/IniFile.h"

namespace pemrin::testing {
namespace {

namespace fs = std::filesystem;

// The program is reached both by its real path and through a symlink, and both give the real
// folder with a trailing slash. The name "my-editor" shows the result does not depend on what the
// program is called.
TEST(ExeDir, IsTheRealFolderOfTheProgramWhateverItsName) {
  ProgramFolder folder;
  fs::create_directories(folder.dir / "bin");
  WriteFileBytes(folder.dir / "bin" / "my-editor", "");
  fs::create_symlink(folder.dir / "bin" / "my-editor", folder.dir / "link");
  const std::string expected = (folder.dir / "bin").string() + "/";
  EXPECT_EQ(ExeDirFromProgramPath((folder.dir / "bin" / "my-editor").string()), expected);
  EXPECT_EQ(ExeDirFromProgramPath((folder.dir / "link").string()), expected);
}

// With no pemrin.ini and no argument, every value below is a default. The geometry reads top,
// left, height, width, the order in which the shutdown test writes TOP, LEFT, HEIGHT, WIDTH.
TEST(StartUp, FirstStartWithoutSettingsOrArgument) {
  ProgramFolder folder;
  folder.Start();
  EXPECT_TRUE(folder.platform.errors.empty());
  EXPECT_EQ(folder.form.Caption(), "Pemrin v1.37 ");
  EXPECT_EQ(folder.form.StatusText(), "カーソル位置：1行1列　[SJIS]");
  EXPECT_EQ(folder.platform.status, folder.form.StatusText());
  EXPECT_FALSE(folder.form.Modified);
  EXPECT_FALSE(folder.form.ItemEnabled(MenuItem::N2));
  EXPECT_EQ(folder.editor.Text(), kDefaultDocument);
  EXPECT_EQ(folder.platform.geometry, (WindowGeometry{100, 100, 300, 500}));
  EXPECT_EQ(folder.editor.Color(), 0u);
  EXPECT_EQ(folder.editor.FontColor(), 0xFFFFFFu);
  EXPECT_EQ(folder.editor.Font(), (FontSpec{"ＭＳ ゴシック", 10, false, false}));
  EXPECT_FALSE(folder.editor.WordWrap());
  EXPECT_TRUE(folder.form.ItemChecked(MenuItem::N9));
  // The default document's tags are coloured; the brackets keep the text colour.
  EXPECT_EQ(folder.editor.ColorAt(1), 0x00FF00u);
  // Offset 0 is the bracket before the first tag name at offset 1.
  EXPECT_EQ(folder.editor.ColorAt(0), 0xFFFFFFu);
  EXPECT_EQ(folder.form.FrontTagList.IndexOf("font"), 4);
  // With SPW at its default, the splash is shown and held for 400 before it goes.
  EXPECT_EQ(folder.platform.events, (std::vector<std::string>{"create splash", "show splash",
                                                              "sleep 400", "destroy splash"}));
}

// SPW=0 unchecks N9 and drops the show and the sleep, but the splash is still created and
// destroyed.
TEST(StartUp, WithoutSplashThereIsNoPauseButTheSplashIsStillMadeAndDestroyed) {
  ProgramFolder folder;
  WriteFileBytes(folder.dir / "pemrin.ini", "[SET]\r\nSPW=0\r\n");
  folder.Start();
  EXPECT_FALSE(folder.form.ItemChecked(MenuItem::N9));
  EXPECT_EQ(folder.platform.events, (std::vector<std::string>{"create splash", "destroy splash"}));
}

// After the error, FrontOpList is filled but FrontTagList is empty, the status bar is blank and
// nothing is coloured. The splash is still destroyed last.
TEST(StartUp, AMissingDictionaryIsReportedAndTheLaterStepsAreSkipped) {
  ProgramFolder folder;
  fs::remove(folder.dir / "backtag.dic");
  folder.Start();
  ASSERT_EQ(folder.platform.errors.size(), 1u);
  EXPECT_EQ(folder.platform.errors[0], "ファイル " + folder.Path("backtag.dic") + " は開けません");
  EXPECT_GT(folder.form.FrontOpList.Count(), 0);
  EXPECT_EQ(folder.form.FrontTagList.Count(), 0);
  EXPECT_EQ(folder.form.StatusText(), "");
  EXPECT_EQ(folder.editor.ColorAt(1), folder.editor.ColorAt(0));  // not coloured
  EXPECT_EQ(folder.platform.events.back(), "destroy splash");
}

// Every Tab goes through the dictionaries' entries: a line of a megabyte would make each one
// slow. Templates keep their long lines.
TEST(StartUp, DictionaryLinesOver255BytesAreLeftOut) {
  ProgramFolder folder;
  // A 255-byte line is kept and a 256-byte one is dropped. The megabyte line is dropped too, and
  // "B", which has no line end, is still kept.
  const Bytes longest = "F" + Bytes(254, 'O');
  const Bytes tooLong = "F" + Bytes(255, 'O');
  const Bytes huge = "FO" + Bytes(1 << 20, 'N');
  for (const char* name :
       {"fronttag.dic", "backtag.dic", "frontop.dic", "ietag.dic", "nntag.dic"}) {
    WriteFileBytes(folder.dir / name,
                   "A\r\n" + tooLong + "\r\n" + longest + "\r\n" + huge + "\r\nB");
  }
  // This template line is 303 bytes, over the dictionaries' limit, and stays whole.
  const Bytes longLine = "<P>" + Bytes(300, 'x');
  WriteFileBytes(folder.dir / "new.tlt", longLine + "\r\n");
  folder.Start();
  ASSERT_TRUE(folder.platform.errors.empty());
  const std::vector<Bytes> kept = {"A", longest, "B"};
  for (const StringList* list :
       {&folder.form.FrontTagList, &folder.form.BackTagList, &folder.form.FrontOpList,
        &folder.form.IeTagList, &folder.form.NnTagList}) {
    EXPECT_EQ(list->Entries(), kept);
  }
  EXPECT_EQ(folder.form.TemplateLines.Entries(), std::vector<Bytes>{longLine});

  // Tab after "<FO" offers the longest entry that was kept (from fronttag.dic, then from
  // backtag.dic), and only it.
  PutMarked(folder.editor, "<FO|");
  char key = '\t';
  folder.form.RichEdit1KeyPress(key);
  // Each of fronttag.dic and backtag.dic offers its own kept match, hence the two equal entries.
  EXPECT_EQ(folder.form.CandidateList.Entries(), (std::vector<Bytes>{longest, longest}));
}

TEST(StartUp, SettingsAreAppliedAsRead) {
  ProgramFolder folder;
  // TOP=-5000 is kept as it is. LEFT=abc is not a number and falls back to 100, HEIGHT="+400"
  // reads as 400, and WIDTH=0x100 as 256. TAG_COLOR=0xFF gives 255, and FONT_BOLD=2 counts as on
  // like 1.
  WriteFileBytes(folder.dir / "pemrin.ini",
                 "[FORM]\r\nTOP=-5000\r\nLEFT=abc\r\nHEIGHT=\"+400\"\r\nWIDTH=0x100\r\n"
                 "[SET]\r\nTAG_COLOR=0xFF\r\nBG_COLOR=16777215\r\nTXT_COLOR=0\r\n"
                 "FONT_NAME=IPAGothic\r\nFONT_SIZE=14\r\nFONT_ITALIC=1\r\nFONT_BOLD=2\r\n"
                 "COLORING=0\r\nWORDWRAP=1\r\n");
  folder.Start();
  EXPECT_EQ(folder.platform.geometry, (WindowGeometry{-5000, 100, 400, 256}));
  EXPECT_EQ(folder.form.TagColor, 255u);
  EXPECT_EQ(folder.editor.Font(), (FontSpec{"IPAGothic", 14, true, true}));
  EXPECT_FALSE(folder.form.ColoringOnOpen);
  EXPECT_TRUE(folder.editor.WordWrap());
  EXPECT_TRUE(folder.form.ItemChecked(MenuItem::WordWrap1));
  // Offset 1 is inside a tag, but with COLORING=0 it keeps TXT_COLOR=0.
  EXPECT_EQ(folder.editor.ColorAt(1), 0u);  // no colouring on open: the text colour
}

// An older installation wrote the font name in Shift_JIS: it is read as such and written back
// in UTF-8, the file's other bytes kept.
TEST(StartUp, AShiftJisFontNameIsReadAndWrittenBackInUtf8) {
  ProgramFolder folder;
  const std::string sjisName = "\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E";
  WriteFileBytes(folder.dir / "pemrin.ini", "[SET]\r\nFONT_NAME=" + sjisName + "\r\n");
  folder.Start();
  EXPECT_EQ(folder.editor.Font().name, "ＭＳ ゴシック");
  // Closing writes pemrin.ini back. After that the name appears in UTF-8, and the Shift_JIS bytes
  // are nowhere in the file.
  EXPECT_TRUE(folder.form.FormClose());
  const std::string ini = ReadFileBytes(folder.dir / "pemrin.ini");
  EXPECT_NE(ini.find("\r\nFONT_NAME=ＭＳ ゴシック\r\n"), std::string::npos);
  EXPECT_EQ(ini.find(sjisName), std::string::npos);
}

// An edit by the user adds "(更新)" to the caption after the empty title.
TEST(Caption, TypingMarksTheDocumentModified) {
  ProgramFolder folder;
  folder.Start();
  folder.editor.ReplaceSelectionAsUser("x");
  EXPECT_EQ(folder.form.Caption(), "Pemrin v1.37 (更新)");
  EXPECT_TRUE(folder.form.Modified);
  EXPECT_FALSE(folder.form.ItemEnabled(MenuItem::N2));  // no path: Save stays off
}

// A path given as the argument goes into the caption, and once the document is edited Save becomes
// enabled.
TEST(Caption, AnEditOfALoadedDocumentEnablesSave) {
  ProgramFolder folder;
  WriteFileBytes(folder.dir / "page.html", "<P>\r\n");
  folder.platform.arguments = {folder.Path("page.html")};
  folder.Start();
  EXPECT_EQ(folder.form.Caption(), "Pemrin v1.37 " + folder.Path("page.html"));
  folder.editor.ReplaceSelectionAsUser("x");
  EXPECT_EQ(folder.form.Caption(), "Pemrin v1.37 " + folder.Path("page.html") + "(更新)");
  EXPECT_TRUE(folder.form.ItemEnabled(MenuItem::N2));
}

TEST(Caption, ResizeAndColouringLeaveTheModifiedStateAlone) {
  // Both states are tried, so that neither resizing nor the colouring command (N1) can clear or
  // set Modified.
  for (bool modifiedBefore : {false, true}) {
    ProgramFolder folder;
    folder.Start();
    if (modifiedBefore) folder.editor.ReplaceSelectionAsUser("x");
    const std::string caption = folder.form.Caption();
    folder.form.FormResize();
    folder.form.N1Click();
    EXPECT_EQ(folder.form.Caption(), caption);
    EXPECT_EQ(folder.form.Modified, modifiedBefore);
  }
}

TEST(StatusBar, ShowsLineAndByteColumnOfTheSelectionStart) {
  ProgramFolder folder;
  folder.Start();
  folder.editor.SetText("abc\r\n\x82\xA0x\r\nz");  // あ is two bytes
  folder.editor.SetSel(10, 7);                     // from the end backwards: start is 7
  folder.form.RichEdit1KeyUp(VK_LEFT, {});
  EXPECT_EQ(folder.form.StatusText(), "カーソル位置：2行3列　[SJIS]");
  // KanjiCode 2, 3 and 4 show EUC, UTF-8 and UTF-16. A mouse press refreshes the status the same
  // way a key release does.
  folder.form.KanjiCode = 2;
  folder.form.RichEdit1MouseDown();
  EXPECT_EQ(folder.form.StatusText(), "カーソル位置：2行3列　[EUC]");
  folder.form.KanjiCode = 3;
  folder.form.RichEdit1MouseDown();
  EXPECT_EQ(folder.form.StatusText(), "カーソル位置：2行3列　[UTF-8]");
  folder.form.KanjiCode = 4;
  folder.form.RichEdit1MouseDown();
  EXPECT_EQ(folder.form.StatusText(), "カーソル位置：2行3列　[UTF-16]");
}

// The user's own lines stay at the front unchanged. Each section follows after a blank line: FORM
// has 4 keys and SET 13, 17 in all, then EXT. The colours are written in decimal: 65280 is
// 0x00FF00 and 16711680 is 0xFF0000.
TEST(Shutdown, WritesAllSeventeenKeysInOrderThenTheExtraSectionAndKeepsTheUsersOwnLines) {
  ProgramFolder folder;
  const std::string own = "; my notes\r\n[MINE]\r\nKEY=value\r\n";
  WriteFileBytes(folder.dir / "pemrin.ini", own);
  folder.Start();
  EXPECT_TRUE(folder.form.FormClose());
  const std::string ini = ReadFileBytes(folder.dir / "pemrin.ini");
  EXPECT_EQ(ini,
            own +
                "\r\n[FORM]\r\nTOP=100\r\nLEFT=100\r\nHEIGHT=300\r\nWIDTH=500\r\n"
                "\r\n[SET]\r\nTAG_COLOR=65280\r\nNN_COLOR=32768\r\nIE_COLOR=16711680\r\n"
                "BG_COLOR=0\r\nTXT_COLOR=16777215\r\nFONT_NAME=ＭＳ ゴシック\r\nFONT_SIZE=10\r\n"
                "FONT_ITALIC=0\r\nFONT_BOLD=0\r\nCOLORING=1\r\nCUR_DIR=\r\nWORDWRAP=0\r\n"
                "SPW=1\r\n"
                "\r\n[EXT]\r\nTAG_LOWER=0\r\nFIND_WRAP=0\r\n");
}

TEST(Shutdown, ASettingsFileThatCannotBeWrittenIsReportedAndTheWindowCloses) {
  ProgramFolder folder;
  folder.Start();
  // A folder with the file's name makes the write fail. FormClose still returns true, and the
  // error names the path.
  fs::create_directory(folder.dir / "pemrin.ini");  // its name taken by a folder
  EXPECT_TRUE(folder.form.FormClose());
  ASSERT_EQ(folder.platform.errors.size(), 1u);
  EXPECT_EQ(folder.platform.errors[0], folder.Path("pemrin.ini") + " に書き込めません");
}

TEST(Shutdown, AModifiedDocumentIsOfferedForSavingFirst) {
  ProgramFolder folder;
  folder.Start();
  folder.editor.ReplaceSelectionAsUser("x");
  // Yes to the question leads to the save dialog. The saved path then becomes CUR_DIR in the
  // settings file written at close.
  folder.platform.boxAnswers = {MsgResult::Yes};
  folder.platform.saveAnswers = {folder.Path("saved.html")};
  EXPECT_TRUE(folder.form.FormClose());
  ASSERT_EQ(folder.platform.boxes.size(), 1u);
  EXPECT_EQ(folder.platform.boxes[0].text, "更新作業中です。保存しますか？");
  EXPECT_EQ(folder.platform.boxes[0].caption, "更新中の終了に対する警告");
  EXPECT_EQ(ReadFileBytes(folder.dir / "saved.html"), folder.editor.Text());
  EXPECT_EQ(IniFile(folder.Path("pemrin.ini")).ReadString("SET", "CUR_DIR", "?"),
            folder.Path("saved.html"));
}

}  // namespace
}  // namespace pemrin::testing
