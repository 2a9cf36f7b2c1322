// The program entry: the command line's information options, the application object, the main
// window, the message loop.

#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "Application.h"
#include "ErrorBox.h"
#include "PathText.h"
#include "QtMainWindow.h"
#include "SessionEnd.h"
#include "app/Types.h"

namespace {

constexpr const char* kUsage =
    "使い方: pemrin [ファイル]\n"
    "  ファイル    開く文書 (.html .htm .shtml .txt)\n"
    "  --help      この説明を表示して終了する\n"
    "  --version   バージョンを表示して終了する\n";

// `pemrin --help` and `pemrin --version` answer on standard output and end, before any window
// or display is needed: the exit code. Any other first argument is the document to open.
std::optional<int> AnswerInformationOption(int argc, char** argv) {
  if (argc < 2) return std::nullopt;
  if (std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUsage, stdout);
  } else if (std::strcmp(argv[1], "--version") == 0) {
    std::printf("%s\n", pemrin::kAppTitle);
  } else {
    return std::nullopt;
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (const std::optional<int> answered = AnswerInformationOption(argc, argv)) return *answered;
  const std::unique_ptr<QApplication> app = pemrin::qt::MakeApplication(argc, argv);
  try {
    pemrin::qt::SetUpApplication(*app);
    // The arguments as the bytes the system gave (Qt has taken out its own options): a file
    // name that is not UTF-8 must name that very file, which decoded text would not.
    std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    pemrin::qt::QtMainWindow window(std::move(arguments));
    const pemrin::qt::SessionEnd sessionEnd(*app, window);
    window.Start();
    // The start-up benchmark's probe: say when the window is on screen.
    if (qEnvironmentVariableIsSet("PEMRIN_REPORT_SHOWN")) {
      QTimer::singleShot(0, [] {
        std::fputs("shown\n", stdout);
        std::fflush(stdout);
      });
    }
    app->exec();
  } catch (const pemrin::PemrinError& error) {
    pemrin::qt::ShowErrorBox(nullptr, pemrin::qt::ShownText(error.what()));
  }
  return 0;
}
