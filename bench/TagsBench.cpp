// The tag assistance on the Qt editor in the shown main window.
//
// color_all_1mb_ms   ColorAllTags over 1 MB with about 52,000 tags, with the layout once the
//                    editor is shown again
// color_all_scaling  the same at 1 MB over 256 KB (linear growth gives 4)
// color_all_unclosed_1mb_ms
//                    ColorAllTags over 1 MB of lines that each hold a '<' and no '>' anywhere
// key_tab_1mb_us, key_gt_1mb_us, key_enter_1mb_us
//                    the key handlers' own cost at the end of 1 MB: a new Tab completion, a '>'
//                    closing a tag, an Enter repeating the line's tabs
// key_close_tab_1mb_us
//                    a Tab after "</" at the end of 1 MB: the closing tag of the element still
//                    open is looked for in the 4 KB before it
// key_size_ratio     the largest of the four at 1 MB over the same at 1 KB

#include <algorithm>
#include <functional>
#include <vector>

#include "Bench.h"
#include "BenchProgram.h"

namespace pemrin::bench {
namespace {

double ColorAllMs(const Bytes& text) {
  BenchProgram program;
  program.Editor().SetText(text);
  program.Settle();
  TForm1& form = program.Form();
  const double start = NowMs();
  form.Run([&] { form.ColorAllTags(); });
  program.Settle();
  return NowMs() - start;
}

// Microseconds of one key handler call at the end of a document of `bytes`, the median of many
// rounds (a round now and then meets the allocator or the event loop's housekeeping, and a mean
// would carry it); `prepare` types what the key works on (not timed), `press` calls the
// handlers.
double KeyMicroseconds(std::size_t bytes, const Bytes& prepared,
                       const std::function<void(TForm1&)>& press) {
  BenchProgram program;
  program.Editor().SetText(HtmlDocument(bytes, 3) + "\t");
  program.Editor().SetSelStart(-1);
  program.Editor().ScrollCaret();
  program.Settle();
  TForm1& form = program.Form();
  constexpr int kRounds = 201;
  std::vector<double> rounds;
  for (int round = 0; round < kRounds; ++round) {
    program.Editor().SetSelStart(-1);
    program.Editor().ReplaceSelectionAsUser("\r\n\t" + prepared);
    const double start = NowMs();
    press(form);
    rounds.push_back(NowMs() - start);
    program.Settle();
    // Leave no completion running for the next round.
    int shift = VK_SHIFT;
    form.RichEdit1KeyDown(shift, {true, false, false});
  }
  std::nth_element(rounds.begin(), rounds.begin() + kRounds / 2, rounds.end());
  return rounds[kRounds / 2] * 1000.0;
}

void PressTab(TForm1& form) {
  int key = VK_TAB;
  form.RichEdit1KeyDown(key, {});
  char character = 9;
  form.RichEdit1KeyPress(character);
}

void PressGreaterThan(TForm1& form) {
  int key = 0xBE;
  form.RichEdit1KeyDown(key, {true, false, false});
  char character = '>';
  form.RichEdit1KeyPress(character);
}

void PressEnter(TForm1& form) {
  int key = VK_RETURN;
  form.RichEdit1KeyDown(key, {});
  char character = 13;
  form.RichEdit1KeyPress(character);
}

double KeyTab(std::size_t bytes) {
  return KeyMicroseconds(bytes, "<fo", PressTab);
}
double KeyGreaterThan(std::size_t bytes) {
  return KeyMicroseconds(bytes, "<font color=red", PressGreaterThan);
}
double KeyEnter(std::size_t bytes) {
  return KeyMicroseconds(bytes, "text\ttext", PressEnter);
}
double KeyClosingTab(std::size_t bytes) {
  return KeyMicroseconds(bytes, "<TD>x</", PressTab);
}

constexpr std::size_t kOneMb = 1 << 20;

}  // namespace

PEMRIN_BENCH_FIGURE("color_all_1mb_ms", "ms") {
  return ColorAllMs(HtmlDocument(kOneMb, 3));
}

PEMRIN_BENCH_FIGURE("color_all_scaling", "x") {
  const double small = ColorAllMs(HtmlDocument(kOneMb / 4, 3));
  const double large = ColorAllMs(HtmlDocument(kOneMb, 3));
  return large / small;
}

PEMRIN_BENCH_FIGURE("color_all_unclosed_1mb_ms", "ms") {
  Bytes text;
  while (text.size() < kOneMb) text += "<P class=\"x\" \x93\xfa\x96\x7b text\r\n";
  return ColorAllMs(text);
}

PEMRIN_BENCH_FIGURE("key_tab_1mb_us", "us") {
  return KeyTab(kOneMb);
}
PEMRIN_BENCH_FIGURE("key_gt_1mb_us", "us") {
  return KeyGreaterThan(kOneMb);
}
PEMRIN_BENCH_FIGURE("key_enter_1mb_us", "us") {
  return KeyEnter(kOneMb);
}

PEMRIN_BENCH_FIGURE("key_close_tab_1mb_us", "us") {
  return KeyClosingTab(kOneMb);
}

PEMRIN_BENCH_FIGURE("key_size_ratio", "x") {
  const double large[] = {KeyTab(kOneMb), KeyGreaterThan(kOneMb), KeyEnter(kOneMb),
                          KeyClosingTab(kOneMb)};
  const double small[] = {KeyTab(1024), KeyGreaterThan(1024), KeyEnter(1024),
                          KeyClosingTab(1024)};
  const std::size_t worst = std::max_element(large, large + 4) - large;
  return large[worst] / small[worst];
}

}  // namespace pemrin::bench
