#include "Application.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "JapaneseFonts.h"
#include "Logo.h"
#include "app/Types.h"

namespace pemrin::qt {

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
