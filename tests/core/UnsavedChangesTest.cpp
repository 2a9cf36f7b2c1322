// Nothing typed is lost: the question before changes are dropped can be cancelled, a save
// never overwrites another program's edits unasked, closing is never trapped, and memory that
// runs out refuses the step instead of ending the program.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <new>

#include "ProgramFolder.h"
#include "app/IniFile.h"

namespace pemrin::testing {
namespace {

namespace fs = std::filesystem;

// A program started on page.html ("<P>old"), with "x" typed at the start.
struct ModifiedPage {
  // Three files go in the test folder. page.html is loaded at start and stays "<P>old" on disk, so
  // any save to it would show. other.html feeds Open and drop, and memo.tlt is the template New
  // picks.
  ModifiedPage() {
    WriteFileBytes(folder.dir / "page.html", "<P>old");
    WriteFileBytes(folder.dir / "other.html", "<I>other");
    WriteFileBytes(folder.dir / "memo.tlt", "<H1>memo");
    folder.platform.arguments = {folder.Path("page.html")};
    folder.Start();
    // Typed as a user edit, so the form counts the document as modified. The checks below expect
    // "x<P>old" in the editor while the file still holds "<P>old".
    folder.editor.ReplaceSelectionAsUser("x");
  }
  ProgramFolder folder;
};

// Every caller is crossed with every answer, and each pair gets a fresh ModifiedPage so queued
// answers and written files never carry over. Whether a command went on is judged by its effect:
// close returns true, New puts the memo template at the start, and Open or drop shows other.html's
// text.
TEST(ConfirmSave, CancelStopsTheCommandThatAskedAndNoGoesOn) {
  const struct {
    const char* name;
    std::function<bool(ModifiedPage&)> run;  // whether the command went on
  } callers[] = {
      {"close", [](ModifiedPage& p) { return p.folder.form.FormClose(); }},
      {"New",
       [](ModifiedPage& p) {
         // The fake platform runs this when New asks for a template, choosing memo.tlt. The
         // rfind(..., 0) == 0 test below is a prefix match.
         p.folder.platform.newTemplateChoice = [&] {
           p.folder.form.ChooseTemplate(p.folder.Path("memo.tlt"));
         };
         p.folder.form.Run([&] { p.folder.form.New1Click(); });
         return p.folder.editor.Text().rfind("<H1>memo", 0) == 0;
       }},
      {"Open",
       [](ModifiedPage& p) {
         p.folder.platform.openAnswers = {p.folder.Path("other.html")};
         p.folder.form.Run([&] { p.folder.form.Open1Click(); });
         return p.folder.editor.Text() == "<I>other";
       }},
      {"drop",
       [](ModifiedPage& p) {
         p.folder.form.Run([&] { p.folder.form.DropFiles({p.folder.Path("other.html")}); });
         return p.folder.editor.Text() == "<I>other";
       }},
  };
  // answers is queued for the message box. With no saveAs, saveAnswers stays empty, so the save
  // dialog that follows Yes is cancelled.
  const struct {
    const char* name;
    std::deque<MsgResult> answers;
    std::optional<std::string> saveAs;  // the save dialog's answer after Yes
    bool goesOn;
  } answers[] = {
      {"Cancel (Esc, the close box)", {MsgResult::Cancel}, std::nullopt, false},
      {"Yes, then the save dialog cancelled", {MsgResult::Yes}, std::nullopt, false},
      {"No", {MsgResult::No}, std::nullopt, true},
      {"Yes, saved", {MsgResult::Yes}, "saved.html", true},
  };
  for (const auto& caller : callers) {
    for (const auto& answer : answers) {
      SCOPED_TRACE(std::string(caller.name) + ", " + answer.name);
      ModifiedPage page;
      ProgramFolder& folder = page.folder;
      folder.platform.boxAnswers = answer.answers;
      if (answer.saveAs) folder.platform.saveAnswers = {folder.Path(*answer.saveAs)};
      const bool wentOn = caller.run(page);
      EXPECT_EQ(wentOn, answer.goesOn);
      // Each pair shows exactly one Yes/No/Cancel box, and page.html is never written. Even "Yes,
      // saved" writes to saved.html instead, e.g. saved.html holds "x<P>old".
      ASSERT_EQ(folder.platform.boxes.size(), 1u);
      EXPECT_EQ(folder.platform.boxes[0].buttons, MsgButtons::YesNoCancel);
      EXPECT_EQ(ReadFileBytes(folder.dir / "page.html"), "<P>old");
      if (answer.saveAs) {
        EXPECT_EQ(ReadFileBytes(folder.dir / *answer.saveAs), "x<P>old");
      }
      // A stopped command must leave everything as it was: the text, the path, the modified flag,
      // and the caption with its (更新) mark. It also reports no error.
      if (!answer.goesOn) {
        EXPECT_EQ(folder.editor.Text(), "x<P>old");
        EXPECT_EQ(folder.form.FilePath, folder.Path("page.html"));
        EXPECT_TRUE(folder.form.Modified);
        EXPECT_EQ(folder.form.Caption(), "Pemrin v1.37 " + folder.Path("page.html") + "(更新)");
        EXPECT_TRUE(folder.platform.errors.empty());
      }
    }
  }
}

// After Yes, the save dialog answers a path whose folder doesn't exist. The failed save gives one
// error and refuses the close, and the edits stay marked as modified.
TEST(ConfirmSave, AFailedSaveStopsTheCommand) {
  ModifiedPage page;
  ProgramFolder& folder = page.folder;
  folder.platform.boxAnswers = {MsgResult::Yes};
  folder.platform.saveAnswers = {folder.Path("missing/saved.html")};
  EXPECT_FALSE(folder.form.FormClose());
  ASSERT_EQ(folder.platform.errors.size(), 1u);
  EXPECT_TRUE(folder.form.Modified);
  EXPECT_EQ(folder.editor.Text(), "x<P>old");
}

// In each case the file is changed on disk after loading, then N2Click runs. A box comes up only
// if the file changed. Its default is No, and answering No keeps the document modified and the
// file as the other program left it. For the deleted case, "" is what ReadFileBytes is expected to
// give for the missing file.
TEST(ChangedOnDisk, SaveAsksBeforeOverwritingAnotherProgramsEdits) {
  const struct {
    const char* name;
    std::function<void(const fs::path&)> change;
    MsgResult answer;
    const char* fileAfter;
  } cases[] = {
      {"appended, No", [](const fs::path& p) { WriteFileBytes(p, "<P>old\r\nappended"); },
       MsgResult::No, "<P>old\r\nappended"},
      {"appended, Yes", [](const fs::path& p) { WriteFileBytes(p, "<P>old\r\nappended"); },
       MsgResult::Yes, "x<P>old"},
      {"deleted, No", [](const fs::path& p) { fs::remove(p); }, MsgResult::No, ""},
      {"unchanged", [](const fs::path&) {}, MsgResult::Cancel, "x<P>old"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ModifiedPage page;
    ProgramFolder& folder = page.folder;
    const fs::path file = folder.dir / "page.html";
    c.change(file);
    folder.platform.boxAnswers = {c.answer};
    folder.form.Run([&] { folder.form.N2Click(); });
    // Cancel marks the unchanged case, where no box is expected and the queued answer is never
    // used.
    const bool asked = c.answer != MsgResult::Cancel;
    ASSERT_EQ(folder.platform.boxes.size(), asked ? 1u : 0u);
    if (asked) {
      EXPECT_EQ(folder.platform.boxes[0].text,
                "ファイル " + file.string() +
                    " は他のプログラムによって変更されています。上書きしますか？");
      EXPECT_EQ(folder.platform.boxes[0].buttons, MsgButtons::YesNo);
      EXPECT_EQ(folder.platform.boxes[0].defaultButton, MsgResult::No);
    }
    EXPECT_EQ(ReadFileBytes(file), c.fileAfter);
    EXPECT_EQ(folder.form.Modified, c.answer == MsgResult::No);
    EXPECT_TRUE(folder.platform.errors.empty());
  }
}

// Yes answers the save question, and the save dialog picks page.html itself, which now holds
// "theirs". That brings a second box, the overwrite question. No there keeps the file, refuses the
// close and keeps the document modified.
TEST(ChangedOnDisk, TheSaveOfferedOnClosingAsksTooAndNoKeepsTheWindow) {
  ModifiedPage page;
  ProgramFolder& folder = page.folder;
  WriteFileBytes(folder.dir / "page.html", "theirs");
  folder.platform.boxAnswers = {MsgResult::Yes, MsgResult::No};
  folder.platform.saveAnswers = {folder.Path("page.html")};
  EXPECT_FALSE(folder.form.FormClose());
  EXPECT_EQ(folder.platform.boxes.size(), 2u);
  EXPECT_EQ(ReadFileBytes(folder.dir / "page.html"), "theirs");
  EXPECT_TRUE(folder.form.Modified);
}

// The window is activated twice after the change, yet only one box may appear. An unmodified
// document offers Yes/No and reloads on Yes. A modified one only gets an Ok notice and keeps its
// edits. The file is never written.
TEST(ChangedOnDisk, ComingBackToTheWindowOffersToReadAgainOnce) {
  const struct {
    const char* name;
    bool modified;
    MsgResult answer;
    MsgButtons buttons;
    const char* textAfter;
  } cases[] = {
      {"unmodified, Yes", false, MsgResult::Yes, MsgButtons::YesNo, "<P>theirs"},
      {"unmodified, No", false, MsgResult::No, MsgButtons::YesNo, "<P>old"},
      {"modified: only told", true, MsgResult::Ok, MsgButtons::Ok, "x<P>old"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFolder folder;
    WriteFileBytes(folder.dir / "page.html", "<P>old");
    folder.platform.arguments = {folder.Path("page.html")};
    folder.Start();
    if (c.modified) folder.editor.ReplaceSelectionAsUser("x");
    // The first activation sees the file as loaded, so no box comes up.
    folder.form.Run([&] { folder.form.FormActivate(); });
    EXPECT_TRUE(folder.platform.boxes.empty());  // nothing changed yet
    WriteFileBytes(folder.dir / "page.html", "<P>theirs");
    folder.platform.boxAnswers = {c.answer};
    folder.form.Run([&] { folder.form.FormActivate(); });
    // The second activation after the change must not ask again; the single box counted below
    // shows it.
    folder.form.Run([&] { folder.form.FormActivate(); });
    ASSERT_EQ(folder.platform.boxes.size(), 1u);
    EXPECT_EQ(folder.platform.boxes[0].buttons, c.buttons);
    EXPECT_EQ(folder.editor.Text(), c.textAfter);
    EXPECT_EQ(folder.form.Modified, c.modified);
    EXPECT_EQ(ReadFileBytes(folder.dir / "page.html"), "<P>theirs");
  }
}

// Closing must succeed with no error even though the path holds a newline. The settings file's
// SET/CUR_DIR then reads back as empty, not the default "?".
TEST(Shutdown, APathWithALineBreakDoesNotKeepTheWindowOpen) {
  ProgramFolder folder;
  WriteFileBytes(folder.dir / "a\nb.html", "<P>");
  folder.platform.arguments = {folder.Path("a\nb.html")};
  folder.Start();
  EXPECT_TRUE(folder.form.FormClose());
  EXPECT_TRUE(folder.platform.errors.empty());
  EXPECT_EQ(IniFile(folder.Path("pemrin.ini")).ReadString("SET", "CUR_DIR", "?"), "");
}

// An editor that runs out of memory at a chosen change of its text: a SetText then leaves half
// the text in place, a replacement leaves the ones before it.
class EditorThatRunsOut : public MemoryEditor {
 public:
  // Each change counts changesLeft down. The change that meets zero writes half the text and
  // throws. The default of -1 only goes further negative, so it never fails. With changesLeft 2,
  // calls see 2, then 1, then 0, so the third change fails.
  void SetText(const Bytes& text) override {
    if (changesLeft-- == 0) {
      MemoryEditor::SetText(text.substr(0, text.size() / 2));
      throw std::bad_alloc();
    }
    MemoryEditor::SetText(text);
  }
  // Unlike SetText, this throws before changing anything.
  void SetSelTextBuf(const Bytes& text) override {
    if (changesLeft-- == 0) throw std::bad_alloc();
    MemoryEditor::SetSelTextBuf(text);
  }
  int changesLeft = -1;
};

// The form is built on EditorThatRunsOut directly, without folder.Start, so the failing editor can
// be put in. changesLeft is set only after FormShow, so the initial load is not counted. Each step
// must end with the out-of-memory message and the document restored as it was.
TEST(OutOfMemory, ALoadOrReplaceAllThatRunsOutLeavesTheDocumentAsItWas) {
  const struct {
    const char* name;
    int changesBeforeFailure;
    std::function<void(TForm1&, const ProgramFolder&)> step;
  } cases[] = {
      {"a dropped file", 0,
       [](TForm1& form, const ProgramFolder& folder) {
         form.DropFiles({folder.Path("other.html")});
       }},
      {"Replace All, at its third replacement", 2,
       [](TForm1& form, const ProgramFolder&) {
         form.ReplaceDialog1.findText = "P";
         form.ReplaceDialog1.replaceText = "DIV";
         // "<P>a</P><P>b</P>" holds four P's. A failure at the third change comes after two are
         // done, yet the original text is expected back.
         form.ReplaceDialog1Replace(ReplaceButton::ReplaceAll);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFolder folder;
    WriteFileBytes(folder.dir / "page.html", "<P>a</P><P>b</P>");
    WriteFileBytes(folder.dir / "other.html", "<I>other text</I>");
    EditorThatRunsOut editor;
    TForm1 form(editor, folder.platform);
    folder.platform.arguments = {folder.Path("page.html")};
    form.Run([&] { form.FormShow(); });
    const std::string caption = form.Caption();
    editor.changesLeft = c.changesBeforeFailure;
    form.Run([&] { c.step(form, folder); });
    EXPECT_EQ(folder.platform.messages.back(), "メモリ不足です。");
    EXPECT_EQ(editor.Text(), "<P>a</P><P>b</P>");
    // Index 1 is the P of the first "<P>", which must carry the tag colour again.
    EXPECT_EQ(editor.ColorAt(1), form.TagColor);  // coloured again
    EXPECT_EQ(form.FilePath, folder.Path("page.html"));
    EXPECT_EQ(form.Caption(), caption);
    EXPECT_FALSE(form.Modified);
    EXPECT_TRUE(folder.platform.errors.empty());
  }
}

// EXPECT_EXIT runs its block in a child process, so the address-space cap set there never reaches
// other tests. The cap is the child's current VmSize, read from /proc/self/status, plus 512 MB.
// The child exits with 0 only if the drop gave exactly one out-of-memory message and left the text
// and path unchanged.
TEST(OutOfMemory, AFileTooLargeForTheAddressSpaceLeftIsRefused) {
  ProgramFolder folder;
  WriteFileBytes(folder.dir / "page.html", "<P>old");
  folder.platform.arguments = {folder.Path("page.html")};
  folder.Start();
  {
    std::ofstream big(folder.dir / "big.html", std::ios::binary);
    // Seeking to (64 << 20) - 1 = 67108863 and writing one byte makes the file 67108864 bytes, 64
    // MiB.
    big.seekp((64 << 20) - 1);
    big.put('x');
  }
  // In a child of its own, so that the limit stays there.
  EXPECT_EXIT(
      {
        rlimit limit{};
        ::getrlimit(RLIMIT_AS, &limit);
        std::FILE* status = std::fopen("/proc/self/status", "r");
        char line[256];
        long long kb = 0;
        while (std::fgets(line, sizeof line, status) &&
               std::sscanf(line, "VmSize: %lld", &kb) != 1) {
        }
        std::fclose(status);
        limit.rlim_cur = static_cast<rlim_t>(kb) * 1024 + (512 << 20);  // 512 MB to spare
        ::setrlimit(RLIMIT_AS, &limit);
        folder.form.Run([&] { folder.form.DropFiles({folder.Path("big.html")}); });
        const bool refused =
            folder.platform.messages == std::vector<std::string>{"メモリ不足です。"} &&
            folder.editor.Text() == "<P>old" && folder.form.FilePath == folder.Path("page.html");
        std::_Exit(refused ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace pemrin::testing
