// The find and replace dialogs by keyboard, as a user works them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "PressAtFocus.h"
#include "qt/FindReplaceDialog.h"

namespace pemrin::qt {
namespace {

// Drives the find and replace dialogs by keyboard, running every test twice through a
// parameterized fixture, once for each dialog kind. The fixture builds the dialog and attaches
// signal spies before each test, and Open shows it at a fixed point and waits until it is the
// active window, so that key presses reach its focus widget. The tests check the Japanese labels,
// mnemonics, tab order, Enter and Esc, buttons disabled while the find text is empty, and the byte
// limit of the text fields.
QString U(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// Types text into the widget a character at a time, Japanese included.
void Type(QWidget* widget, const QString& text) {
  // Each QChar goes as its own key click carrying the character as text with Key_unknown, so
  // characters with no Qt key code, such as あ, still arrive as typed input.
  for (QChar c : text) {
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

class Dialog : public ::testing::TestWithParam<FindReplaceDialog::Kind> {
 protected:
  void Open() {
    dialog.ShowAt(341, 256);
    // Waits up to 5000 ms; a failed ASSERT here ends only Open, not the calling test.
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &dialog; }, 5000));
  }
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    ASSERT_TRUE(PressAtFocus(key, modifiers));
  }
  QLineEdit* Edit(const char* name) { return dialog.findChild<QLineEdit*>(name); }
  QPushButton* Button(const char* name) { return dialog.findChild<QPushButton*>(name); }
  QCheckBox* Check(const char* name) { return dialog.findChild<QCheckBox*>(name); }
  bool Replacing() const { return GetParam() == FindReplaceDialog::Kind::Replace; }

  // Members are built in declaration order, so the dialog must stay above the spies that connect
  // to it.
  FindReplaceDialog dialog{GetParam()};
  QSignalSpy findNext{&dialog, &FindReplaceDialog::findNextRequested};
  QSignalSpy replace{&dialog, &FindReplaceDialog::replaceRequested};
  QSignalSpy replaceAll{&dialog, &FindReplaceDialog::replaceAllRequested};
  QSignalSpy shown{&dialog, &FindReplaceDialog::shown};
  QSignalSpy closed{&dialog, &FindReplaceDialog::closed};
};

TEST_P(Dialog, LooksLikeTheClassicDialogInJapanese) {
  EXPECT_EQ(dialog.windowTitle(), Replacing() ? U("置換") : U("検索"));
  EXPECT_FALSE(dialog.isModal());
  EXPECT_EQ(Check("matchCase")->text(), U("大文字と小文字を区別する(&C)"));
  EXPECT_EQ(Check("wholeWord")->text(), U("単語単位で探す(&W)"));
  EXPECT_EQ(Button("findNext")->text(), U("次を検索(&F)"));
  EXPECT_EQ(Button("cancel")->text(), U("キャンセル"));
  // Going on from the other end is the find dialog's alone: Replace All ends at the end.
  if (Replacing()) {
    // The replace kind has no wrap-around box at all, so the lookup gives null.
    EXPECT_EQ(Check("wrapAround"), nullptr);
  } else {
    EXPECT_EQ(Check("wrapAround")->text(), U("先頭に戻って検索"));
  }
  EXPECT_EQ(Edit("replaceText") != nullptr, Replacing());
  if (Replacing()) {
    EXPECT_EQ(Button("replace")->text(), U("置換して次に(&R)"));
    EXPECT_EQ(Button("replaceAll")->text(), U("すべて置換(&A)"));
  }
}

TEST_P(Dialog, OpensAtItsPointWithTheFindTextSelectedAndMovesBackThere) {
  dialog.SetFindText("abc");
  Open();
  EXPECT_EQ(dialog.pos(), QPoint(341, 256));
  EXPECT_EQ(shown.count(), 1);
  EXPECT_EQ(QApplication::focusWidget(), Edit("findText"));
  EXPECT_EQ(Edit("findText")->selectedText(), "abc");

  dialog.move(10, 10);
  Edit("findText")->deselect();
  // Calling ShowAt again while visible moves the dialog back and reselects the text, but does not
  // emit shown a second time.
  dialog.ShowAt(341, 256);
  EXPECT_EQ(dialog.pos(), QPoint(341, 256));
  EXPECT_EQ(shown.count(), 1);  // it was open already
  EXPECT_EQ(Edit("findText")->selectedText(), "abc");
}

TEST_P(Dialog, EnterFindsNextEscClosesAndTheTextsAndOptionsStay) {
  Open();
  Type(Edit("findText"), U("日本語 text"));
  // Alt+C turns on match case before Enter asks for the next match.
  Press(Qt::Key_C, Qt::AltModifier);
  Press(Qt::Key_Return);
  EXPECT_EQ(findNext.count(), 1);
  EXPECT_TRUE(dialog.MatchCase());
  EXPECT_FALSE(dialog.WholeWord());

  Press(Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(closed.count(), 1);

  Open();
  EXPECT_EQ(shown.count(), 2);
  EXPECT_EQ(dialog.FindText(), U("日本語 text"));
  EXPECT_EQ(Edit("findText")->selectedText(), U("日本語 text"));
  EXPECT_TRUE(dialog.MatchCase());
}

TEST_P(Dialog, EachButtonAndOptionAnswersItsMnemonic) {
  dialog.SetFindText("a");
  Open();
  Press(Qt::Key_W, Qt::AltModifier);
  EXPECT_TRUE(dialog.WholeWord());
  Press(Qt::Key_F, Qt::AltModifier);
  EXPECT_EQ(findNext.count(), 1);
  if (Replacing()) {
    Press(Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(replace.count(), 1);
    Press(Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(replaceAll.count(), 1);
    // Alt+P and Alt+N move focus between the two text fields.
    Press(Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), Edit("replaceText"));
    Press(Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), Edit("findText"));
  }
  // Still one: none of the replace mnemonics also triggered find next.
  EXPECT_EQ(findNext.count(), 1);
}

TEST_P(Dialog, TabGoesFromTheFindTextToTheReplaceTextThenTheOptions) {
  Open();
  Press(Qt::Key_Tab);
  if (Replacing()) {
    EXPECT_EQ(QApplication::focusWidget(), Edit("replaceText"));
    Press(Qt::Key_Tab);
  }
  EXPECT_EQ(QApplication::focusWidget(), Check("wholeWord"));
}

TEST_P(Dialog, WithoutAFindTextThereIsNothingToPress) {
  Open();
  // With an empty find text, Enter emits nothing because the button is disabled.
  Press(Qt::Key_Return);
  EXPECT_EQ(findNext.count(), 0);
  EXPECT_FALSE(Button("findNext")->isEnabled());
  QTest::keyClicks(Edit("findText"), "x");
  EXPECT_TRUE(Button("findNext")->isEnabled());
  if (Replacing()) {
    EXPECT_TRUE(Button("replaceAll")->isEnabled());
  }
}

// The texts hold 255 bytes of code page 932, as the classic dialogs' buffers do: what does not
// fit of an insertion is dropped, the rest of the text stays.
TEST_P(Dialog, TextsKeepToTheirByteLimit) {
  Open();
  QLineEdit* find = Edit("findText");
  // ASCII is one byte each, so 300 characters are cut to 255.
  find->setText(QString(300, 'a'));
  EXPECT_EQ(dialog.FindText(), QString(255, 'a'));
  find->setText(QString(250, 'a'));
  find->setCursorPosition(3);
  // 250 bytes leave 5. Each kana takes 2 bytes, so あ and い fit (4 bytes), and う and え are dropped.
  // The cursor ends after the inserted text: 3 + 2 = 5.
  find->insert(U("あいうえ"));  // 8 bytes where 5 are left: two characters fit
  EXPECT_EQ(dialog.FindText(), QString(3, 'a') + U("あい") + QString(247, 'a'));
  EXPECT_EQ(find->cursorPosition(), 5);
  // 3 + 4 + 247 = 254 bytes, so B fills the 255th; the size in QChars is 3 + 2 + 1 + 247 = 253.
  QTest::keyClick(find, Qt::Key_B);  // the one byte left
  EXPECT_EQ(dialog.FindText().size(), 253);
  // At the limit, both c and あ are dropped and the text is unchanged.
  Type(find, U("cあ"));
  EXPECT_EQ(dialog.FindText(), QString(3, 'a') + U("あいb") + QString(247, 'a'));
}

INSTANTIATE_TEST_SUITE_P(FindAndReplace, Dialog,
                         ::testing::Values(FindReplaceDialog::Kind::Find,
                                           FindReplaceDialog::Kind::Replace),
                         [](const auto& info) {
                           // Names each instance by its kind, as Find or Replace.
                           return info.param == FindReplaceDialog::Kind::Find ? "Find" : "Replace";
                         });

}  // namespace
}  // namespace pemrin::qt
