/*
 * Registers with QFont, once per process, a substitution from each Windows Japanese font name to
 * the IPA font of the same spacing. Each name is registered in both its full-width Japanese and
 * its ASCII spelling.
 */
#include "JapaneseFonts.h"

#include <QFont>
#include <QString>

namespace pemrin::qt {

void SubstituteJapaneseFonts() {
  // The static's initializer runs exactly once, even across threads.
  static const bool done = [] {
    static const char* const kNames[][2] = {
        {"ＭＳ ゴシック", "IPAGothic"}, {"ＭＳ Ｐゴシック", "IPAPGothic"},
        {"ＭＳ 明朝", "IPAMincho"},     {"ＭＳ Ｐ明朝", "IPAPMincho"},
        {"MS Gothic", "IPAGothic"},     {"MS PGothic", "IPAPGothic"},
        {"MS Mincho", "IPAMincho"},     {"MS PMincho", "IPAPMincho"},
    };
    for (const auto& [windows, ipa] : kNames)
      QFont::insertSubstitution(QString::fromUtf8(windows), QString::fromUtf8(ipa));
    return true;
  }();
  (void)done;
}

}  // namespace pemrin::qt
