// The Qt editor beyond the shared contract: byte-exact storage of any file, searches through a
// large text, what is drawn, scrolling, lines of any length, and what the user gives it: keys,
// the input method, the mouse, the clipboard and drops.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <string>
#include <vector>

#include "editor/SjisText.h"
#include "qt/richedit/QtEditorControl.h"

namespace pemrin::qt {
namespace {

constexpr TColor kRed = RgbToTColor(255, 0, 0);
constexpr TColor kBlue = RgbToTColor(0, 0, 255);
constexpr TColor kWhite = RgbToTColor(255, 255, 255);

class EditorWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    widget.resize(600, 400);
    widget.show();
    widget.setFocus();
    QApplication::processEvents();
  }

  void Key(Qt::Key key, const QString& text = QString(),
           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(&widget, &release);
  }

  // Pixels of the painted editor in a colour, in the left and the right half of its first rows.
  std::pair<int, int> Pixels(const QColor& color) {
    QApplication::processEvents();
    const QImage image = widget.viewport()->grab().toImage();
    int left = 0, right = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 400; ++x) {
        const QColor c = image.pixelColor(x, y);
        if (std::abs(c.red() - color.red()) + std::abs(c.green() - color.green()) +
                std::abs(c.blue() - color.blue()) <
            90)
          ++(x < 200 ? left : right);
      }
    return {left, right};
  }

  QtEditorControl editor;
  EditorWidget& widget = *editor.Widget();
};

// --- Storage and search --------------------------------------------------------------------------

TEST_F(EditorWidgetTest, AnyBytesComeBackExceptLineEnds) {
  Bytes file;
  for (int a = 0; a < 256; ++a)
    for (int b = 0; b < 256; ++b) file += {static_cast<char>(a), static_cast<char>(b)};
  editor.SetText(file);
  const Bytes expected = NormalizeLineBreaks(file);
  ASSERT_TRUE(editor.Text() == expected);
  EXPECT_EQ(editor.TextLength(), static_cast<int>(expected.size()));
  int line = 0;
  for (std::size_t at = 0; at <= expected.size(); ++line) {
    std::size_t end = expected.find("\r\n", at);
    if (end == Bytes::npos) end = expected.size();
    ASSERT_EQ(editor.LineIndex(line), static_cast<int>(at)) << "line " << line;
    ASSERT_TRUE(editor.Line(line) == expected.substr(at, end - at)) << "line " << line;
    at = end + 2;
  }
  EXPECT_EQ(editor.LineCount(), line);
  // Drawing every line of it goes through the decoding of every byte.
  widget.resize(600, 4000);
  QApplication::processEvents();
}

TEST_F(EditorWidgetTest, LongSingleLineFindsItsPositions) {
  Bytes line;
  for (int i = 0; i < 30000; ++i) line += (i % 3 == 0) ? "\x82\xA0" : "b";  // あbb...
  editor.SetText(line);
  for (int at : {0, 1, 2, 40000, 40001, 39999, static_cast<int>(line.size()) - 1}) {
    editor.SetSel(at, at + 2);
    const int start = editor.SelStart();
    EXPECT_EQ(start, at - (at % 4 == 1 ? 1 : 0)) << at;  // あ sits at multiples of 4
    EXPECT_TRUE(editor.SelText() == line.substr(start, editor.SelLength())) << at;
  }
  editor.SetSelStart(-1);
  editor.ReplaceSelectionAsUser("\x82\xA2");
  EXPECT_EQ(editor.SelStart(), static_cast<int>(line.size()) + 2);
  EXPECT_EQ(editor.FindText("\x82\xA2", 0, editor.TextLength(), {}), static_cast<int>(line.size()));
}

// Searches read the text where it lies, or in copies of pieces from where they start after an
// edit: each must see every change made since, by the program, the user or Undo, and a match
// across the pieces' ends.
TEST_F(EditorWidgetTest, FarSearchesSeeEveryChangeOfTheText) {
  Bytes text;
  while (text.size() < 200000) text += "<P>\x93\xfa\x96\x7b text</P>\r\n";
  editor.SetText(text + "cat");
  const int end = static_cast<int>(text.size());
  auto find = [&](FindOptions options) {
    return editor.FindText("cat", 0, editor.TextLength(), options);
  };
  EXPECT_EQ(find({}), end);
  editor.SetSel(0, 0);
  editor.SetSelTextBuf("ab");
  EXPECT_EQ(find({}), end + 2);
  editor.SetSelStart(-1);
  editor.ReplaceSelectionAsUser("s");  // "cats": no whole word any more
  EXPECT_EQ(find({.wholeWord = true}), -1);
  EXPECT_EQ(find({}), end + 2);
  editor.Undo();
  EXPECT_EQ(find({.wholeWord = true}), end + 2);
  for (int at : {4094, 4095, 4096, 8191}) {
    editor.SetText(Bytes(at, 'x') + "needle x");
    // An edit near the start: the search reads copies of pieces around where it was made.
    editor.SetSel(5, 5);
    editor.SetSelTextBuf("q");
    editor.SetSel(5, 6);
    editor.SetSelTextBuf("");
    EXPECT_EQ(editor.FindText("needle", 0, editor.TextLength(), {.wholeWord = true}), -1) << at;
    EXPECT_EQ(editor.FindText("xneedle", 0, editor.TextLength(), {}), at - 1) << at;
  }
}

// --- What is drawn -------------------------------------------------------------------------------

TEST_F(EditorWidgetTest, ColoursAreDrawnOnScreen) {
  QFont font = widget.font();
  font.setPixelSize(20);
  widget.SetTextFont(font);
  editor.SetFontColor(kBlue);
  editor.SetText(Bytes(40, 'W'));
  EXPECT_EQ(Pixels(QColor(255, 0, 0)), std::make_pair(0, 0));
  editor.SetSel(0, 10);
  editor.SetSelColor(kRed);
  editor.SetSelStart(-1);
  auto [left, right] = Pixels(QColor(255, 0, 0));
  EXPECT_GT(left, 20);
  EXPECT_EQ(right, 0);
  // Every tag coloured at once: the lines are coloured as they are drawn.
  editor.SetText(Bytes(9, 'W') + "<" + Bytes(9, 'W') + ">");
  editor.ColorTags(kBlue, kRed);
  std::tie(left, right) = Pixels(QColor(255, 0, 0));
  EXPECT_EQ(left, 0);
  EXPECT_GT(right, 20);
}

// Text never coloured is in the text colour, whatever it is set to after the text came in:
// white on black after the settings, with nothing coloured on load.
TEST_F(EditorWidgetTest, TheTextColourReachesAllTextFromTheStart) {
  editor.SetText("WWWWWWWW");
  editor.SetColor(0x000000);
  editor.SetFontColor(kWhite);
  Key(Qt::Key_End);
  Key(Qt::Key_W, "W");
  EXPECT_EQ(editor.ColorAt(0), kWhite);
  EXPECT_EQ(editor.ColorAt(8), kWhite);
  EXPECT_GT(Pixels(QColor(255, 255, 255)).first, 30);
  editor.SetFontColor(kRed);
  EXPECT_EQ(editor.ColorAt(3), kRed);
  EXPECT_GT(Pixels(QColor(255, 0, 0)).first, 30);
}

// --- Scrolling -----------------------------------------------------------------------------------

TEST_F(EditorWidgetTest, ProgramSelectionsDoNotScrollScrollCaretAndPagesDo) {
  Bytes text;
  for (int i = 0; i < 300; ++i) text += "line " + std::to_string(i) + "\r\n";
  editor.SetText(text);
  editor.SetSel(editor.LineIndex(250), editor.LineIndex(250) + 4);
  QApplication::processEvents();
  EXPECT_EQ(widget.TopLine(), 0);
  editor.ScrollCaret();
  EXPECT_GT(widget.TopLine(), 200);
  EXPECT_TRUE(widget.viewport()->rect().contains(widget.CaretRect()));

  editor.SetSelStart(0);
  editor.ScrollCaret();
  editor.Scroll(3);  // a page down; the caret stays
  const int top = widget.TopLine();
  EXPECT_GT(top, 10);
  EXPECT_EQ(editor.SelStart(), 0);
  editor.Scroll(2);
  EXPECT_LT(widget.TopLine(), top);
}

// A batch scrolls when it ends, as its last two ScrollCarets would have scrolled: a pass that
// scrolls to the end of the text and back to the caret leaves the caret's line in view.
TEST_F(EditorWidgetTest, ABatchEndsScrolledAsItsLastScrollCaretsLeaveTheView) {
  Bytes text;
  for (int i = 0; i < 300; ++i) text += "line " + std::to_string(i) + "\r\n";
  QtEditorControl unbatched;
  unbatched.Widget()->resize(widget.size());
  unbatched.Widget()->show();
  const std::vector<std::vector<int>> cases = {{300, 5}, {40, 41, 42, 300}, {120}};
  for (const std::vector<int>& lines : cases) {
    for (QtEditorControl* e : {&editor, &unbatched}) {
      e->SetText(text);
      e->SetSelStart(e->LineIndex(5));
    }
    editor.SetVisible(false);
    for (int line : lines) {
      for (QtEditorControl* e : {&editor, &unbatched}) {
        e->SetSelStart(line == 300 ? -1 : e->LineIndex(line));
        e->ScrollCaret();
      }
    }
    EXPECT_EQ(widget.TopLine(), 0) << lines.size();
    editor.SetVisible(true);
    EXPECT_EQ(widget.TopLine(), unbatched.Widget()->TopLine()) << lines.size();
    EXPECT_EQ(editor.SelStart(), unbatched.SelStart()) << lines.size();
  }
}

// --- Lines of any length -------------------------------------------------------------------------

// A line of 20,000 bytes is one row between its neighbours: Home and End go to its ends, Up and
// Down to the lines around it, a click lands where it was made, and the caret stays in view.
TEST_F(EditorWidgetTest, ALongLineIsOneRowForKeysAndClicks) {
  Bytes line;
  while (line.size() < 20000) line += "<td>\x93\xfa\x96\x7b</td>";
  line.resize(20000);
  const Bytes text = "first\r\n" + line + "\r\nlast";
  editor.SetText(text);
  const int start = 7, end = 7 + 20000;
  const int row = widget.CaretRect().height();
  editor.SetSelStart(start + 10000);
  editor.ScrollCaret();
  EXPECT_TRUE(widget.viewport()->rect().contains(widget.CaretRect().center()));
  EXPECT_EQ(widget.CaretRect().top(), row);  // the second row, whatever the horizontal scroll
  Key(Qt::Key_Home);
  EXPECT_EQ(editor.SelStart(), start);
  Key(Qt::Key_End);
  EXPECT_EQ(editor.SelStart(), end);
  EXPECT_TRUE(widget.viewport()->rect().contains(widget.CaretRect().center()));
  Key(Qt::Key_Down);
  EXPECT_EQ(editor.LineFromChar(-1), 2);
  Key(Qt::Key_Up);
  EXPECT_EQ(editor.LineFromChar(-1), 1);
  Key(Qt::Key_Up);
  EXPECT_EQ(editor.LineFromChar(-1), 0);
  Key(Qt::Key_Home);
  Key(Qt::Key_Down, QString(), Qt::ShiftModifier);
  Key(Qt::Key_End, QString(), Qt::ShiftModifier);
  EXPECT_EQ(editor.SelStart(), 0);
  EXPECT_EQ(editor.SelLength(), end);
  // A click on the long line's row, far along it: the caret lands under the click.
  editor.SetSelStart(start + 15000);
  editor.ScrollCaret();
  const QPoint at = widget.CaretRect().center() + QPoint(-30, 0);
  QTest::mouseClick(widget.viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(editor.LineFromChar(-1), 1);
  EXPECT_LT(std::abs(widget.CaretRect().center().x() - at.x()), 12);
  EXPECT_GT(editor.SelStart(), start + 14980);
  EXPECT_LT(editor.SelStart(), start + 15000);
  // Ctrl+End and typing: the typed text is in view.
  Key(Qt::Key_End, QString(), Qt::ControlModifier);
  Key(Qt::Key_X, "x");
  EXPECT_TRUE(widget.viewport()->rect().contains(widget.CaretRect().center()));
  EXPECT_TRUE(editor.Text() == text + "x");
}

// --- What the user types, pastes and drops ----------------------------------------------------

TEST_F(EditorWidgetTest, TypedTextThatShiftJisCannotHoldBecomesReferences) {
  editor.SetText("");
  Key(Qt::Key_A, "a");
  Key(Qt::Key_unknown, QString::fromUtf16(u"\U0001F600"));  // an emoji
  Key(Qt::Key_unknown, QString::fromUtf16(u"\uD55C"));      // 한
  Key(Qt::Key_unknown, QString::fromUtf16(u"\u301C"));      // 〜 as a Linux input method gives it
  EXPECT_EQ(editor.Text(), "a&#128512;&#54620;\x81\x60");
  EXPECT_TRUE(editor.CanUndo());
}

// A composition starts with the input method's key for the handlers (which ends a completion),
// then composes at the caret; what it commits is stored as Shift_JIS.
TEST_F(EditorWidgetTest, InputMethodComposesAtTheCaretAndItsTextIsStoredAsShiftJis) {
  std::vector<int> down;
  widget.onKeyDown = [&](int& vk, ShiftState) { down.push_back(vk); };
  editor.SetText("");
  QInputMethodEvent compose(QStringLiteral("kanji"), {});
  QApplication::sendEvent(&widget, &compose);
  Key(Qt::Key_Henkan);
  EXPECT_EQ(down, std::vector<int>{229});
  EXPECT_EQ(editor.Text(), "");
  QInputMethodEvent commit;
  commit.setCommitString(QString::fromUtf16(u"\u6F22\u301C\uD55C"));  // 漢〜한
  QApplication::sendEvent(&widget, &commit);
  EXPECT_EQ(editor.Text(), "\x8A\xBF\x81\x60&#54620;");
  Key(Qt::Key_B, "b");
  EXPECT_EQ(down, (std::vector<int>{229, 'B'}));
}

// The clipboard gets the characters alone, line breaks as LF; pasting them gives code page 932
// bytes again.
TEST_F(EditorWidgetTest, TheClipboardGetsPlainCharacters) {
  editor.SetText("\xED\x40\x87\x90\r\n\xFA\x5C");  // codes of characters that have two
  editor.SelectAll();
  editor.CopyToClipboard();
  const QString copied = QGuiApplication::clipboard()->text();
  EXPECT_EQ(copied.size(), 4);
  for (const QChar c : copied) EXPECT_FALSE(c.unicode() >= 0xFE00 && c.unicode() <= 0xFE0F);
  EXPECT_EQ(copied[2], QChar(u'\n'));
  editor.SetText("");
  editor.PasteFromClipboard();
  EXPECT_EQ(editor.TextLength(), 8);
  EXPECT_EQ(editor.Text().substr(4, 2), "\r\n");
}

TEST_F(EditorWidgetTest, PastedTextIsStoredAsShiftJis) {
  editor.SetText("[]");
  editor.SetSel(1, 1);
  QGuiApplication::clipboard()->setText(QString::fromUtf16(u"x\U0001F600\u2212\r\ny"));
  ASSERT_TRUE(editor.ClipboardHasText());
  editor.PasteFromClipboard();
  EXPECT_EQ(editor.Text(), "[x&#128512;\x81\x7C\r\ny]");
  EXPECT_EQ(editor.SelStart(), 16);
  editor.SetSel(1, 3);
  editor.CutToClipboard();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("x&"));
  EXPECT_TRUE(editor.CanUndo());
}

TEST_F(EditorWidgetTest, KeysReachTheHandlersAsVirtualKeysAndCharacters) {
  struct Down {
    int vk;
    bool shift, ctrl;
    bool operator==(const Down&) const = default;
  };
  std::vector<Down> down;
  std::vector<int> pressed, up;
  widget.onKeyDown = [&](int& vk, ShiftState s) { down.push_back({vk, s.shift, s.ctrl}); };
  widget.onKeyPress = [&](char& key) {
    pressed.push_back(static_cast<unsigned char>(key));
    if (key == 'q') key = 0;  // the handler keeps q out
  };
  widget.onKeyUp = [&](int vk, ShiftState) { up.push_back(vk); };
  editor.SetText("");

  Key(Qt::Key_A, "a");
  Key(Qt::Key_Q, "q");
  Key(Qt::Key_Tab, "\t");
  Key(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
  Key(Qt::Key_Return, "\r");
  Key(Qt::Key_Escape, QString(QChar(27)));
  Key(Qt::Key_Shift);  // Qt reports the state after the press: Shift down
  Key(Qt::Key_A, QString(QChar(1)), Qt::ControlModifier);
  Key(Qt::Key_F5);
  // The last release is reported once no repeat has followed it; the checks below say what
  // there is if it never comes.
  static_cast<void>(QTest::qWaitFor([&] { return up.size() >= 9; }, 5000));

  EXPECT_EQ(editor.Text(), "a\t\t\r\n");
  EXPECT_EQ(pressed, (std::vector<int>{'a', 'q', 9, 9, 13, 27}));
  EXPECT_EQ(down, (std::vector<Down>{{65, false, false},
                                     {81, false, false},
                                     {9, false, false},
                                     {9, true, false},
                                     {13, false, false},
                                     {27, false, false},
                                     {16, true, false},
                                     {65, false, true},
                                     {116, false, false}}));
  EXPECT_EQ(up, (std::vector<int>{65, 81, 9, 9, 13, 27, 16, 65, 116}));
}

// A key held down repeats as releases and presses with one time stamp, which Qt does not always
// flag: the release is reported once, when the key comes up.
TEST_F(EditorWidgetTest, AHeldKeyIsReleasedOnce) {
  std::vector<int> up;
  widget.onKeyUp = [&](int vk, ShiftState) { up.push_back(vk); };
  editor.SetText("abcdef");
  auto send = [&](QEvent::Type type, quint64 time) {
    QKeyEvent e(type, Qt::Key_Right, Qt::NoModifier, QString());
    e.setTimestamp(time);
    QApplication::sendEvent(&widget, &e);
  };
  send(QEvent::KeyPress, 1000);
  for (quint64 time : {1500, 1533, 1566}) {
    send(QEvent::KeyRelease, time);
    send(QEvent::KeyPress, time);
  }
  send(QEvent::KeyRelease, 1600);
  EXPECT_TRUE(up.empty());
  static_cast<void>(QTest::qWaitFor([&] { return !up.empty(); }, 5000));
  QTest::qWait(50);  // and no second report follows
  EXPECT_EQ(up, std::vector<int>{VK_RIGHT});
  EXPECT_EQ(editor.SelStart(), 4);
}

TEST_F(EditorWidgetTest, MouseDownComesAfterTheCaretMovedAlsoForADoubleClick) {
  editor.SetText("abcdefghij klmnopqrstuvwxyz");
  editor.SetSelStart(-1);
  int caretAtMouseDown = -1;
  widget.onMouseDown = [&] { caretAtMouseDown = editor.SelStart(); };
  QTest::mouseClick(widget.viewport(), Qt::LeftButton, {}, QPoint(2, 8));
  EXPECT_EQ(caretAtMouseDown, 0);
  // A double click on the second word selects it; the handler sees its start.
  editor.SetSelStart(-1);
  widget.ScrollToCaret();
  const QPoint word = widget.CaretRect().center() - QPoint(20, 0);
  caretAtMouseDown = -1;
  QTest::mouseDClick(widget.viewport(), Qt::LeftButton, {}, word);
  EXPECT_EQ(editor.SelText(), "klmnopqrstuvwxyz");
  EXPECT_EQ(caretAtMouseDown, 11);
}

TEST_F(EditorWidgetTest, BackspacesAtOnePlaceAreOneStepAndALoneLeadByteStaysAlone) {
  editor.SetText("end\x83");
  Key(Qt::Key_End, QString(), Qt::ControlModifier);
  Key(Qt::Key_X, "x");
  Key(Qt::Key_Y, "y");
  EXPECT_EQ(editor.Text(), "end\x83xy");
  Key(Qt::Key_Backspace);
  Key(Qt::Key_Backspace);
  EXPECT_EQ(editor.Text(), "end\x83");
  Key(Qt::Key_Left);
  EXPECT_EQ(editor.SelStart(), 3);
  editor.Undo();
  EXPECT_EQ(editor.Text(), "end\x83xy");
  editor.Undo();
  EXPECT_EQ(editor.Text(), "end\x83");
  EXPECT_FALSE(editor.CanUndo());
}

TEST_F(EditorWidgetTest, DroppedFilesGoToTheHandlerAndTextGoesWhereItIsDropped) {
  std::vector<std::string> dropped;
  widget.onFilesDropped = [&](const std::vector<std::string>& paths) { dropped = paths; };
  editor.SetText("text");
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a b.html")),
                 QUrl::fromLocalFile(QStringLiteral("/tmp/c.txt"))});
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, {});
  QApplication::sendEvent(widget.viewport(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &files, Qt::LeftButton, {});
  QApplication::sendEvent(widget.viewport(), &drop);
  EXPECT_EQ(dropped, (std::vector<std::string>{"/tmp/a b.html", "/tmp/c.txt"}));
  EXPECT_EQ(editor.Text(), "text");

  QMimeData text;
  text.setText(QString::fromUtf16(u"\U0001F600"));
  editor.SetSelStart(-1);
  QDragEnterEvent textEnter(QPoint(2, 8), Qt::CopyAction, &text, Qt::LeftButton, {});
  QApplication::sendEvent(widget.viewport(), &textEnter);
  QDropEvent textDrop(QPointF(2, 8), Qt::CopyAction, &text, Qt::LeftButton, {});
  QApplication::sendEvent(widget.viewport(), &textDrop);
  EXPECT_EQ(editor.Text(), "&#128512;text");
}

}  // namespace
}  // namespace pemrin::qt
