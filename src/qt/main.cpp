// The program entry: the command line's information options, the application object, the main
// window, the message loop.

#include <QTimer>
#include <cstdio>
#include <cstring>
#include <optional>

#include "Application.h"
#include "ErrorBox.h"
#include "QtMainWindow.h"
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
    QStringList arguments = app->arguments();
    arguments.removeFirst();
    pemrin::qt::QtMainWindow window(arguments);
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
    pemrin::qt::ShowErrorBox(nullptr, QString::fromUtf8(error.what()));
  }
  return 0;
}
