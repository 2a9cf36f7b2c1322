// The rules of EditorControl, one table of cases run against both editors: MemoryEditor and
// the Qt editor (shown on the offscreen platform, so that its layout is real); and the table of
// undo and redo cases on the Qt editor (the core tests run it on MemoryEditor).

#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UndoRedoCases.h"
#include "editor/EditorControl.h"
#include "editor/MemoryEditor.h"
#include "qt/richedit/QtEditorControl.h"

namespace pemrin {
namespace {

// Two colours far apart, so that a colour taken from the wrong character cannot pass by chance.
constexpr TColor kRed = RgbToTColor(255, 0, 0);
constexpr TColor kBlue = RgbToTColor(0, 0, 255);

enum class Kind { Memory, Qt };

// The Qt editor is given a fixed size and shown, and events are processed, so that its layout
// exists before a case runs. Wrapped rows depend on that width of 480.
std::unique_ptr<EditorControl> MakeEditor(Kind kind) {
  if (kind == Kind::Memory) return std::make_unique<MemoryEditor>(16);
  auto editor = std::make_unique<qt::QtEditorControl>();
  editor->Widget()->resize(480, 320);
  editor->Widget()->show();
  QApplication::processEvents();
  return editor;
}

// A named check, written against EditorControl only, so the same lambda runs on either editor.
struct ContractCase {
  const char* name;
  std::function<void(EditorControl&)> check;
};

// Japanese over three lines: あいう / abc / 漢字テスト (Shift_JIS).
const Bytes kJapanese =
    "\x82\xA0\x82\xA2\x82\xA4\r\nabc\r\n\x8A\xBF\x8E\x9A\x83\x65\x83\x58\x83\x67";
const Bytes kJi = "\x8E\x9A";  // 字

const std::vector<ContractCase> kContract = {
    {"ByteOffsetsSelectTheBytesFoundThere",
     [](EditorControl& e) {
       // The round trip must give the bytes back unchanged, so that the offsets found below index
       // the same text in both editors.
       e.SetText(kJapanese);
       const Bytes text = e.Text();
       ASSERT_EQ(text, kJapanese);
       const int at = static_cast<int>(text.find(kJi));
       e.SetSel(at, at + 2);
       EXPECT_EQ(e.SelStart(), at);
       EXPECT_EQ(e.SelLength(), 2);
       EXPECT_EQ(e.SelText(), kJi);
       // A line's first position plus a byte column.
       const int line = e.LineFromChar(at);
       EXPECT_EQ(line, 2);
       EXPECT_EQ(e.Line(line).substr(at - e.LineIndex(line), 2), kJi);
       e.SetSel(4, 4 + 2);  // う on the first line
       EXPECT_EQ(e.SelText(), "\x82\xA4");
     }},
    {"PositionInsideACharacterIsItsStart",
     [](EditorControl& e) {
       e.SetText(kJapanese);
       // Offsets are bytes. A position inside a two-byte character, or between CR and LF, moves
       // back to where that character or break starts.
       e.SetSelStart(3);  // between the bytes of い
       EXPECT_EQ(e.SelStart(), 2);
       e.SetSelStart(7);  // between CR and LF
       EXPECT_EQ(e.SelStart(), 6);
       // The start moves back from 1 to 0 and the end 3 lies inside い, so the selection grows to
       // the whole of あ and ends at 2.
       e.SetSel(1, 3);  // the range ends inside a character: it takes all of it
       EXPECT_EQ(e.SelStart(), 0);
       EXPECT_EQ(e.SelText(), "\x82\xA0");
     }},
    {"SetSelFiveFourSelectsTheCharacterAtFour",
     [](EditorControl& e) {
       e.SetText("abcdefgh");
       // SetSel takes two ends in either order. (5, 4) covers the one byte between them, which is
       // "e" at 4.
       e.SetSel(5, 4);
       EXPECT_EQ(e.SelStart(), 4);
       EXPECT_EQ(e.SelLength(), 1);
       EXPECT_EQ(e.SelText(), "e");
       e.SetSel(3, 3);
       EXPECT_EQ(e.SelStart(), 3);
       EXPECT_EQ(e.SelLength(), 0);
     }},
    {"ColourOfAnEmptySelectionGoesToTheNextInsertedCharacter",
     [](EditorControl& e) {
       // The font colour is set before the text, so every loaded character is blue.
       e.SetFontColor(kBlue);
       e.SetText("abc");
       e.SetSel(1, 1);
       // An empty selection changes no text. Its colour waits for the next insertion, which here
       // is X at offset 1.
       e.SetSelColor(kRed);
       EXPECT_EQ(e.ColorAt(0), kBlue);
       EXPECT_EQ(e.ColorAt(1), kBlue);
       EXPECT_EQ(e.SelColor(), kRed);
       e.SetSelTextBuf("X");
       EXPECT_EQ(e.Text(), "aXbc");
       EXPECT_EQ(e.ColorAt(1), kRed);
       EXPECT_EQ(e.ColorAt(2), kBlue);
     }},
    {"ColouredRangeReplacedKeepsItsColour",
     [](EditorControl& e) {
       e.SetFontColor(kBlue);
       e.SetText("<b>text");
       e.SetSel(1, 2);
       e.SetSelColor(kRed);
       EXPECT_EQ(e.ColorAt(0), kBlue);
       EXPECT_EQ(e.ColorAt(1), kRed);
       e.SetSelTextBuf("B");
       EXPECT_EQ(e.Text(), "<B>text");
       EXPECT_EQ(e.ColorAt(1), kRed);
       EXPECT_EQ(e.ColorAt(2), kBlue);
       // Typed next to it, text takes the colour of the character before the caret.
       e.SetSel(3, 3);
       // Typed text takes the colour before the caret, which is kBlue after the '>' at 2. At
       // offset 2 the character before the caret is the red B, so SelColor reports red.
       e.ReplaceSelectionAsUser("x");
       EXPECT_EQ(e.ColorAt(3), kBlue);
       e.SetSel(2, 2);
       EXPECT_EQ(e.SelColor(), kRed);
     }},
    {"CaretAfterSetSelTextBufStandsAfterTheNewText",
     [](EditorControl& e) {
       e.SetText("\x82\xA0\x82\xA2\x82\xA4\x82\xA6\x82\xA8");  // あいうえお
       // Bytes 2 to 5 hold い and う. Seven bytes replace them, so the caret stands at 2 + 7 = 9.
       // The one CR LF inserted makes two lines.
       e.SetSel(2, 6);
       const Bytes inserted = "xyz\r\n\x82\xA9";  // n = 7
       e.SetSelTextBuf(inserted);
       EXPECT_EQ(e.SelStart(), 2 + 7);
       EXPECT_EQ(e.SelLength(), 0);
       EXPECT_EQ(e.Text(), "\x82\xA0xyz\r\n\x82\xA9\x82\xA6\x82\xA8");
       EXPECT_EQ(e.LineCount(), 2);
     }},
    {"SelStartMinusOneThenSelLengthThree",
     [](EditorControl& e) {
       e.SetText(kJapanese);
       // -1 stands for the end of the text. A length that reaches past the end is cut, so the
       // length left is 0.
       e.SetSelStart(-1);
       e.SetSelLength(3);
       EXPECT_EQ(e.SelStart(), e.TextLength());
       EXPECT_EQ(e.SelLength(), 0);
     }},
    {"SelectionIsCutAtTheEnd",
     [](EditorControl& e) {
       e.SetText("abc\r\nde");
       e.SetSel(5, 100);
       EXPECT_EQ(e.SelText(), "de");
       e.SetSelStart(1);
       e.SetSelLength(100);
       // "abc\r\nde" has 7 bytes, so from 1 the selection can cover at most 7 - 1 = 6.
       EXPECT_EQ(e.SelLength(), 6);
       e.SelectAll();
       EXPECT_EQ(e.SelText(), "abc\r\nde");
       // With -1 the end of the text is one end of the range. The smaller end, 2, becomes the
       // start.
       e.SetSel(-1, 2);
       EXPECT_EQ(e.SelStart(), 2);
       EXPECT_EQ(e.SelText(), "c\r\nde");
     }},
    {"SelTextAcrossCrLf",
     [](EditorControl& e) {
       e.SetText("ab\r\ncd");
       e.SetSel(1, 5);
       EXPECT_EQ(e.SelText(), "b\r\nc");
       e.SetSel(2, 3);  // from CR to inside the break: the whole break
       EXPECT_EQ(e.SelText(), "\r\n");
       // Offset 3 lies between CR and LF, so it moves back to 2.
       e.SetSel(3, 3);
       EXPECT_EQ(e.SelStart(), 2);
     }},
    {"LinesOfTheText",
     [](EditorControl& e) {
       // An empty text still has one empty line. Out-of-range line numbers, negative ones
       // included, give "".
       e.SetText("");
       EXPECT_EQ(e.LineCount(), 1);
       EXPECT_EQ(e.Line(0), "");
       EXPECT_EQ(e.Text(), "");
       // A break at the very end adds a fourth, empty line.
       e.SetText("a\r\n\r\nb\r\n");
       EXPECT_EQ(e.LineCount(), 4);
       EXPECT_EQ(e.Line(0), "a");
       EXPECT_EQ(e.Line(1), "");
       EXPECT_EQ(e.Line(2), "b");
       EXPECT_EQ(e.Line(3), "");
       EXPECT_EQ(e.Line(4), "");
       EXPECT_EQ(e.Line(-1), "");
       // Lone LF and lone CR are line breaks too, kept as CR LF.
       e.SetText("x\ny\rz");
       EXPECT_EQ(e.Text(), "x\r\ny\r\nz");
       // Each lone break is stored as two bytes: x, CR, LF, y, CR, LF, z makes 7.
       EXPECT_EQ(e.TextLength(), 7);
       EXPECT_EQ(e.Line(2), "z");
     }},
    {"LineFromCharAndLineIndexAtLineEnds",
     [](EditorControl& e) {
       e.SetText("ab\r\ncd");
       EXPECT_EQ(e.LineFromChar(2), 0);  // at CR
       EXPECT_EQ(e.LineFromChar(3), 0);  // between CR and LF
       EXPECT_EQ(e.LineFromChar(4), 1);
       EXPECT_EQ(e.LineFromChar(6), 1);  // the end of the text
       EXPECT_EQ(e.LineFromChar(60), 1);
       EXPECT_EQ(e.LineIndex(0), 0);
       EXPECT_EQ(e.LineIndex(1), 4);
       // LineIndex gives -1 for a line past the last one.
       EXPECT_EQ(e.LineIndex(2), -1);
       e.SetSelStart(5);
       EXPECT_EQ(e.LineFromChar(-1), 1);
       e.SetText("ab\r\n");
       // After a final break, offset 4 is the start of the empty last line.
       EXPECT_EQ(e.LineFromChar(4), 1);
       EXPECT_EQ(e.LineIndex(1), 4);
     }},
    {"FindTextAtTheEndsOfTheRange",
     [](EditorControl& e) {
       e.SetText("abcabc");
       const FindOptions none;
       // The arguments are start and length, and a match must end within start + length. From 1
       // with length 5 the range ends at 6, where the second abc ends. With length 4 it ends at 5,
       // which is too short. An empty pattern never matches.
       EXPECT_EQ(e.FindText("abc", 0, 3, none), 0);
       EXPECT_EQ(e.FindText("abc", 1, 5, none), 3);   // ends at the range's end
       EXPECT_EQ(e.FindText("abc", 1, 4, none), -1);  // would end past it
       EXPECT_EQ(e.FindText("c", 5, 1, none), 5);
       EXPECT_EQ(e.FindText("c", 6, 10, none), -1);
       EXPECT_EQ(e.FindText("", 0, 6, none), -1);
     }},
    {"FindTextWholeCharactersAndCase",
     [](EditorControl& e) {
       e.SetText("\x83\x41 A x\x82\x60");  // ア A xＡ
       const FindOptions none;
       // Matching is on whole characters, so a trail byte equal to 'A' inside a two-byte character
       // is never found. Case is ignored unless matchCase is set, and that holds for the
       // full-width letters too.
       EXPECT_EQ(e.FindText("A", 0, 100, none), 3);  // never inside ア (0x83 0x41)
       EXPECT_EQ(e.FindText("a", 0, 100, none), 3);
       EXPECT_EQ(e.FindText("a", 0, 100, {.matchCase = true}), -1);
       EXPECT_EQ(e.FindText("\x82\x81", 0, 100, none), 6);  // ａ finds Ａ
       e.SetText("concat cat\r\nscat cat");
       // Whole-word search skips the cat inside concat and scat. The second search starts at 8 and
       // so finds the last cat at 17.
       EXPECT_EQ(e.FindText("cat", 0, 100, {.wholeWord = true}), 7);
       EXPECT_EQ(e.FindText("cat", 8, 100, {.wholeWord = true}), 17);
       EXPECT_EQ(e.FindText("t\r\nsc", 0, 100, none), 9);  // across a line break
     }},
    {"WrappedRowsCountAsLines",
     [](EditorControl& e) {
       // With word wrap on, every displayed row is a line, so the 200-byte line spans several
       // lines.
       const Bytes longLine(200, 'a');
       e.SetText(longLine + "\r\nxyz");
       e.SetWordWrap(true);
       QApplication::processEvents();
       const int rows = e.LineCount() - 1;  // of the long line
       ASSERT_GE(rows, 2);
       const int second = e.LineIndex(1);
       EXPECT_GT(second, 0);
       EXPECT_LT(second, 200);
       EXPECT_EQ(e.LineFromChar(second), 1);
       EXPECT_EQ(e.LineFromChar(second - 1), 0);
       Bytes joined;
       for (int row = 0; row < rows; ++row) joined += e.Line(row);
       EXPECT_EQ(joined, longLine);
       // The second line starts after the 200 bytes and the two bytes of CR LF, at 202.
       EXPECT_EQ(e.LineIndex(rows), 202);
       EXPECT_EQ(e.Line(rows), "xyz");
       EXPECT_EQ(e.LineFromChar(e.TextLength()), rows);
       EXPECT_EQ(e.LineIndex(rows + 1), -1);
       e.SetWordWrap(false);
       EXPECT_EQ(e.LineCount(), 2);
       EXPECT_EQ(e.LineFromChar(second), 0);
     }},
    {"WrappedRowsNeverSplitACharacter",
     [](EditorControl& e) {
       Bytes line;
       // Every character is two bytes, so a row that started or ended mid-character would show an
       // odd offset or an odd length.
       for (int i = 0; i < 100; ++i) line += "\x82\xA0";  // あ
       e.SetText(line);
       e.SetWordWrap(true);
       QApplication::processEvents();
       ASSERT_GE(e.LineCount(), 2);
       for (int row = 0; row < e.LineCount(); ++row) {
         EXPECT_EQ(e.LineIndex(row) % 2, 0);
         EXPECT_EQ(e.Line(row).size() % 2, 0u);
       }
     }},
    {"UserEditsUndoProgramEditsAreNoStepsButKeepTheSteps",
     [](EditorControl& e) {
       // SetText leaves no undo step.
       e.SetText("abc");
       EXPECT_FALSE(e.CanUndo());
       e.SetSel(1, 2);
       e.ReplaceSelectionAsUser("XY");
       EXPECT_EQ(e.Text(), "aXYc");
       EXPECT_TRUE(e.CanUndo());
       e.Undo();
       EXPECT_EQ(e.Text(), "abc");
       // Undo selects the text it restored.
       EXPECT_EQ(e.SelText(), "b");  // what came back is selected
       e.SetSel(0, 1);
       e.ReplaceSelectionAsUser("Z");
       e.SetSel(2, 2);
       // SetSelTextBuf is a program edit. It makes no step of its own, and the earlier user step
       // still undoes correctly after it: only Z goes back to a, and the inserted "!" stays.
       e.SetSelTextBuf("!");
       EXPECT_EQ(e.Text(), "Zb!c");
       ASSERT_TRUE(e.CanUndo());
       e.Undo();
       EXPECT_EQ(e.Text(), "ab!c");
       EXPECT_FALSE(e.CanUndo());
     }},
    {"UndoGivesRemovedTextItsColoursBack",
     [](EditorControl& e) {
       // The three bytes of <b> become red. The deletion then removes them together with the x.
       e.SetText("<b>x</b>");
       e.SetSel(0, 3);
       e.SetSelColor(kRed);
       e.SetSel(0, 4);
       e.ReplaceSelectionAsUser("");
       EXPECT_EQ(e.Text(), "</b>");
       e.Undo();
       EXPECT_EQ(e.Text(), "<b>x</b>");
       // Undo restores each removed byte with its own colour: red for <b>, the font colour for x.
       for (int pos : {0, 1, 2}) EXPECT_EQ(e.ColorAt(pos), kRed) << pos;
       EXPECT_EQ(e.ColorAt(3), e.FontColor());
     }},
    {"OnChangeAfterEveryChangeOfTheText",
     [](EditorControl& e) {
       // OnChange fires once for each call that changes the text, undo and deleting replacements
       // included, so the count rises by one per call.
       int changes = 0;
       e.OnChange = [&] { ++changes; };
       e.SetText("abc");
       EXPECT_EQ(changes, 1);
       e.SetSel(0, 1);
       e.SetSelTextBuf("x");
       EXPECT_EQ(changes, 2);
       e.ReplaceSelectionAsUser("y");
       EXPECT_EQ(changes, 3);
       e.Undo();
       EXPECT_EQ(changes, 4);
       e.SetSel(0, 2);
       e.SetSelTextBuf("");
       EXPECT_EQ(changes, 5);
       e.OnChange = nullptr;
     }},
    {"LoneLeadByteStaysACharacterOfItsOwn",
     [](EditorControl& e) {
       // Removing the CR LF puts the lone lead byte next to 'A'. It must not pair with it: offset
       // 1 stays a valid position, and byte 0 is a character of its own.
       e.SetText("\x81\r\nA");  // a lead byte alone at a line's end
       EXPECT_EQ(e.LineCount(), 2);
       e.SetSel(1, 3);
       e.SetSelTextBuf("");
       EXPECT_EQ(e.Text(),
                 "\x81"
                 "A");  // the bytes of 、, but the lead byte came alone and stays so
       EXPECT_EQ(e.LineCount(), 1);
       e.SetSel(1, 1);
       EXPECT_EQ(e.SelStart(), 1);
       e.SetSel(0, 1);
       EXPECT_EQ(e.SelText(), "\x81");
     }},
    {"TextLargerThanTheLimitLoadsWhole",
     [](EditorControl& e) {
       // The limit does not cut text loaded with SetText, and one more byte can still be added at
       // the end: 5000 + 1.
       e.SetTextLimit(10);
       const Bytes big(5000, 'q');
       e.SetText(big);
       EXPECT_EQ(e.Text(), big);
       e.SetSelStart(-1);
       e.SetSelTextBuf("r");
       EXPECT_EQ(e.TextLength(), 5001);
     }},
};

// The parameter pairs an editor kind with an index into kContract. Each run gets a fresh editor.
class EditorContractTest : public ::testing::TestWithParam<std::tuple<Kind, std::size_t>> {};

TEST_P(EditorContractTest, Holds) {
  const auto [kind, index] = GetParam();
  std::unique_ptr<EditorControl> editor = MakeEditor(kind);
  kContract[index].check(*editor);
}

// Every case runs on both editors. The test name is made from the editor kind and the case name.
INSTANTIATE_TEST_SUITE_P(BothEditors, EditorContractTest,
                         ::testing::Combine(::testing::Values(Kind::Memory, Kind::Qt),
                                            ::testing::Range<std::size_t>(0, kContract.size())),
                         [](const ::testing::TestParamInfo<EditorContractTest::ParamType>& info) {
                           const bool memory = std::get<0>(info.param) == Kind::Memory;
                           return std::string(memory ? "Memory_" : "Qt_") +
                                  kContract[std::get<1>(info.param)].name;
                         });

}  // namespace
}  // namespace pemrin

namespace pemrin {
namespace {

// Runs the shared undo and redo table on the Qt editor only, one fresh editor per case.
class UndoRedoOnQt : public ::testing::TestWithParam<std::size_t> {};

TEST_P(UndoRedoOnQt, Holds) {
  std::unique_ptr<EditorControl> editor = MakeEditor(Kind::Qt);
  testing::UndoRedoCases()[GetParam()].check(*editor);
}

INSTANTIATE_TEST_SUITE_P(QtEditor, UndoRedoOnQt,
                         ::testing::Range<std::size_t>(0, testing::UndoRedoCases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return std::string(testing::UndoRedoCases()[info.param].name);
                         });

}  // namespace
}  // namespace pemrin
