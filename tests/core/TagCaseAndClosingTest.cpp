// Lower-case tags and the closing tag of the element still open offered first. Dictionaries
// are ProgramFolder's small ones (fronttag !-- A B BODY FONT FORM MARQUEE BLINK P; backtag the
// same with '/'); TABLE, TR and TD are in neither.

#include <gtest/gtest.h>

#include "KeyTyping.h"
#include "ProgramFolder.h"
#include "tags/OpenElements.h"

namespace pemrin::testing {
namespace {

TEST(InnermostOpenElement, ReadsBackOverClosedVoidAndCommentedTags) {
  const struct {
    const char* before;
    const char* expected;
  } cases[] = {
      {"", ""},
      {"plain text", ""},
      {"<HTML><BODY>", "BODY"},
      {"<TABLE><TR><TD>x", "TD"},
      {"<DIV><P>a</P>", "DIV"},
      {"<p>a</p>", ""},
      {"<ul><li>a</li><li>b", "li"},
      {"<Div><P>a</p>", "Div"},  // names pair whatever their case
      // An element left open inside a closed one was never closed itself.
      {"<DIV><P>never closed</DIV>", ""},
      {"<BODY><DIV><P>a</DIV>", "BODY"},
      {"<A><BR><HR/><IMG SRC=x><INPUT type=text><META a=b>", "A"},
      {"<B><!-- <I> -->", "B"},
      {"<B><!-- a -- b --><!---->", "B"},
      {"<!DOCTYPE html><HTML>", "HTML"},
      {"<?xml version=\"1.0\"?><HTML>", "HTML"},
      {"<B>1 > 0", "B"},
      {"<B><A title=\"x>y\">z</A>", "B"},  // a '>' inside a quoted value
      {"<B/><br/>", ""},
      {"a -->x<B>", "B"},
      {"<I>a -->", ""},  // the start of a comment before the text begins: nothing is known
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InnermostOpenElement(c.before), c.expected) << c.before;
  }
}

TEST(InnermostOpenElement, GivesUpOnNestingDeeperThanItFollows) {
  std::string deep = "<X>";
  for (int i = 0; i < 100; ++i) deep += "<I>";
  for (int i = 0; i < 100; ++i) deep += "</I>";
  EXPECT_EQ(InnermostOpenElement(deep), "");
  std::string shallow = "<X>";
  for (int i = 0; i < 50; ++i) shallow += "<I>";
  for (int i = 0; i < 50; ++i) shallow += "</I>";
  EXPECT_EQ(InnermostOpenElement(shallow), "X");
}

struct CaseAndClosing {
  const char* what;
  bool lowerCaseTags;
  const char* before;
  const char* keys;
  const char* after;
};

void PrintTo(const CaseAndClosing& c, std::ostream* os) {
  *os << c.what;
}

class TagCaseAndClosing : public ::testing::TestWithParam<CaseAndClosing> {
 protected:
  void SetUp() override { folder.Start(); }
  ProgramFolder folder;
  Keyboard keyboard{folder.form, folder.editor};
};

TEST_P(TagCaseAndClosing, GivesTheText) {
  const CaseAndClosing& c = GetParam();
  folder.form.LowerCaseTags = c.lowerCaseTags;
  PutMarked(folder.editor, c.before);
  keyboard.Type(c.keys);
  EXPECT_EQ(Marked(folder.editor), c.after);
}

const CaseAndClosing kCases[] = {
    // The closing tag of the innermost open element first, listed or not.
    {"unlisted TD", false, "<TABLE><TR><TD>x<|", "/\t", "<TABLE><TR><TD>x<[/TD]"},
    {"and Enter accepts it", false, "<TABLE><TR><TD>x<|", "/\t\r", "<TABLE><TR><TD>x</TD|>"},
    {"listed P, over a closed B", false, "<P><B>x</B>y<|", "/\t", "<P><B>x</B>y<[/P]"},
    {"then the list without it", false, "<P><B>x<|", "/\t\t", "<P><B>x<[/A]"},
    {"a lower-case page, upper-case tags", false, "<ul><li>a<|", "/\t", "<ul><li>a<[/LI]"},
    {"only when it begins with what was typed", false, "<B>x<|", "/f\t", "<B>x<[/FONT]"},
    {"typed part of it", false, "<FONT>x<|", "/fo\t", "<FONT>x<[/FONT]"},
    {"nothing open: the list as before", false, "x<|", "/\t", "x<[/A]"},
    {"opening tags as before", false, "<TABLE><|", "b\t", "<TABLE><[B]"},
    // Lower-case tags: '>' and completion write lower case; matching stays case-blind.
    {"> lower-cases", true, "<FONT color=RED|", ">", "<font color=RED>|"},
    {"> on a short tag", true, "<B|", ">", "<b>|"},
    {"Tab and Enter", true, "<fo|", "\t\r", "<font|>"},
    {"Tab on an upper-case prefix", true, "<FO|", "\t", "<[font]"},
    {"Esc steps back in lower case", true, "<fo|", "\t\t\x1b", "<[font]"},
    {"closing tag first, lower case", true, "<TABLE><TD>x<|", "/\t", "<TABLE><TD>x<[/td]"},
    {"off: upper case as always", false, "<fo|", "\t\r", "<FONT|>"},
};
INSTANTIATE_TEST_SUITE_P(Typing, TagCaseAndClosing, ::testing::ValuesIn(kCases));

// An element opened further back than the look-back is not offered: a key's cost stays the
// same however long the document.
TEST(ClosingTagFirst, LooksBackOnlySoFar) {
  ProgramFolder folder;
  folder.Start();
  Keyboard keyboard{folder.form, folder.editor};
  const std::string far = std::string(kOpenElementLookBack + 10, 'x');
  PutMarked(folder.editor, "<TD>" + far + "<|");
  keyboard.Type("/\t");
  EXPECT_EQ(folder.editor.SelText(), "/A");
  PutMarked(folder.editor, "<TD>" + std::string(kOpenElementLookBack - 100, 'x') + "<|");
  keyboard.Type("/\t");
  EXPECT_EQ(folder.editor.SelText(), "/TD");
}

}  // namespace
}  // namespace pemrin::testing
