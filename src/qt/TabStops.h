#pragma once
// Where tabs stop, on the screen and on paper alike: every eight half-width columns of the
// editor's font, so that a tab ends on the grid of the characters and a tab-indented page
// prints as it looks.

#include <QFont>

class QPaintDevice;

namespace pemrin::qt {

// The distance between tab stops for text in `font`, in the pixels of `device` (the screen's
// when none is given).
qreal TabStopDistance(const QFont& font, const QPaintDevice* device = nullptr);

}  // namespace pemrin::qt
