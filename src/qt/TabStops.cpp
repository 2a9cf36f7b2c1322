#include "TabStops.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPlainTextEdit>

namespace pemrin::qt {

namespace {

constexpr int kColumnsPerTab = 8;

// Sets the tab stops when the editor's font has changed, before the editor lays its text out
// again in the new font.
class TabStopKeeper : public QObject {
 public:
  explicit TabStopKeeper(QPlainTextEdit& editor) : QObject(&editor), editor_(editor) { Apply(); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &editor_ && event->type() == QEvent::FontChange) Apply();
    return false;
  }

 private:
  void Apply() {
    const qreal distance = TabStopDistance(editor_.font());
    if (editor_.tabStopDistance() != distance) editor_.setTabStopDistance(distance);
  }

  QPlainTextEdit& editor_;
};

}  // namespace

qreal TabStopDistance(const QFont& font, const QPaintDevice* device) {
  // A space is half a column wide in the fonts the editor uses (a full-width character is two).
  const QFontMetricsF metrics = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
  return kColumnsPerTab * metrics.horizontalAdvance(QLatin1Char(' '));
}

void KeepTabStopsOnGrid(QPlainTextEdit& editor) {
  editor.installEventFilter(new TabStopKeeper(editor));
}

}  // namespace pemrin::qt
