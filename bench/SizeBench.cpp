// Large documents in the real main window, shown at 1000 x 700 on the offscreen platform.
//
// load_10mb_ms              opening a 10 MB Shift_JIS HTML file (about 520,000 tags) the way a
//                           dropped file is opened: read, converted, every tag coloured, status
//                           bar, caption; until the window has laid out and painted it
// peak_rss_10mb_mb          peak RSS of the process that did that (a child process of its own,
//                           so that other figures do not count)
// load_100mb_ms, peak_rss_100mb_mb
//                           the same for 100 MB of the same lines
// key_1mb_single_line_ms    one typed character (a key press through the editor's own key
//                           handling) at the end of a 1 MB document on one line, with the layout
//                           and painting that follow, averaged

#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "Bench.h"
#include "BenchProgram.h"

namespace pemrin::bench {
namespace {

constexpr const char* kChildVariable = "PEMRIN_SIZE_BENCH_CHILD";

// The child's work: opens a file of `megabytes` in the main window; prints "milliseconds
// peak-MB".
void ChildOpen(std::size_t megabytes) {
  static int argc = 1;
  static char name[] = "pemrin-bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  BenchProgram program;
  const std::string path = program.Path("big.html").toStdString();
  {
    std::ofstream file(path, std::ios::binary);
    file << HtmlDocument(megabytes << 20, 3);
  }
  TForm1& form = program.Form();
  const double start = NowMs();
  form.Run([&] { form.DropFiles({path}); });
  BenchProgram::Settle();
  const double ms = NowMs() - start;
  const bool opened =
      form.FilePath == path &&
      program.Editor().TextLength() >= static_cast<long long>(megabytes << 20);
  std::printf("%.3f %.3f\n", opened ? ms : -1.0, PeakRssMb());
  std::fflush(stdout);
}

// A child started with kChildVariable set does its work before main() and ends.
const bool kIsChild = [] {
  const char* megabytes = std::getenv(kChildVariable);
  if (!megabytes) return false;
  ChildOpen(std::strtoull(megabytes, nullptr, 10));
  std::_Exit(0);
  return true;
}();

// The child's two figures for a size, measured once for both.
std::pair<double, double> OpenInChild(std::size_t megabytes) {
  static std::map<std::size_t, std::pair<double, double>> figures;
  if (figures.count(megabytes)) return figures[megabytes];
  char self[4096] = {};
  double ms = -1, mb = -1;
  if (readlink("/proc/self/exe", self, sizeof self - 1) > 0) {
    setenv(kChildVariable, std::to_string(megabytes).c_str(), 1);
    FILE* child = popen(("exec '" + std::string(self) + "'").c_str(), "r");
    unsetenv(kChildVariable);
    if (child) {
      if (std::fscanf(child, "%lf %lf", &ms, &mb) != 2) ms = mb = -1;
      pclose(child);
    }
  }
  figures[megabytes] = {ms, mb};
  return figures[megabytes];
}

PEMRIN_BENCH_FIGURE("load_10mb_ms", "ms") {
  return OpenInChild(10).first;
}

PEMRIN_BENCH_FIGURE("peak_rss_10mb_mb", "MB") {
  return OpenInChild(10).second;
}

PEMRIN_BENCH_FIGURE("load_100mb_ms", "ms") {
  return OpenInChild(100).first;
}

PEMRIN_BENCH_FIGURE("peak_rss_100mb_mb", "MB") {
  return OpenInChild(100).second;
}

PEMRIN_BENCH_FIGURE("key_1mb_single_line_ms", "ms") {
  BenchProgram program;
  // Minified HTML: 1 MB of tags and text with no line break.
  Bytes line;
  while (line.size() < (1 << 20)) line += "<div class=\"a\"><b>\x93\xfa\x96\x7b</b>text</div>";
  qt::QtEditorControl& editor = program.Editor();
  editor.SetText(line);
  editor.SetSelStart(-1);
  editor.ScrollCaret();
  BenchProgram::Settle();
  const int keys = 50;
  const double start = NowMs();
  for (int i = 0; i < keys; ++i) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(&program.Widget(), &press);
    QApplication::sendEvent(&program.Widget(), &release);
    BenchProgram::Settle();
  }
  const double ms = (NowMs() - start) / keys;
  if (editor.TextLength() != static_cast<int>(line.size()) + keys) return -1;  // keys lost
  return ms;
}

}  // namespace
}  // namespace pemrin::bench
