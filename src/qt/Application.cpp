#include "Application.h"

#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <clocale>

#include "JapaneseFonts.h"
#include "Logo.h"

namespace pemrin::qt {

JapaneseLocaleEnvironment::JapaneseLocaleEnvironment()
    : saved_{{"LC_ALL", qEnvironmentVariableIsSet("LC_ALL"), qgetenv("LC_ALL")},
             {"LANGUAGE", qEnvironmentVariableIsSet("LANGUAGE"), qgetenv("LANGUAGE")}} {
  qputenv("LC_ALL", "ja_JP.UTF-8");
  qunsetenv("LANGUAGE");
}

JapaneseLocaleEnvironment::~JapaneseLocaleEnvironment() {
  for (const Saved& variable : saved_) {
    if (variable.set) {
      qputenv(variable.name, variable.value);
    } else {
      qunsetenv(variable.name);
    }
  }
}

std::unique_ptr<QApplication> MakeApplication(int& argc, char** argv) {
  std::unique_ptr<QApplication> app;
  {
    const JapaneseLocaleEnvironment japanese;
    app = std::make_unique<QApplication>(argc, argv);
    QLocale::system();  // read now, while the environment says Japanese
  }
  // Making the application set the C library's locale from the Japanese environment, which a
  // system may not have: back to the user's.
  std::setlocale(LC_ALL, "");
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  return app;
}

void SetUpApplication(QApplication& app) {
  app.setApplicationName("Pemrin");
  app.setApplicationDisplayName(QString());
  app.setWindowIcon(ProgramIcon());

  // Qt's standard buttons and dialogs speak Japanese like the rest of the program.
  auto* translator = new QTranslator(&app);
  if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), "qtbase", "_",
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    app.installTranslator(translator);
  }

  SubstituteJapaneseFonts();
  app.setFont(QFont(QString::fromUtf8("ＭＳ Ｐゴシック"), 9));
}

}  // namespace pemrin::qt
