#pragma once
// The application object: made with Qt's own formats in Japanese, then set up with the title,
// icon, Japanese translations of Qt's texts, and the fonts that stand in for the program's
// default Japanese fonts.

#include <QApplication>
#include <memory>

namespace pemrin::qt {

// Makes the application object. Qt's standard dialogs format dates, sizes and units by the
// system locale, which Qt reads from the environment once, as the object is made: it is made
// reading Japanese, whatever LANG says. The environment and the C library's locale stay the
// user's own (for input methods and for the programs this one starts).
std::unique_ptr<QApplication> MakeApplication(int& argc, char** argv);

void SetUpApplication(QApplication& app);

// While it lives, the locale variables say Japanese to Qt: LC_ALL is ja_JP.UTF-8 and LANGUAGE
// (which Qt would prefer to it) is unset. Its end puts back what was there.
class JapaneseLocaleEnvironment {
 public:
  JapaneseLocaleEnvironment();
  ~JapaneseLocaleEnvironment();
  JapaneseLocaleEnvironment(const JapaneseLocaleEnvironment&) = delete;
  JapaneseLocaleEnvironment& operator=(const JapaneseLocaleEnvironment&) = delete;

 private:
  struct Saved {
    const char* name;
    bool set;
    QByteArray value;
  };
  Saved saved_[2];
};

}  // namespace pemrin::qt
