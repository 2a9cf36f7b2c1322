// Find, replace, the Edit menu's shortcuts and enabling, word wrap and printing in the real main
// window, driven by keys as a user drives them.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include "MainWindowFixture.h"
#include "PressAtFocus.h"
#include "qt/Cp932Codec.h"
#include "qt/FindReplaceDialog.h"
#include "qt/richedit/QtEditorControl.h"

namespace pemrin::qt::testing {
namespace {

// Turns the file's UTF-8 literals, the Japanese ones included, into QString.
QString U(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// Whether the window became the application's active window (where keys go) in time.
bool BecomesActive(QWidget* window) {
  // qWaitFor keeps processing events until the predicate holds or 5000 ms pass, so an activation
  // that lands later still counts; false means it never came.
  return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 5000);
}

// Each test gets a fresh main window with the same two-line text, the caret at 0 and an empty
// clipboard.
class MainWindowSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture.Start();
    ASSERT_TRUE(BecomesActive(window()));
    // The editor holds CP932 bytes. Case-insensitively the text has "text" three times ("text",
    // "text", "TEXT") and 日本語 twice, which the find, replace and match-case checks below count on.
    editor()->SetText(EncodeCp932(U("<P>日本語のtext</P>\r\ntext 日本語 TEXT\r\n")));
    editor()->SetSelStart(0);
    // Leaves Paste with nothing to offer and keeps clipboard text from one test out of the next.
    QGuiApplication::clipboard()->clear();
  }

  QtMainWindow* window() { return fixture.window.get(); }
  QtEditorControl* editor() { return &window()->Control(); }
  // A key where the focus is, as typed.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // A failed ASSERT here ends only this helper; PressAtFocus fails when a button held down by a
    // mnemonic does not come up within its wait.
    ASSERT_TRUE(PressAtFocus(key, modifiers));
  }
  void Type(const QString& text) {
    for (QChar c : text) {
      // Each character goes as event text with Key_unknown, so Japanese characters, which have no
      // key code, still reach the focused widget as typed.
      QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c),
                          Qt::NoModifier);
    }
  }
  // Answers the next message box with OK and keeps its text.
  void ExpectMessage() {
    // The handler is set before the key that opens the box, because the box is modal and the key
    // press returns only after it closes. "?" records any other modal so the comparison fails
    // visibly.
    AnswerNextModal([this](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      messages << (box ? box->text() : QString("?"));
      modal->close();
    });
  }
  // SelText gives CP932 bytes; decoding lets them compare with U() strings.
  QString Selected() { return DecodeCp932(editor()->SelText()); }

  MainWindowFixture fixture;
  QStringList messages;
};

TEST_F(MainWindowSearch, CtrlFTypeEnterFindsF3FindsOnAndTheEndIsReported) {
  Press(Qt::Key_F, Qt::ControlModifier);
  FindReplaceDialog* find = window()->FindDialog1();
  ASSERT_NE(find, nullptr);
  ASSERT_TRUE(BecomesActive(find));
  const QSize screen = QGuiApplication::primaryScreen()->size();
  // The dialog opens a third of the way across and down the primary screen.
  EXPECT_EQ(find->pos(), QPoint(screen.width() / 3, screen.height() / 3));
  EXPECT_TRUE(window()->Form().FindDialogShown);

  Type(U("日本語"));
  Press(Qt::Key_Return);
  // 3 is just past "<P>", where the first 日本語 starts.
  EXPECT_EQ(editor()->SelStart(), 3);
  EXPECT_EQ(Selected(), U("日本語"));
  EXPECT_EQ(window()->focusWidget(), window()->Editor());

  // Find Next leaves the keys with the editor (the dialog stays open): F3 searches on.
  ASSERT_TRUE(BecomesActive(window()));
  EXPECT_TRUE(find->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), window()->Editor());

  Press(Qt::Key_F3);
  EXPECT_EQ(Selected(), U("日本語"));
  // The second 日本語 is on the second line, so the match lies beyond offset 3.
  EXPECT_GT(editor()->SelStart(), 3);

  ExpectMessage();
  // Only two matches exist, so this third search reports that nothing was found.
  QTest::keyClick(window(), Qt::Key_F3);
  EXPECT_EQ(messages, QStringList{U("見つかりませんでした")});
  EXPECT_EQ(Selected(), U("日本語"));  // the last match stays selected
}

TEST_F(MainWindowSearch, F3OpensTheClosedDialogWithItsTextAndEscClosesIt) {
  Press(Qt::Key_F, Qt::ControlModifier);
  FindReplaceDialog* find = window()->FindDialog1();
  ASSERT_TRUE(BecomesActive(find));
  Type("text");
  Press(Qt::Key_C, Qt::AltModifier);  // match case
  Press(Qt::Key_Escape);
  EXPECT_FALSE(find->isVisible());
  window()->activateWindow();
  ASSERT_TRUE(BecomesActive(window()));
  EXPECT_FALSE(window()->Form().FindDialogShown);
  EXPECT_EQ(window()->Form().FindDialog1.findText, "text");
  EXPECT_TRUE(window()->Form().FindDialog1.matchCase);

  // Both checks hold for the first F3: it reopens the closed dialog and leaves the selection
  // empty.
  QTest::keyClick(window(), Qt::Key_F3);  // opens, does not search
  EXPECT_TRUE(find->isVisible());
  EXPECT_EQ(editor()->SelLength(), 0);
  QTest::keyClick(window(), Qt::Key_F3);
  // With match case on, "TEXT" is skipped and the lowercase "text" after 日本語の is found.
  EXPECT_EQ(Selected(), "text");
}

TEST_F(MainWindowSearch, ReplaceAllByKeyboardReplacesAndCounts) {
  window()->MenuSet().Replace1->trigger();
  FindReplaceDialog* replace = window()->ReplaceDialog1();
  ASSERT_TRUE(BecomesActive(replace));
  Type("text");
  // Tab moves from the find field to the replace field.
  Press(Qt::Key_Tab);
  Type(U("テキスト"));
  ExpectMessage();
  // Alt+A is the Replace All mnemonic; the count box is answered by the handler set just before.
  Press(Qt::Key_A, Qt::AltModifier);
  QTest::qWait(50);
  // 3 shows that matching ignores case here, since "TEXT" is replaced too.
  EXPECT_EQ(messages, QStringList{U("3個の個所を置換しました。")});
  EXPECT_EQ(DecodeCp932(editor()->Text()),
            U("<P>日本語のテキスト</P>\r\nテキスト 日本語 テキスト\r\n"));
  // A replace is an edit: Modified is set and the caption gains its suffix.
  EXPECT_TRUE(window()->Form().Modified);
  EXPECT_TRUE(window()->windowTitle().endsWith(U("(更新)")));
}

TEST_F(MainWindowSearch, ADisabledEditShortcutIsSwallowedAndAnEnabledOneRuns) {
  QGuiApplication::clipboard()->setText("kept");
  // Moving the caret leaves nothing selected, so Cut and Copy have nothing to act on.
  editor()->SetSelStart(2);
  const int length = editor()->TextLength();
  Press(Qt::Key_C, Qt::ControlModifier);  // nothing selected: Copy is disabled
  EXPECT_FALSE(window()->MenuSet().Copy1->isEnabled());
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
  Press(Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(editor()->TextLength(), length);

  // Selects the three bytes "<P>"; Ctrl+X cuts them and Ctrl+Z puts them back.
  editor()->SetSel(0, 3);  // "<P>"
  Press(Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "<P>");
  EXPECT_TRUE(DecodeCp932(editor()->Text()).startsWith(U("日本語")));
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(DecodeCp932(editor()->Text()).startsWith(U("<P>日本語")));

  QGuiApplication::clipboard()->clear();
  editor()->SetSelStart(0);
  Press(Qt::Key_V, Qt::ControlModifier);  // no text to paste: swallowed
  EXPECT_FALSE(window()->MenuSet().Paste1->isEnabled());
  EXPECT_TRUE(DecodeCp932(editor()->Text()).startsWith(U("<P>日本語")));
}

TEST_F(MainWindowSearch, ShiftF2TogglesWrapWithItsCheckMarkAndIsNoEdit) {
  const QString caption = window()->windowTitle();
  const bool modified = window()->Form().Modified;
  // Two presses turn wrap on and then off; each time the caption and Modified must stay as they
  // were.
  for (bool expected : {true, false}) {
    Press(Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(window()->MenuSet().WordWrap1->isChecked(), expected);
    EXPECT_EQ(editor()->WordWrap(), expected);
    EXPECT_EQ(window()->windowTitle(), caption);
    EXPECT_EQ(window()->Form().Modified, modified);
  }
}

// Without a printer, Ctrl+P asks for a PDF file: a path typed into the focused name field and
// Enter print the document there.
TEST_F(MainWindowSearch, CtrlPWithoutAPrinterPrintsIntoThePdfTyped) {
  // With a printer installed, Ctrl+P would bring up the print dialog, not the PDF file dialog.
  if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "a printer is installed";
  const QString pdf = fixture.Path("printed.pdf");
  bool focused = false;
  AnswerNextModal([&](QWidget* modal) {
    BecomesActive(modal);
    auto* name = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    focused = qobject_cast<QFileDialog*>(modal) && name && name->window() == modal;
    // Closing any other modal keeps the test from waiting on a dialog nobody answers.
    if (!focused) {
      modal->close();
      return;
    }
    name->setText(pdf);
    QTest::keyClick(name, Qt::Key_Return);
  });
  Press(Qt::Key_P, Qt::ControlModifier);
  EXPECT_TRUE(focused);
  QProcess text;
  // pdftotext writes the extracted text to standard output when given "-".
  text.start("pdftotext", {"-enc", "UTF-8", pdf, "-"});
  ASSERT_TRUE(text.waitForFinished(30000));
  EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains(U("<P>日本語のtext</P>")));
}

// Ctrl+Z steps back past Enter; Ctrl+Y and Ctrl+Shift+Z step forward again, and the redo items
// of both menus are offered only when there is something to redo.
TEST_F(MainWindowSearch, UndoAndRedoByTheirKeysAndTheirItems) {
  const Bytes rest = editor()->Text();
  Type(U("ab"));
  Press(Qt::Key_Return);
  Type(U("cd"));
  // Typing starts at caret 0, and Enter inserts "\r\n" before the original text.
  EXPECT_EQ(editor()->Text(), "ab\r\ncd" + rest);
  TForm1& form = window()->Form();
  // Runs the Edit menu's and the popup menu's on-open handlers, then requires both Redo items to
  // agree.
  auto redoOffered = [&] {
    form.Run([&] { form.Edit1Click(); });
    form.Run([&] { form.PopupMenu1Popup(); });
    const bool edit = window()->MenuSet().Redo1->isEnabled();
    EXPECT_EQ(window()->MenuSet().Redo2->isEnabled(), edit);
    return edit;
  };
  EXPECT_FALSE(redoOffered());
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(editor()->Text(), "ab\r\n" + rest);
  // The second Ctrl+Z removes the line break alone, so Enter is an undo step of its own, separate
  // from the typing on either side.
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(editor()->Text(), "ab" + rest);
  EXPECT_TRUE(redoOffered());
  Press(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(editor()->Text(), "ab\r\n" + rest);
  // Ctrl+Shift+Z redoes just as Ctrl+Y does.
  Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(editor()->Text(), "ab\r\ncd" + rest);
  EXPECT_FALSE(redoOffered());
  // Nothing is left to redo, so the text stays as it is.
  Press(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(editor()->Text(), "ab\r\ncd" + rest);
}

}  // namespace
}  // namespace pemrin::qt::testing
