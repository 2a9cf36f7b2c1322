// The commands that may take long show that the program is busy: from the moment their dialogs
// have been answered until the work is done, and never while a box asks or tells something.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "KeyTyping.h"
#include "ProgramFolder.h"

namespace pemrin::testing {
namespace {

// Each case runs one command with a hook on the fake platform's long-work start. The hook counts
// the starts and checks beforeWork at that moment, so a bracket that opens while a dialog is still
// waiting, or only after the work, makes startedBeforeWork false.
TEST(LongWork, BracketsTheWorkOfEachLongCommandAfterItsDialogs) {
  const struct {
    const char* command;
    std::function<void(ProgramFolder&)> prepare;
    std::function<void(TForm1&)> run;
    // Holds when the long work starts: the dialogs are answered, the work is still to do.
    std::function<bool(ProgramFolder&)> beforeWork;
    // Holds when the command has ended: the work is done.
    std::function<bool(ProgramFolder&)> done;
  } cases[] = {
      {"Open",
       [](ProgramFolder& f) {
         WriteFileBytes(f.dir / "page.html", "<p>opened</p>");
         // The open dialog takes this queued answer, so an empty queue at the start of the bracket
         // shows the dialog was answered. The editor still holding the text set at the loop's
         // start shows the file is not yet read.
         f.platform.openAnswers.push_back(f.Path("page.html"));
       },
       [](TForm1& form) { form.Open1Click(); },
       [](ProgramFolder& f) {
         return f.platform.openAnswers.empty() && f.editor.Text() == "<p>x</p>";
       },
       [](ProgramFolder& f) { return f.editor.Text() == "<p>opened</p>"; }},
      {"Save",
       [](ProgramFolder& f) {
         WriteFileBytes(f.dir / "page.html", "old");
         f.form.FilePath = f.Path("page.html");
         // Save works only with a path and with N2 enabled. The file keeps "old" until the work
         // writes the editor's text over it.
         f.form.SetItemEnabled(MenuItem::N2, true);
       },
       [](TForm1& form) { form.N2Click(); },
       [](ProgramFolder& f) { return ReadFileBytes(f.dir / "page.html") == "old"; },
       [](ProgramFolder& f) { return ReadFileBytes(f.dir / "page.html") == "<p>x</p>"; }},
      {"Save As", [](ProgramFolder& f) { f.platform.saveAnswers.push_back(f.Path("new.html")); },
       [](TForm1& form) { form.SaveAs1Click(); },
       [](ProgramFolder& f) {
         // An empty answer queue with no new.html yet means the dialog is done and the write has
         // not begun.
         return f.platform.saveAnswers.empty() && !std::filesystem::exists(f.dir / "new.html");
       },
       [](ProgramFolder& f) { return ReadFileBytes(f.dir / "new.html") == "<p>x</p>"; }},
      {"the save the question offers, before New",
       [](ProgramFolder& f) {
         // Modified makes New ask the save question first; Yes is answered, then the save dialog
         // takes kept.html.
         f.form.Modified = true;
         f.platform.boxAnswers.push_back(MsgResult::Yes);
         f.platform.saveAnswers.push_back(f.Path("kept.html"));
       },
       [](TForm1& form) { form.New1Click(); },  // the template dialog is then cancelled
       [](ProgramFolder& f) {
         // Exactly one box, the question, has been shown and answered. The save dialog has been
         // answered too, but kept.html is not yet written.
         return f.platform.boxes.size() == 1 && f.platform.saveAnswers.empty() &&
                !std::filesystem::exists(f.dir / "kept.html");
       },
       [](ProgramFolder& f) { return std::filesystem::exists(f.dir / "kept.html"); }},
      {"New from a template",
       [](ProgramFolder& f) {
         WriteFileBytes(f.dir / "mine.tlt", "<B>template</B>");
         // The choice is made from inside the template dialog, so the bracket must open after this
         // call and before the editor changes. The loaded text ends in "\r\n" although the file
         // has none.
         f.platform.newTemplateChoice = [&f] { f.form.ChooseTemplate(f.Path("mine.tlt")); };
       },
       [](TForm1& form) { form.New1Click(); },
       [](ProgramFolder& f) { return f.editor.Text() == "<p>x</p>"; },
       [](ProgramFolder& f) { return f.editor.Text() == "<B>template</B>\r\n"; }},
      {"Colour every tag", [](ProgramFolder&) {}, [](TForm1& form) { form.N1Click(); },
       [](ProgramFolder& f) { return ColorLetters(f.form) == "tttttttt"; },
       [](ProgramFolder& f) { return ColorLetters(f.form) == "tgtttggt"; }},
      {"Replace All",
       [](ProgramFolder& f) {
         // Two "p"s in "<p>x</p>" become "b". The count message comes only after the work, so an
         // empty message list marks the moment before it.
         f.form.ReplaceDialog1.findText = "p";
         f.form.ReplaceDialog1.replaceText = "b";
       },
       [](TForm1& form) { form.ReplaceDialog1Replace(ReplaceButton::ReplaceAll); },
       [](ProgramFolder& f) {
         return f.editor.Text() == "<p>x</p>" && f.platform.messages.empty();
       },
       [](ProgramFolder& f) {
         return f.editor.Text() == "<b>x</b>" &&
                f.platform.messages == std::vector<std::string>{"2個の個所を置換しました。"};
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    ProgramFolder folder;
    // COLORING=0 keeps the starting text uncoloured, so the colour command's before-state is one
    // letter throughout.
    WriteFileBytes(folder.dir / "pemrin.ini", "[SET]\r\nCOLORING=0\r\n");
    folder.Start();
    folder.editor.SetText("<p>x</p>");
    // Cleared after SetText so that only the case that sets Modified itself gets the save
    // question.
    folder.form.Modified = false;
    c.prepare(folder);
    int starts = 0;
    bool startedBeforeWork = false;
    folder.platform.onLongWorkStarts = [&] {
      ++starts;
      startedBeforeWork = c.beforeWork(folder);
    };
    folder.form.Run([&] { c.run(folder.form); });
    EXPECT_TRUE(folder.platform.errors.empty());
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(startedBeforeWork);
    EXPECT_TRUE(c.done(folder));
    // A counter back at zero means each start of the bracket was matched by its end.
    EXPECT_EQ(folder.platform.longWork, 0);
    EXPECT_EQ(folder.platform.boxesDuringLongWork, 0);
  }
}

// A failure inside the work ends the bracket before its error box shows.
TEST(LongWork, EndsBeforeTheErrorOfAFailedSaveIsShown) {
  ProgramFolder folder;
  folder.Start();
  // The folder "missing" does not exist, so the write fails inside the work and yields exactly one
  // error.
  folder.platform.saveAnswers.push_back(folder.Path("missing/page.html"));
  folder.form.Run([&] { folder.form.SaveAs1Click(); });
  ASSERT_EQ(folder.platform.errors.size(), 1u);
  EXPECT_EQ(folder.platform.longWork, 0);
  EXPECT_EQ(folder.platform.boxesDuringLongWork, 0);
}

}  // namespace
}  // namespace pemrin::testing
