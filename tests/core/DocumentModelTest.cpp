// The document model both editors share: its bytes and lines, colours and their runs, the
// lazy colouring of every tag, and lone lead bytes. Random edits are checked against plain
// reference models (a string, a colour per byte, the whole-document pass as written down), so
// that a fault of the gap buffers, the pending shifts or the lazy pass shows as a difference.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "editor/ColorRunList.h"
#include "editor/Document.h"
#include "editor/MemoryEditor.h"
#include "editor/SjisText.h"
#include "editor/TagColoring.h"

namespace pemrin {
namespace {

constexpr TColor kRed = RgbToTColor(255, 0, 0);
constexpr TColor kBlue = RgbToTColor(0, 0, 255);
constexpr TColor kGreen = RgbToTColor(0, 128, 0);

// The whole-document pass, byte by byte, as the program first did it.
std::vector<TColor> EagerTagColors(const Bytes& text, TColor textColor, TColor tagColor) {
  std::vector<TColor> colors(text.size(), textColor);
  for (std::size_t scan = 0;;) {
    const std::size_t open = text.find('<', scan);
    if (open == Bytes::npos) break;
    const std::size_t close = text.find('>', open + 1);
    if (close == Bytes::npos) {
      colors[open] = tagColor;
      scan = open + 1;
    } else {
      for (std::size_t i = open + 1; i < close; ++i) colors[i] = tagColor;
      scan = close + 1;
    }
  }
  return colors;
}

// Pieces of documents: tags, brackets alone, line breaks, Japanese, lone lead bytes.
const std::vector<Bytes> kPieces = {"<", ">",        "<b>",      "</p>", "\r\n", "text",
                                    " ", "\x82\xA0", "\x83\x41", "\x81", "a",    "\t"};

Bytes RandomText(std::mt19937& rng, int pieces) {
  Bytes text;
  for (int i = 0; i < pieces; ++i) text += kPieces[rng() % kPieces.size()];
  return text;
}

std::vector<int> LineStartsOf(const Bytes& text) {
  std::vector<int> starts{0};
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') starts.push_back(static_cast<int>(i) + 1);
  return starts;
}

// --- Colour runs -------------------------------------------------------------------------------

TEST(ColorRunList, RandomFillsInsertionsAndErasuresMatchAColourPerByte) {
  for (unsigned seed : {1u, 2u, 3u}) {
    std::mt19937 rng(seed);
    ColorRunList runs;
    std::vector<TColor> bytes;
    const TColor colors[] = {kRed, kBlue, kGreen, kTextColor};
    for (int step = 0; step < 3000; ++step) {
      const int size = static_cast<int>(bytes.size());
      const int a = static_cast<int>(rng() % (size + 1));
      const int b = a + static_cast<int>(rng() % 9);
      const TColor color = colors[rng() % 4];
      switch (rng() % 3) {
        case 0:
          runs.Fill(a, b, color);
          for (int i = a; i < std::min(b, size); ++i) bytes[i] = color;
          break;
        case 1: {
          ColorRuns inserted;
          for (int k = static_cast<int>(rng() % 3); k >= 0; --k)
            AppendRun(inserted, 1 + static_cast<int>(rng() % 4), colors[rng() % 4]);
          runs.Insert(a, inserted);
          int at = a;
          for (const ColorRun& run : inserted) {
            bytes.insert(bytes.begin() + at, run.length, run.color);
            at += run.length;
          }
          break;
        }
        default:
          runs.Erase(a, b - a);
          bytes.erase(bytes.begin() + a, bytes.begin() + std::min(b, size));
      }
      ASSERT_EQ(runs.Length(), static_cast<int>(bytes.size())) << seed << " step " << step;
      for (int i = 0; i < static_cast<int>(bytes.size()); ++i)
        ASSERT_EQ(runs.At(i), bytes[i]) << seed << " step " << step << " byte " << i;
      // Neighbouring runs of one colour are joined.
      const ColorRuns all = runs.Runs(0, runs.Length());
      ASSERT_EQ(RunsLength(all), runs.Length());
      EXPECT_LE(runs.RunCount(), std::max<int>(1, static_cast<int>(all.size())))
          << seed << " step " << step;
    }
  }
}

// --- Bytes, lines and colours under random edits ---------------------------------------------

struct Reference {
  Bytes text;
  std::vector<TColor> colors;

  void Replace(int pos, int removed, const Bytes& inserted, TColor color) {
    text.replace(pos, removed, inserted);
    colors.erase(colors.begin() + pos, colors.begin() + pos + removed);
    colors.insert(colors.begin() + pos, inserted.size(), color);
  }
};

void CheckSame(Document& doc, const Reference& ref, const std::string& step) {
  ASSERT_EQ(doc.Text(), ref.text) << step;
  const std::vector<int> starts = LineStartsOf(ref.text);
  ASSERT_EQ(doc.LineCount(), static_cast<int>(starts.size())) << step;
  for (std::size_t line = 0; line < starts.size(); ++line)
    ASSERT_EQ(doc.LineStart(static_cast<int>(line)), starts[line]) << step << " line " << line;
  for (int i = 0; i < static_cast<int>(ref.text.size()); ++i) {
    ASSERT_EQ(
        doc.LineOf(i),
        static_cast<int>(std::upper_bound(starts.begin(), starts.end(), i) - starts.begin()) - 1)
        << step << " byte " << i;
    ASSERT_EQ(doc.ColorAt(i), ref.colors[i]) << step << " byte " << i;
  }
}

// A random edit at a character boundary of the document.
int Boundary(Document& doc, std::mt19937& rng) {
  return doc.CharStart(static_cast<int>(rng() % (doc.Length() + 1)));
}

TEST(Document, RandomEditsColoursAndTagPassesMatchPlainModels) {
  for (unsigned seed : {11u, 12u, 13u, 14u}) {
    std::mt19937 rng(seed);
    Document doc;
    Reference ref;
    const Bytes start = RandomText(rng, 300);
    doc.SetText(start);
    ref.text = start;
    ref.colors.assign(start.size(), kTextColor);
    for (int step = 0; step < 400; ++step) {
      std::string what;
      const int a = Boundary(doc, rng);
      const int end = doc.CharStart(std::min(doc.Length(), a + static_cast<int>(rng() % 20)));
      switch (rng() % 5) {
        case 0:
        case 1: {
          what = "replace";
          const Bytes inserted = RandomText(rng, static_cast<int>(rng() % 5));
          const TColor color = rng() % 2 ? kRed : kTextColor;
          doc.Replace(a, end - a, inserted, color, std::nullopt);
          ref.Replace(a, end - a, inserted, color);
          break;
        }
        case 2:
          what = "colour";
          doc.SetColor(a, end, kGreen);
          for (int i = a; i < end; ++i) ref.colors[i] = kGreen;
          break;
        case 3:
          what = "tags";
          // Far apart in time: some lines are shown (coloured) only after more edits.
          doc.ColorTags(kBlue, kRed);
          ref.colors = EagerTagColors(ref.text, kBlue, kRed);
          break;
        default: {
          what = "typing";
          const Bytes typed = kPieces[rng() % kPieces.size()];
          doc.Replace(a, 0, typed, kBlue, EditKind::Typing);
          ref.Replace(a, 0, typed, kBlue);
        }
      }
      // Only some lines are looked at between steps, so that lines wait for the pass.
      if (rng() % 4 == 0)
        CheckSame(doc, ref, std::to_string(seed) + " step " + std::to_string(step) + " " + what);
      if (::testing::Test::HasFatalFailure()) return;
    }
    CheckSame(doc, ref, "end");
  }
}

// --- Colouring every tag ---------------------------------------------------------------------

struct TagCase {
  const char* text;
  const char* tagged;  // 'T' where a byte takes the tag colour
};

// The edge cases of the whole-document pass, with line breaks inside tags.
const TagCase kTagCases[] = {
    {"a<b>c", "..T.."},
    {"<>", ".."},
    {"x<y", ".T."},
    {"<a<b>", ".TTT."},
    {"a>b<c>", "....T."},
    {"<a\r\nb>", ".TTTT."},
    {"<a\r\n\r\nb>x<", ".TTTTTT..T"},
    {"<<\r\n<", "TT..T"},
    {"a\r\n<b\r\nc>\r\nd<", "....TTTT....T"},
};

TEST(TagColoring, EachCaseColoursAsTheWholeDocumentPass) {
  for (const TagCase& c : kTagCases) {
    MemoryEditor editor;
    editor.SetFontColor(kBlue);
    editor.SetText(c.text);
    editor.ColorTags(kBlue, kRed);
    const std::string tagged = c.tagged;
    ASSERT_EQ(tagged.size(), editor.Text().size()) << c.text;
    for (int i = 0; i < static_cast<int>(tagged.size()); ++i)
      EXPECT_EQ(editor.ColorAt(i), tagged[i] == 'T' ? kRed : kBlue) << c.text << " byte " << i;
  }
}

// A line waits for the pass until it is used; the lines looked at first (from the end, one in
// the middle) must not change what the others get.
TEST(TagColoring, LinesColouredLateGetWhatTheEagerPassGives) {
  std::mt19937 rng(21);
  Bytes text;
  for (int i = 0; i < 2000; ++i) text += kPieces[rng() % kPieces.size()];
  Document doc;
  doc.SetText(text);
  doc.ColorTags(kBlue, kRed);
  const std::vector<TColor> eager = EagerTagColors(text, kBlue, kRed);
  const int lines = doc.LineCount();
  for (int line : {lines - 1, lines / 2, 0}) {
    const int at = doc.LineStart(line);
    if (at < doc.Length()) {
      EXPECT_EQ(doc.ColorAt(at), eager[at]);
    }
  }
  for (int i = 0; i < doc.Length(); ++i) ASSERT_EQ(doc.ColorAt(i), eager[i]) << i;
}

// No '>' after many '<': each '<' is looked at once.
TEST(TagColoring, UnclosedOpenersColourThemselves) {
  Bytes text;
  for (int i = 0; i < 50000; ++i) text += "<p\r\n";
  Document doc;
  doc.SetText(text);
  doc.ColorTags(kBlue, kRed);
  EXPECT_EQ(doc.ColorAt(4 * 49999), kRed);
  EXPECT_EQ(doc.ColorAt(4 * 49999 + 1), kBlue);
}

// --- Search --------------------------------------------------------------------------------------

// The editor searches where the text lies, or in copies of pieces that double when the last
// edit's gap is in the range: either way it finds what a search of the whole text finds, at the
// ends of the range and of the pieces.
TEST(FindText, FindsWhatASearchOfTheWholeTextFinds) {
  std::mt19937 rng(31);
  Bytes text;
  while (text.size() < 60000) text += kPieces[rng() % kPieces.size()];
  MemoryEditor editor;
  editor.SetText(text);
  for (int k = 0; k < 400; ++k) {
    if (k % 50 == 0) {
      // An edit puts the gap somewhere else.
      editor.SetSelStart(static_cast<int>(rng() % text.size()));
      editor.SetSelTextBuf("<p>");
    }
    const Bytes all = editor.Text();
    const int at = static_cast<int>(rng() % (all.size() - 8));
    const Bytes needle = all.substr(at, 1 + rng() % 5);
    const int start = static_cast<int>(rng() % all.size());
    const int length =
        rng() % 3 == 0 ? static_cast<int>(all.size()) : static_cast<int>(rng() % 20000);
    const FindOptions options{rng() % 2 == 0, rng() % 2 == 0};
    const int from = editor.Model().Doc().CharStart(start);
    ASSERT_EQ(editor.FindText(needle, start, length, options),
              FindSjisText(all, needle, from, length, options))
        << "search " << start << "+" << length;
  }
}

// --- Lone lead bytes ---------------------------------------------------------------------------

TEST(LoneLeadBytes, StayCharactersOfTheirOwnWhateverComesNextToThem) {
  MemoryEditor editor;
  // A truncated last character: typed text after it never joins it.
  editor.SetText("end\x83");
  editor.SetSelStart(-1);
  editor.ReplaceSelectionAsUser("x");
  EXPECT_EQ(editor.Text(), "end\x83x");
  editor.SetSel(5, 5);
  EXPECT_EQ(editor.SelStart(), 5);
  editor.SetSel(4, 5);
  EXPECT_EQ(editor.SelText(), "x");
  editor.ReplaceSelectionAsUser("");  // Backspace
  EXPECT_EQ(editor.Text(), "end\x83");
  editor.Undo();
  EXPECT_EQ(editor.Text(), "end\x83x");
  editor.Undo();
  EXPECT_EQ(editor.Text(), "end\x83");
  EXPECT_FALSE(editor.CanUndo());

  // A lead byte at a line's end stays alone when the line break goes.
  editor.SetText("\x81\r\nA");
  editor.SetSel(1, 3);
  editor.SetSelTextBuf("");
  EXPECT_EQ(editor.Text(),
            "\x81"
            "A");
  editor.SetSel(1, 1);
  EXPECT_EQ(editor.SelStart(), 1);
  editor.SetSel(0, 1);
  EXPECT_EQ(editor.SelText(), "\x81");

  // Inserted text that ends with a lead byte keeps it alone; a trail byte after a lead byte
  // that came in whole still pairs.
  editor.SetText("A");
  editor.SetSelStart(0);
  editor.SetSelTextBuf("\x83");
  editor.SetSel(1, 1);
  EXPECT_EQ(editor.SelStart(), 1);
  editor.SetText("\x83\x41");
  editor.SetSel(1, 1);
  EXPECT_EQ(editor.SelStart(), 0);
}

}  // namespace
}  // namespace pemrin
