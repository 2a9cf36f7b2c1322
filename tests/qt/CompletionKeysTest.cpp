// Keys after a completion, in the real main window with its dictionaries: `<fo` Tab shows FONT
// selected; every key but Tab, Enter and Esc then restores the typed prefix (upper-cased) and
// does its own work once, as if no completion had been shown. A click or a composition of the
// input method takes its place.

#include <gtest/gtest.h>

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>
#include <functional>

#include "MainWindowFixture.h"
#include "qt/richedit/QtEditorControl.h"

namespace pemrin::qt::testing {
namespace {

// "ab" / "<fo" / "cd", the caret after "<fo": bytes 4 to 7 are "<fo".
const Bytes kText = "ab\r\n<fo\r\ncd";
constexpr int kAfterPrefix = 7;

struct KeyCase {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  const char* typed;  // the key's text
  Bytes text;         // the document after the key
  int selStart, selLength;
};

const KeyCase kKeys[] = {
    {"Left", Qt::Key_Left, {}, "", "ab\r\n<FO\r\ncd", 6, 0},
    {"Right", Qt::Key_Right, {}, "", "ab\r\n<FO\r\ncd", 9, 0},
    {"Up", Qt::Key_Up, {}, "", "ab\r\n<FO\r\ncd", 2, 0},
    {"Down", Qt::Key_Down, {}, "", "ab\r\n<FO\r\ncd", 11, 0},
    {"Home", Qt::Key_Home, {}, "", "ab\r\n<FO\r\ncd", 4, 0},
    {"End", Qt::Key_End, {}, "", "ab\r\n<FO\r\ncd", 7, 0},
    {"PageUp", Qt::Key_PageUp, {}, "", "ab\r\n<FO\r\ncd", 2, 0},
    {"PageDown", Qt::Key_PageDown, {}, "", "ab\r\n<FO\r\ncd", 11, 0},
    {"Backspace", Qt::Key_Backspace, {}, "\b", "ab\r\n<F\r\ncd", 6, 0},
    {"Delete", Qt::Key_Delete, {}, "\x7f", "ab\r\n<FOcd", 7, 0},
    {"Letter", Qt::Key_Z, {}, "z", "ab\r\n<FOz\r\ncd", 8, 0},
    {"ShiftLetter", Qt::Key_Z, Qt::ShiftModifier, "Z", "ab\r\n<FOZ\r\ncd", 8, 0},
    {"ShiftLeft", Qt::Key_Left, Qt::ShiftModifier, "", "ab\r\n<FO\r\ncd", 6, 1},
    {"ShiftHome", Qt::Key_Home, Qt::ShiftModifier, "", "ab\r\n<FO\r\ncd", 4, 3},
    {"GreaterThan", Qt::Key_Greater, Qt::ShiftModifier, ">", "ab\r\n<FO>\r\ncd", 8, 0},
};

class AfterCompletion : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture.Start();
    editor = fixture.window->Editor();
    editor->setFocus();
    control().SetText(kText);
    control().SetSelStart(kAfterPrefix);
    Key(Qt::Key_Tab, {}, "\t");
    ASSERT_EQ(control().Text(), "ab\r\n<FONT\r\ncd");
    ASSERT_EQ(control().SelText(), "FONT");
  }

  QtEditorControl& control() { return fixture.window->Control(); }

  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers, const char* text) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, QString::fromLatin1(text));
    QApplication::sendEvent(editor, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, QString::fromLatin1(text));
    QApplication::sendEvent(editor, &release);
  }

  MainWindowFixture fixture;
  EditorWidget* editor = nullptr;
};

class CompletionKeys : public AfterCompletion, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(CompletionKeys, RestoreThePrefixThenDoTheirWork) {
  const KeyCase& c = kKeys[GetParam()];
  // Shift alone comes first for the shifted keys, as a keyboard sends it; it cancels already.
  if (c.modifiers & Qt::ShiftModifier) Key(Qt::Key_Shift, Qt::ShiftModifier, "");
  Key(c.key, c.modifiers, c.typed);
  EXPECT_EQ(control().Text(), c.text);
  EXPECT_EQ(control().SelStart(), c.selStart);
  EXPECT_EQ(control().SelLength(), c.selLength);
  // The cycle is over: a Tab now starts a completion anew (or types a tab).
  EXPECT_FALSE(fixture.window->Form().CandidateMode);
}

INSTANTIATE_TEST_SUITE_P(AfterFoTab, CompletionKeys,
                         ::testing::Range<std::size_t>(0, std::size(kKeys)),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return std::string(kKeys[info.param].name);
                         });

// A click moves the caret: the cycle ends with FONT left as shown, and what is typed goes where
// the click put the caret.
TEST_F(AfterCompletion, AClickEndsTheCycleWithTheCandidateAsShown) {
  QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, QPoint(1, 2));
  Key(Qt::Key_X, {}, "x");
  EXPECT_EQ(control().Text(), "xab\r\n<FONT\r\ncd");
  EXPECT_EQ(control().SelStart(), 1);
}

// A composition of the input method first restores the prefix, then composes at the caret.
TEST_F(AfterCompletion, AnInputMethodCompositionRestoresThePrefixFirst) {
  QInputMethodEvent compose(QString::fromUtf16(u"\u306B\u307B\u3093\u3054"), {});  // にほんご
  QApplication::sendEvent(editor, &compose);
  QInputMethodEvent commit;
  commit.setCommitString(QString::fromUtf16(u"\u65E5\u672C\u8A9E"));  // 日本語
  QApplication::sendEvent(editor, &commit);
  EXPECT_EQ(control().Text(), "ab\r\n<FO\x93\xfa\x96\x7b\x8c\xea\r\ncd");
  EXPECT_EQ(control().SelStart(), kAfterPrefix + 6);
}

// The whole completion is one step of the undo history, and so is the prefix it restored.
TEST_F(AfterCompletion, UndoTakesTheCompletionBackInOneStep) {
  Key(Qt::Key_Tab, {}, "\t");  // FOOTER
  Key(Qt::Key_Return, {}, "\r");
  EXPECT_EQ(control().Text(), "ab\r\n<FOOTER>\r\ncd");
  control().Undo();
  EXPECT_EQ(control().Text(), kText);
}

}  // namespace
}  // namespace pemrin::qt::testing
