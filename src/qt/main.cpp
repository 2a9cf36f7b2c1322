// The program entry: the application object, the main window, the message loop.

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Application.h"
#include "ErrorBox.h"
#include "PathText.h"
#include "QtMainWindow.h"
#include "SessionEnd.h"
#include "app/Types.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  try {
    pemrin::qt::SetUpApplication(app);
    // The arguments as the bytes the system gave (Qt has taken out its own options): a file
    // name that is not UTF-8 must name that very file, which decoded text would not.
    std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    pemrin::qt::QtMainWindow window(std::move(arguments));
    const pemrin::qt::SessionEnd sessionEnd(app, window);
    window.Start();
    // The start-up benchmark's probe: say when the window is on screen.
    if (qEnvironmentVariableIsSet("PEMRIN_REPORT_SHOWN")) {
      QTimer::singleShot(0, [] {
        std::fputs("shown\n", stdout);
        std::fflush(stdout);
      });
    }
    app.exec();
  } catch (const pemrin::PemrinError& error) {
    pemrin::qt::ShowErrorBox(nullptr, pemrin::qt::ShownText(error.what()));
  }
  return 0;
}
