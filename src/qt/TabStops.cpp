#include "TabStops.h"

#include <QFontMetricsF>

namespace pemrin::qt {

namespace {

constexpr int kColumnsPerTab = 8;

}  // namespace

qreal TabStopDistance(const QFont& font, const QPaintDevice* device) {
  // A space is half a column wide in the fonts the editor uses (a full-width character is two).
  const QFontMetricsF metrics = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
  return kColumnsPerTab * metrics.horizontalAdvance(QLatin1Char(' '));
}

}  // namespace pemrin::qt
