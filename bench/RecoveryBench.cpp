// The recovery file of unsaved text, in the real main window shown at 1000 x 700.
//
// autosave_10mb_ms       how long the user-interface thread is held by one recovery write of a
//                        10 MB document (the recovery timer running out): the copy of the
//                        text it takes, then the hand-over to the writing thread; the median
//                        of 21 rounds, each after the last write has finished
// autosave_10mb_text_ms  the part of that spent in the editor's Text(), measured alone

#include <algorithm>
#include <vector>

#include "Bench.h"
#include "BenchProgram.h"

namespace pemrin::bench {
namespace {

constexpr int kRounds = 21;

double Median(std::vector<double> rounds) {
  std::nth_element(rounds.begin(), rounds.begin() + rounds.size() / 2, rounds.end());
  return rounds[rounds.size() / 2];
}

// A 10 MB document with unsaved changes, its recovery files in a folder of the benchmark's own.
struct ModifiedDocument {
  ModifiedDocument() {
    qputenv("XDG_STATE_HOME", program.Path("state").toUtf8());
    program.Editor().SetText(HtmlDocument(10 << 20, 3));
    program.Editor().ReplaceSelectionAsUser("x");
    BenchProgram::Settle();
  }
  BenchProgram program;
};

PEMRIN_BENCH_FIGURE("autosave_10mb_ms", "ms") {
  ModifiedDocument document;
  TForm1& form = document.program.Form();
  if (!form.Modified) return -1;
  std::vector<double> rounds;
  for (int round = 0; round < kRounds; ++round) {
    const double start = NowMs();
    form.RecoveryTimer();
    rounds.push_back(NowMs() - start);
    form.EndOfSession();  // waits for the write, not timed
  }
  return Median(rounds);
}

PEMRIN_BENCH_FIGURE("autosave_10mb_text_ms", "ms") {
  ModifiedDocument document;
  std::vector<double> rounds;
  for (int round = 0; round < kRounds; ++round) {
    const double start = NowMs();
    const Bytes text = document.program.Editor().Text();
    rounds.push_back(NowMs() - start);
    if (text.size() < (10 << 20)) return -1;
  }
  return Median(rounds);
}

}  // namespace
}  // namespace pemrin::bench
