// Find and replace: the control's text search on Shift_JIS bytes, the find step, the dialogs'
// handlers, Replace and Replace All.

#include <gtest/gtest.h>

#include <cctype>
#include <random>

#include "ProgramFolder.h"
#include "cp932/Cp932.h"
#include "editor/Sjis.h"
#include "editor/SjisText.h"

namespace pemrin::testing {
namespace {

// The message text every not-found search is expected to post through the platform.
const std::string kNotFound = "見つかりませんでした";

// --- The control's text search ---------------------------------------------------------------

struct FindCase {
  const char* what;
  Bytes text;
  Bytes needle;
  int start;
  // A negative length is turned into text.size() - start in the loop below. For example, "xcat"
  // with start 1 searches three bytes.
  int length;  // -1: to the end of the text
  FindOptions options;
  int expected;
};

// Character starts are found from the left. In 83 83 83 41 41 the pairs are 83 83 and 83 41, so
// the starts are 0, 2 and 4, and needle 83 41 matches at 2, never at 1.
TEST(FindSjisText, MatchesWholeCharactersWithTheCaseAndWordRules) {
  const FindOptions plain{};
  const FindOptions matchCase{true, false};
  const FindOptions wholeWord{false, true};
  const FindCase cases[] = {
      {"ASCII", "xxabcx", "abc", 0, -1, plain, 2},
      // ア is 83 41, ッ 83 62, ソ 83 5C: their second bytes look like A, b and a backslash.
      {"A inside ア", "\x83\x41", "A", 0, -1, plain, -1},
      {"A after ア",
       "\x83\x41"
       "A",
       "A", 0, -1, plain, 2},
      {"a inside ア, case blind", "\x83\x41", "a", 0, -1, plain, -1},
      {"bc across ッ and c",
       "\x83\x62"
       "c",
       "bc", 0, -1, plain, -1},
      {"backslash inside ソ", "\x83\x5C\\", "\\", 0, -1, plain, 2},
      {"a needle straddling two characters", "\x83\x41\x83\x41", "\x41\x83", 0, -1, plain, -1},
      {"a run of lead bytes pairs from the left",
       "\x83\x83\x83\x41"
       "A",
       "\x83\x41", 0, -1, plain, 2},
      {"double-byte needle", "x\x82\xA0\x82\xA2", "\x82\xA2", 0, -1, plain, 3},
      {"case blind ASCII", "xABC", "abc", 0, -1, plain, 1},
      {"match case ASCII", "xABCabc", "abc", 0, -1, matchCase, 4},
      {"case blind full-width Ａ for ａ", "\x82\x60", "\x82\x81", 0, -1, plain, 0},
      {"match case full-width", "\x82\x60\x82\x81", "\x82\x81", 0, -1, matchCase, 2},
      {"other double-byte letters keep their case", "\x83\x9F", "\x83\xBF", 0, -1, plain, -1},
      {"whole word alone", "cat", "cat", 0, -1, wholeWord, 0},
      {"whole word inside words", "concat cats cat_ 1cat", "cat", 0, -1, wholeWord, -1},
      {"whole word after inside ones", "concat cat", "cat", 0, -1, wholeWord, 7},
      {"whole word between Japanese",
       "\x83\x41"
       "cat\x83\x41",
       "cat", 0, -1, wholeWord, 2},
      {"whole word between punctuation", "<cat>", "cat", 0, -1, wholeWord, 1},
      {"whole word looks before the range", "xcat", "cat", 1, -1, wholeWord, -1},
      {"whole word looks after the range", "catx", "cat", 0, 3, wholeWord, -1},
      {"whole word with a non-word needle", "a<b", "<", 0, -1, wholeWord, 1},
      {"line break", "a\r\nb", "\r\nb", 0, -1, plain, 1},
      {"the match must end in the range", "abcabc", "abc", 1, 4, plain, -1},
      {"the match inside the range", "abcabc", "abc", 1, 5, plain, 3},
      {"start at the end", "abc", "c", 3, 0, plain, -1},
      {"empty needle finds nothing", "abc", "", 0, -1, plain, -1},
      {"empty text", "", "a", 0, -1, plain, -1},
      // The codes of one character are one character: 髙 FB FC and EE E0, ≒ 81 E0 and 87 90,
      // ㈱ 87 8A and FA 58, ￢ 81 CA, EE F9 and FA 54.
      {"IBM 髙 finds NEC-selected 髙", "x\xEE\xE0", "\xFB\xFC", 0, -1, plain, 1},
      {"NEC-selected 髙 finds IBM 髙", "x\xFB\xFC", "\xEE\xE0", 0, -1, matchCase, 1},
      {"≒ of JIS X 0208 finds NEC row 13's", "\x87\x90", "\x81\xE0", 0, -1, plain, 0},
      {"㈱ of NEC row 13 finds its IBM twin", "ab\xFA\x58", "\x87\x8A", 0, -1, wholeWord, 2},
      {"￢ ￢ finds two of its three codes", "\xFA\x54\xEE\xF9\x81\xCA", "\x81\xCA\x81\xCA", 0, -1,
       plain, 0},
      {"髙 in a longer needle", "<B>\xEE\xE0\x8B\xB4</B>", "\xFB\xFC\x8B\xB4", 0, -1, plain, 3},
      {"no 﨑 (FA B1) inside ャ (83 FA) and ｱ (B1)", "\x83\xFA\xB1", "\xED\x95", 0, -1, plain, -1},
      {"other characters stay apart", "\xFB\xFB", "\xFB\xFC", 0, -1, plain, -1},
  };
  for (const FindCase& c : cases) {
    // Same conversion as the -1 rule: length -1 means to the end of the text from start.
    const int length = c.length < 0 ? static_cast<int>(c.text.size()) - c.start : c.length;
    EXPECT_EQ(FindSjisText(c.text, c.needle, c.start, length, c.options), c.expected) << c.what;
  }
}

// The search's rules spelt out as plainly as possible: every character start in the range is
// tried in turn.
int PlainFind(const Bytes& text, const Bytes& needle, int start, int length, FindOptions options) {
  // Folds one character to a number. A double-byte character goes through cp932::CanonicalPair so
  // that its several codes compare equal. When case is ignored, a–z are lowered by 0x20 and
  // 0x8281–0x829A by 0x21, so full-width ａ (82 81) becomes 0x8260, the code of Ａ. No other
  // double-byte letters fold.
  auto fold = [&](std::size_t at, std::size_t n, const Bytes& s) {
    unsigned c = static_cast<unsigned char>(s[at]);
    if (n == 2) c = cp932::CanonicalPair(s[at], s[at + 1]);
    if (!options.matchCase && c >= 'a' && c <= 'z') c -= 0x20;
    if (!options.matchCase && c >= 0x8281 && c <= 0x829A) c -= 0x21;
    return c;
  };
  // A word byte is an ASCII letter, digit or underscore, tested as unsigned so bytes above 0x7F
  // are passed safely to isalnum.
  auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  if (needle.empty()) return -1;
  // to is the end of the searched range, clamped to the text. A range longer than the text only
  // searches to its end.
  const std::size_t to = std::min(text.size(), static_cast<std::size_t>(start + length));
  // Character starts of the whole text, and of the needle.
  std::vector<bool> charStart(text.size() + 1, false);
  // Stepping by SjisCharLength from byte 0 marks only bytes reached from the left, so a trail byte
  // that looks like ASCII is never a start.
  for (std::size_t i = 0; i < text.size(); i += SjisCharLength(text.data(), text.size(), i)) {
    charStart[i] = true;
  }
  // The end of the text counts as a start so that indexes up to text.size() are valid.
  charStart[text.size()] = true;
  for (std::size_t i = start; i < to; ++i) {
    if (!charStart[i]) continue;
    std::size_t ti = i, ni = 0;
    bool match = true;
    while (match && ni < needle.size()) {
      // Past the range tl is 0, so tl == nl fails and a needle running beyond to does not match.
      // In "abcabc" with start 1 and length 4, to is 5, and the "abc" at 3 would need up to 6.
      const std::size_t tl = ti < to ? SjisCharLength(text.data(), text.size(), ti) : 0;
      const std::size_t nl = SjisCharLength(needle.data(), needle.size(), ni);
      // tl == nl keeps a single byte from matching a double-byte character. For needle 41 83
      // against ア ア, the first text character is two bytes and the first needle character is one,
      // so there is no match at 0.
      match = tl == nl && ti + tl <= to && fold(ti, tl, text) == fold(ni, nl, needle);
      ti += tl;
      ni += nl;
    }
    if (match && options.wholeWord) {
      // The byte before is checked even before start, which is why "xcat" searched from 1 fails. A
      // trail byte before the match is not a character start and so never counts as a word byte.
      const bool prevWord = i > 0 && charStart[i - 1] && word(text[i - 1]);
      // The start of the needle's last character. lastWord may only be true when that last
      // character is a single byte.
      const std::size_t lastStart = [&] {
        std::size_t k = 0, last = 0;
        for (; k < needle.size(); k += SjisCharLength(needle.data(), needle.size(), k)) last = k;
        return last;
      }();
      const bool firstWord = word(needle[0]);
      const bool lastWord = lastStart == needle.size() - 1 && word(needle.back());
      // ti is the byte after the match, checked even beyond the range: "catx" searched over three
      // bytes fails on the x.
      const bool nextWord = ti < text.size() && word(text[ti]);
      // A side is tested only when the needle's own character there is a word character. "<" in
      // "a<b" therefore matches at 1 although letters surround it.
      match = !((firstWord && prevWord) || (lastWord && nextWord));
    }
    if (match) return static_cast<int>(i);
  }
  return -1;
}

// Random texts of the bytes that make Shift_JIS hard: lead bytes, second bytes that look like
// ASCII letters, line breaks, word characters, full-width letters and the codes of characters
// with two or three.
TEST(FindSjisText, AgreesWithThePlainRulesOnRandomText) {
  // Each piece is one or two bytes plus the terminator. Lone lead bytes such as 83, 82, 87 or FA
  // pair with whatever piece follows, so characters form across piece boundaries.
  const char pieces[][3] = {"a",        "A",        "b",        "_",        "1",    " ",
                            "\r",       "\n",       "<",        "\x83",     "\x82", "\x41",
                            "\x61",     "\x62",     "\x60",     "\x81",     "\xE0", "\xFA",
                            "\xFB\xFC", "\xEE\xE0", "\x87\x8A", "\xFA\x58", "\xEE", "\x58"};
  // The fixed seed gives every run the same 4000 cases, so a failing round number can be
  // reproduced.
  std::mt19937 random(12345);
  auto piece = [&] { return Bytes(pieces[random() % std::size(pieces)]); };
  for (int round = 0; round < 4000; ++round) {
    Bytes text;
    const int length = static_cast<int>(random() % 40);
    for (int k = 0; k < length; ++k) text += piece();
    Bytes needle;
    // In half the rounds the needle is one to four bytes cut from the text, which may begin or end
    // inside a character. The other rounds build it from one to three pieces. The empty-text check
    // keeps the modulo away from zero.
    if (random() % 2 && !text.empty()) {
      const std::size_t at = random() % text.size();
      needle = text.substr(at, 1 + random() % 4);
    } else {
      for (int k = 1 + static_cast<int>(random() % 3); k > 0; --k) needle += piece();
    }
    // A start on a character start, as the editors give it.
    std::size_t start = 0;
    // Up to text.size() whole characters are skipped, stopping at the end, so start is always a
    // character start or the end of the text.
    for (std::size_t skip = random() % (text.size() + 1); start < text.size() && skip > 0; --skip) {
      start += SjisCharLength(text.data(), text.size(), start);
    }
    // The length ranges from 0 to one byte past what remains, so a range running past the text is
    // also compared.
    const int rangeLength = static_cast<int>(random() % (text.size() - start + 2));
    const FindOptions options{random() % 2 == 0, random() % 2 == 0};
    ASSERT_EQ(FindSjisText(text, needle, static_cast<int>(start), rangeLength, options),
              PlainFind(text, needle, static_cast<int>(start), rangeLength, options))
        << "round " << round << ", text " << ::testing::PrintToString(text) << ", needle "
        << ::testing::PrintToString(needle) << ", start " << start << ", length " << rangeLength
        << ", case " << options.matchCase << ", word " << options.wholeWord;
  }
}

TEST(DialogText, IsCutToTheBufferWithoutSplittingACharacter) {
  // The limit is 255 bytes: 255 stays as it is, 300 is cut to 255.
  EXPECT_EQ(CutDialogText(Bytes(255, 'a')), Bytes(255, 'a'));
  EXPECT_EQ(CutDialogText(Bytes(300, 'a')), Bytes(255, 'a'));
  // 254 bytes, then あ (82 A0): the whole character does not fit.
  EXPECT_EQ(CutDialogText(Bytes(254, 'a') + "\x82\xA0"), Bytes(254, 'a'));
  // 253 + 2 bytes of あ is exactly 255, so あ stays and only the b is cut.
  EXPECT_EQ(CutDialogText(Bytes(253, 'a') + "\x82\xA0"
                                            "b"),
            Bytes(253, 'a') + "\x82\xA0");
  FindDialogState dialog;
  // SetFindText applies the same cut: 256 bytes become 255.
  dialog.SetFindText(Bytes(256, 'x'));
  EXPECT_EQ(dialog.findText.size(), 255u);
}

// --- The find step and the find dialog ---------------------------------------------------------

// A started program whose find dialog reports its showing as the real one does.
class Search : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before Start so that every showing during the test notifies the form, just as the real
    // dialog's show event would.
    folder.platform.onFindDialogShow = [this] { folder.form.FindDialog1Show(); };
    folder.Start();
  }
  // A document as if loaded from a file: unmodified, with a path.
  void Load(const Bytes& text) {
    // The text goes through a real file and a drop, so the document has a path and starts
    // unmodified. The ASSERTs only leave this helper, not the test.
    WriteFileBytes(folder.dir / "page.txt", text);
    folder.form.Run([&] { folder.form.DropFiles({folder.Path("page.txt")}); });
    ASSERT_EQ(folder.editor.Text(), text);
    ASSERT_FALSE(folder.form.Modified);
  }
  void Select(int start, int length) { folder.editor.SetSel(start, start + length); }
  std::pair<int, int> Selection() { return {folder.editor.SelStart(), folder.editor.SelLength()}; }
  // Clears after comparing, so each call sees only messages posted since the previous call.
  void Messages(std::vector<std::string> expected) {
    EXPECT_EQ(folder.platform.messages, expected);
    folder.platform.messages.clear();
  }

  ProgramFolder folder;
  TForm1& form = folder.form;
  MemoryEditor& editor = folder.editor;
};

struct StepCase {
  const char* what;
  Bytes text;
  int selStart, selLength;
  Bytes find;
  // expected is the selection as start and length after the step. With {-1, -1} the step must fail
  // and leave the selection as it was.
  std::pair<int, int> expected;  // the selection afterwards; {-1, -1}: not found
};

// The search starts at the end of the selection. For "ab x ab" with 0..4 selected it starts at 4
// and finds 5. For "xab" with 0..2 selected it starts at 2, where only "b" remains. There is no
// wrap.
TEST_F(Search, FindNextSearchesForwardFromTheEndOfTheSelection) {
  const StepCase cases[] = {
      {"from the caret", "ab ab", 1, 0, "ab", {3, 2}},
      {"at the caret", "ab ab", 0, 0, "ab", {0, 2}},
      {"caret at the end", "ab ab", 5, 0, "ab", {-1, -1}},
      {"only before the caret: no wrap", "ab ab", 4, 0, "ab", {-1, -1}},
      {"the only occurrence selected", "xab", 1, 2, "ab", {-1, -1}},
      {"a selected occurrence is stepped over", "ab ab", 0, 2, "ab", {3, 2}},
      {"a selection that is no occurrence is skipped", "ab x ab", 0, 4, "ab", {5, 2}},
      {"an occurrence starting inside the selection is skipped", "xab", 0, 2, "ab", {-1, -1}},
      {"Japanese text before the caret",
       "\x82\xA0\x82\xA2"
       "ab",
       2,
       0,
       "ab",
       {4, 2}},
      {"empty find text", "ab", 0, 0, "", {-1, -1}},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.what);
    editor.SetText(c.text);
    Select(c.selStart, c.selLength);
    // The step takes the dialog whose text and options it uses; here that is the replace dialog.
    form.ReplaceDialog1.findText = c.find;
    // Reset per case, because a failed step must beep exactly once.
    folder.platform.beeps = 0;
    const bool found = form.FindNextMatch(form.ReplaceDialog1);
    if (c.expected.first < 0) {
      EXPECT_FALSE(found);
      EXPECT_EQ(Selection(), std::make_pair(c.selStart, c.selLength));
      EXPECT_EQ(folder.platform.beeps, 1);
      Messages({kNotFound});
    } else {
      EXPECT_TRUE(found);
      EXPECT_EQ(Selection(), c.expected);
      EXPECT_EQ(folder.platform.beeps, 0);
      Messages({});
    }
  }
}

TEST_F(Search, RepeatedFindNextWalksTheMatchesWithTheDialogsOptionsThenStops) {
  // With whole word and case blind, the starts are 0 (Cat), 4 (cat) and 15 (CAT). The cat inside
  // concat at 11 is skipped.
  editor.SetText("Cat cat concat CAT");
  form.FindDialog1.SetFindText("cat");
  form.FindDialog1.wholeWord = true;
  // Ctrl+F opens the dialog first. With it closed, F3 would only open it (see the next test).
  form.Find2Click();
  std::vector<int> starts;
  // Stops at the first message, so the fourth F3 is the one that reports not found.
  for (int i = 0; i < 4 && folder.platform.messages.empty(); ++i) {
    form.FindDialog1Find();
    if (folder.platform.messages.empty()) starts.push_back(editor.SelStart());
  }
  EXPECT_EQ(starts, (std::vector<int>{0, 4, 15}));
  Messages({kNotFound});
  EXPECT_EQ(Selection(), std::make_pair(15, 3));  // the last match stays selected
  EXPECT_TRUE(editor.HasFocus());

  // From 0 with case matched, only the lower-case cat at 4 is left.
  form.FindDialog1.matchCase = true;
  editor.SetSelStart(0);
  form.FindDialog1Find();
  EXPECT_EQ(Selection(), std::make_pair(4, 3));
}

TEST_F(Search, TheFindDialogOpensAtAThirdOfTheScreenAndF3SearchesOnlyWhileItIsOpen) {
  editor.SetText("a a a");
  form.FindDialog1.findText = "a";
  EXPECT_FALSE(form.FindDialogShown);

  // F3 with the dialog closed opens it and does not search.
  form.FindDialog1Find();
  EXPECT_TRUE(form.FindDialogShown);
  // One showing so far, at a third of the default fake screen.
  EXPECT_EQ(folder.platform.findDialogShowings, (std::vector<FakePlatform::Point>{{341, 256}}));
  EXPECT_EQ(Selection(), std::make_pair(0, 0));

  form.FindDialog1Find();
  EXPECT_EQ(Selection(), std::make_pair(0, 1));

  // Ctrl+F again, on another screen: moved there, still the same open dialog.
  folder.platform.screen = {1920, 1081};
  form.Find2Click();
  EXPECT_EQ(folder.platform.findDialogShowings.back(), (FakePlatform::Point{640, 360}));
  EXPECT_TRUE(form.FindDialogShown);

  // The platform reports the dialog closed before the form is told, as the real close does. The
  // following F3 opens it again as the third showing.
  folder.platform.findDialogOpen = false;
  form.FindDialog1Close();
  form.FindDialog1Find();
  EXPECT_EQ(Selection(), std::make_pair(0, 1));  // reopened, no search
  EXPECT_EQ(folder.platform.findDialogShowings.size(), 3u);
}

// Shift+F3: the occurrence that ends before the selection starts, with the same character rules.
TEST_F(Search, FindPreviousSearchesBackwardFromTheStartOfTheSelection) {
  const StepCase cases[] = {
      {"from the caret", "ab ab", 4, 0, "ab", {0, 2}},
      {"caret at the end", "ab ab", 5, 0, "ab", {3, 2}},
      {"caret at the start", "ab ab", 0, 0, "ab", {-1, -1}},
      {"a selected occurrence is stepped over", "ab ab", 3, 2, "ab", {0, 2}},
      {"the only occurrence selected", "xab", 1, 2, "ab", {-1, -1}},
      {"one that reaches into the selection is not taken", "xab", 2, 0, "ab", {-1, -1}},
      // ア is 83 41: its second byte is an A that no search may land on.
      {"never inside a double-byte character", "A\x83\x41", 3, 0, "A", {0, 1}},
      {"Japanese needle", "\x82\xA0x\x82\xA0", 5, 0, "\x82\xA0", {3, 2}},
      {"overlapping occurrences: the last", "aaaa", 4, 0, "aa", {2, 2}},
      {"empty find text", "ab", 2, 0, "", {-1, -1}},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.what);
    editor.SetText(c.text);
    Select(c.selStart, c.selLength);
    form.FindDialog1.findText = c.find;
    folder.platform.beeps = 0;
    const bool found = form.FindPreviousMatch(form.FindDialog1);
    EXPECT_EQ(found, c.expected.first >= 0);
    EXPECT_EQ(Selection(), found ? c.expected : std::make_pair(c.selStart, c.selLength));
    EXPECT_EQ(folder.platform.beeps, found ? 0 : 1);
    Messages(found ? std::vector<std::string>{} : std::vector<std::string>{kNotFound});
  }
}

// A search far back in a long text looks further back piece by piece: the match is found
// however far back it lies, and the match nearest the caret is the one taken.
TEST_F(Search, FindPreviousFindsTheNearestMatchFarBackInALongText) {
  const Bytes filler(100000, 'x');
  // The second cat starts at 4 + 100000 + 1 = 100005, and the first at 0.
  editor.SetText("cat " + filler + " cat " + filler);
  form.FindDialog1.findText = "cat";
  editor.SetSelStart(editor.TextLength());
  EXPECT_TRUE(form.FindPreviousMatch(form.FindDialog1));
  EXPECT_EQ(editor.SelStart(), 100005);
  EXPECT_TRUE(form.FindPreviousMatch(form.FindDialog1));
  EXPECT_EQ(editor.SelStart(), 0);
  // No occurrence is left before 0, so the third step fails.
  EXPECT_FALSE(form.FindPreviousMatch(form.FindDialog1));
}

// With wrapping on, either direction goes on from the other end and the status bar says so;
// a text without any occurrence is still reported. Replace All never wraps.
TEST_F(Search, WrappingGoesOnFromTheOtherEndAndSaysSo) {
  editor.SetText("ab x ab");
  form.FindDialog1.findText = "ab";
  form.FindDialog1.wrapAround = true;
  Select(5, 2);
  // From the end of 5..7 nothing follows, so the search restarts at 0 and notes the wrap to the
  // start.
  EXPECT_TRUE(form.FindNextMatch(form.FindDialog1));
  EXPECT_EQ(Selection(), std::make_pair(0, 2));
  EXPECT_EQ(folder.platform.statusNotes, std::vector<std::string>{kWrappedToStart});
  // From 0 backward nothing precedes, so the search goes on from the end and finds 5.
  EXPECT_TRUE(form.FindPreviousMatch(form.FindDialog1));
  EXPECT_EQ(Selection(), std::make_pair(5, 2));
  EXPECT_EQ(folder.platform.statusNotes.back(), kWrappedToEnd);
  EXPECT_EQ(folder.platform.beeps, 0);
  Messages({});

  form.FindDialog1.findText = "zz";
  // With no occurrence at all, wrapping does not help: each direction reports not found once.
  EXPECT_FALSE(form.FindNextMatch(form.FindDialog1));
  EXPECT_FALSE(form.FindPreviousMatch(form.FindDialog1));
  Messages({kNotFound, kNotFound});

  // Off: today's end of the search.
  form.FindDialog1.findText = "ab";
  form.FindDialog1.wrapAround = false;
  Select(5, 2);
  EXPECT_FALSE(form.FindNextMatch(form.FindDialog1));
  Messages({kNotFound});

  // Replace All ends at the end, whatever its state says.
  form.ReplaceDialog1.findText = "ab";
  form.ReplaceDialog1.replaceText = "Z";
  form.ReplaceDialog1.wrapAround = true;
  Select(3, 0);
  form.ReplaceDialog1Replace(ReplaceButton::ReplaceAll);
  // From the caret at 3 only the "ab" at 5 is replaced. The one at 0 stays although wrapAround is
  // set.
  EXPECT_EQ(editor.Text(), "ab x Z");
}

TEST_F(Search, ShiftF3SearchesBackwardOnlyWhileTheFindDialogIsOpen) {
  editor.SetText("a a a");
  form.FindDialog1.findText = "a";
  editor.SetSelStart(5);
  // Like F3, the first press only opens the dialog. Later presses step back: 4, then 2.
  form.FindPrevious1Click();
  EXPECT_TRUE(form.FindDialogShown);
  EXPECT_EQ(Selection(), std::make_pair(5, 0));  // opened, no search
  form.FindPrevious1Click();
  EXPECT_EQ(Selection(), std::make_pair(4, 1));
  form.FindPrevious1Click();
  EXPECT_EQ(Selection(), std::make_pair(2, 1));
}

TEST_F(Search, TheReplaceDialogHasNoEffectOnF3) {
  // The replace dialog opens at the same third-of-screen point. F3 then only opens the find
  // dialog, with no search and no message.
  form.Replace1Click();
  EXPECT_EQ(folder.platform.replaceDialogShowings, (std::vector<FakePlatform::Point>{{341, 256}}));
  form.FindDialog1Find();
  EXPECT_EQ(folder.platform.findDialogShowings.size(), 1u);
  Messages({});
}

// --- Replace -----------------------------------------------------------------------------------

TEST_F(Search, ReplaceReplacesTheSelectionWhateverItHoldsThenFindsTheNext) {
  Load("one two one");
  form.ReplaceDialog1.findText = "one";
  form.ReplaceDialog1.replaceText = "1";

  // Nothing selected: no change, only the next occurrence selected.
  form.ReplaceDialog1Replace(ReplaceButton::Replace);
  EXPECT_EQ(editor.Text(), "one two one");
  EXPECT_EQ(Selection(), std::make_pair(0, 3));
  EXPECT_FALSE(form.Modified);

  // The selected "one" is replaced, then the next one at 6 is selected.
  form.ReplaceDialog1Replace(ReplaceButton::Replace);
  EXPECT_EQ(editor.Text(), "1 two one");
  EXPECT_EQ(Selection(), std::make_pair(6, 3));
  EXPECT_TRUE(form.Modified);
  // The caption shows the loaded path followed by the modified marker.
  EXPECT_EQ(form.Caption(), "Pemrin v1.37 " + folder.Path("page.txt") + "(更新)");

  // A selection that is no occurrence is replaced all the same.
  Select(2, 3);
  // "two" at 2..5 is replaced by "1", which shifts the last "one" to 4.
  form.ReplaceDialog1Replace(ReplaceButton::Replace);
  EXPECT_EQ(editor.Text(), "1 1 one");
  EXPECT_EQ(Selection(), std::make_pair(4, 3));

  // The last one: replaced, then nothing further; the caret stays after the new text.
  form.ReplaceDialog1Replace(ReplaceButton::Replace);
  EXPECT_EQ(editor.Text(), "1 1 1");
  EXPECT_EQ(Selection(), std::make_pair(5, 0));
  EXPECT_EQ(folder.platform.beeps, 1);
  Messages({kNotFound});

  // Replacements are no edits the control's undo knows.
  form.Undo1Click();
  EXPECT_EQ(editor.Text(), "1 1 1");
}

// messages lists every message the run posts, in order, including a not-found before the count.
struct ReplaceAllCase {
  const char* what;
  Bytes text;
  int selStart, selLength;
  Bytes find, replace;
  bool matchCase;
  Bytes expected;
  std::vector<std::string> messages;
};

TEST_F(Search, ReplaceAllReplacesEveryOccurrenceBehindTheSelectionAndCountsThem) {
  // The search begins after the selection. A selected occurrence is replaced only when nothing
  // follows it: "a-a-a" with 4..5 selected gives not found, then a count of one. Inserted text is
  // not searched again, so "a" to "aa" in "a-aa" makes three replacements.
  const ReplaceAllCase cases[] = {
      {"from the start",
       "a-b-a-a",
       0,
       0,
       "a",
       "x",
       false,
       "x-b-x-x",
       {"3個の個所を置換しました。"}},
      {"the caret in the middle",
       "a-a-a",
       1,
       0,
       "a",
       "x",
       false,
       "a-x-x",
       {"2個の個所を置換しました。"}},
      {"a selected occurrence with later ones stays",
       "a-a-a",
       0,
       1,
       "a",
       "x",
       false,
       "a-x-x",
       {"2個の個所を置換しました。"}},
      {"a selected occurrence with none later is replaced",
       "a-a-a",
       4,
       1,
       "a",
       "x",
       false,
       "a-a-x",
       {kNotFound, "1個の個所を置換しました。"}},
      {"no occurrence",
       "b-b",
       0,
       0,
       "a",
       "x",
       false,
       "b-b",
       {kNotFound, "0個の個所を置換しました。"}},
      {"a replace text holding the find text",
       "a-aa",
       0,
       0,
       "a",
       "aa",
       false,
       "aa-aaaa",
       {"3個の個所を置換しました。"}},
      {"an empty replace text deletes",
       "<b>x</b>",
       0,
       0,
       "b",
       "",
       false,
       "<>x</>",
       {"2個の個所を置換しました。"}},
      {"case blind", "Ab aB ab", 0, 0, "ab", "-", false, "- - -", {"3個の個所を置換しました。"}},
      {"match case", "Ab aB ab", 0, 0, "ab", "-", true, "Ab aB -", {"1個の個所を置換しました。"}},
      {"never inside a double-byte character",
       "\x83\x41"
       "A\x83\x41",
       0,
       0,
       "A",
       "B",
       true,
       "\x83\x41"
       "B\x83\x41",
       {"1個の個所を置換しました。"}},
      {"double-byte text replaced by longer text",
       "\x82\xA0x\x82\xA0",
       0,
       0,
       "\x82\xA0",
       "<br>",
       false,
       "<br>x<br>",
       {"2個の個所を置換しました。"}},
      {"many on many lines",
       "a\r\na\r\na\r\n",
       0,
       0,
       "a\r\n",
       "",
       false,
       "",
       {"3個の個所を置換しました。"}},
  };
  for (const ReplaceAllCase& c : cases) {
    SCOPED_TRACE(c.what);
    editor.SetText(c.text);
    Select(c.selStart, c.selLength);
    form.ReplaceDialog1.findText = c.find;
    form.ReplaceDialog1.replaceText = c.replace;
    form.ReplaceDialog1.matchCase = c.matchCase;
    form.ReplaceDialog1Replace(ReplaceButton::ReplaceAll);
    EXPECT_EQ(editor.Text(), c.expected);
    Messages(c.messages);
    // Every run must end with the replace-all flag cleared, even one that found nothing.
    EXPECT_FALSE(form.ReplacingAll);
  }
}

TEST_F(Search, ReplaceAllLeavesTheCaretAtTheEndAndTheDocumentModified) {
  Load("x a x a x");
  form.ReplaceDialog1.findText = "a";
  form.ReplaceDialog1.replaceText = "b";
  form.ReplaceDialog1Replace(ReplaceButton::ReplaceAll);
  EXPECT_EQ(editor.Text(), "x b x b x");
  // The caret ends at the end of the nine-byte text, with nothing selected.
  EXPECT_EQ(Selection(), std::make_pair(9, 0));
  EXPECT_TRUE(editor.HasFocus());
  EXPECT_TRUE(editor.Visible());
  EXPECT_TRUE(form.Modified);
  EXPECT_TRUE(form.ItemEnabled(MenuItem::N2));
  EXPECT_EQ(folder.platform.beeps, 0);
  // A later search that finds nothing says so again.
  editor.SetSelStart(0);
  form.FindNextMatch(form.ReplaceDialog1);
  Messages({"2個の個所を置換しました。", kNotFound});
}

// Text the user happened to select is no occurrence: Replace All must not overwrite it when
// nothing else is found, as no undo could bring it back.
TEST_F(Search, ReplaceAllNeverReplacesASelectionThatIsNoOccurrence) {
  // The empty find text is tried as well. Both runs must leave the user's selection 5..9 untouched
  // and report a count of zero.
  for (const Bytes& find : {Bytes("zz"), Bytes("")}) {
    editor.SetText("keep this text");
    Select(5, 4);
    form.ReplaceDialog1.findText = find;
    form.ReplaceDialog1.replaceText = "gone";
    form.ReplaceDialog1Replace(ReplaceButton::ReplaceAll);
    EXPECT_EQ(editor.Text(), "keep this text");
    EXPECT_EQ(Selection(), std::make_pair(5, 4));
    Messages({kNotFound, "0個の個所を置換しました。"});
  }
}

TEST_F(Search, TheDialogsKeepTheirOwnTextsAndOptions) {
  editor.SetText("ab AB");
  form.FindDialog1.SetFindText("AB");
  form.FindDialog1.matchCase = true;
  form.ReplaceDialog1.SetFindText("ab");
  // Both dialogs are opened so that F3 searches with the find dialog and ReplaceDialog1Find
  // searches with the replace dialog.
  form.Find2Click();
  form.Replace1Click();
  form.FindDialog1Find();
  // Case matched, "AB" is found only at 3.
  EXPECT_EQ(Selection(), std::make_pair(3, 2));
  editor.SetSelStart(0);
  form.ReplaceDialog1Find();
  // The replace dialog's own case-blind "ab" matches at 0, unaffected by the find dialog's
  // options.
  EXPECT_EQ(Selection(), std::make_pair(0, 2));
}

}  // namespace
}  // namespace pemrin::testing
