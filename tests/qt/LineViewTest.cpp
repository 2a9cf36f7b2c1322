// A line as the view draws it. A long line takes the edits made inside it without being made
// anew; after any series of them it must be the line that making it anew gives: the same
// columns, rows, places and colours.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <random>
#include <vector>

#include "editor/Document.h"
#include "qt/TColorQColor.h"
#include "qt/richedit/LineView.h"

namespace pemrin::qt {
namespace {

class Changes : public DocumentObserver {
 public:
  void TextReplaced(const TextChange& change) override { last = change; }
  void ColorsChanged(int, int) override {}
  void TextReset() override {}
  TextChange last{};
};

// Pieces of a long line: ASCII, tabs, Japanese, a code with a variation selector (0xED40), a
// lone lead byte, a tag.
const std::vector<Bytes> kPieces = {"a",        "WW",   "\t",  "\x82\xA0", "\x93\xFA",
                                    "\xED\x40", "\x81", "<b>", " ",        "\x83\x41"};

// The row a column is on, drawn around it.
QImage Drawn(const LineView& view, int column, const Document& doc) {
  QImage image(400, 20, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  const int row = view.RowOf(column);
  const qreal x = 200 - view.X(column);
  view.Draw(painter, row, QPointF(x, 0), 0, 400, column, column + 3, QPalette(), doc,
            doc.LineStart(1));
  return image;
}

void ExpectSame(const LineView& patched, const LineView& fresh, const Document& doc,
                std::mt19937& rng, const std::string& step) {
  ASSERT_EQ(patched.Columns(), fresh.Columns()) << step;
  ASSERT_EQ(patched.Rows(), fresh.Rows()) << step;
  ASSERT_EQ(patched.RowStarts(), fresh.RowStarts()) << step;
  EXPECT_NEAR(patched.Width(), fresh.Width(), 0.01) << step;
  for (int k = 0; k < 20; ++k) {
    const int column = static_cast<int>(rng() % (fresh.Columns() + 1));
    ASSERT_NEAR(patched.X(column), fresh.X(column), 0.01) << step << " column " << column;
    const int row = static_cast<int>(rng() % fresh.Rows());
    const qreal x = static_cast<qreal>(rng() % 200000) / 10;
    ASSERT_EQ(patched.ColumnAt(row, x), fresh.ColumnAt(row, x)) << step << " x " << x;
  }
  const int column = static_cast<int>(rng() % (fresh.Columns() + 1));
  ASSERT_TRUE(Drawn(patched, column, doc) == Drawn(fresh, column, doc))
      << step << " drawn at " << column;
}

TEST(LineView, ALongLineEditedInPlaceIsTheLineMadeAnew) {
  for (const qreal wrap : {0.0, 700.0}) {
    std::mt19937 rng(wrap > 0 ? 3 : 4);
    Document doc;
    Bytes line;
    while (line.size() < 6000) line += kPieces[rng() % kPieces.size()];
    doc.SetText("first\r\n" + line + "\r\nlast");
    doc.ColorTags(RgbToTColor(0, 0, 255), RgbToTColor(255, 0, 0));
    Changes changes;
    doc.AddObserver(&changes);
    ViewStyle style;
    style.font = QFont(QStringLiteral("IPAGothic"));
    style.font.setPixelSize(13);
    style.tabWidth = 56;
    style.wrapWidth = wrap;
    style.color = [](TColor c) { return QColorFromTColor(c == kTextColor ? 0 : c); };
    CharWidths widths(style.font);
    LineView patched(doc, 1, style, widths);
    for (int step = 0; step < 200; ++step) {
      const int start = doc.LineStart(1), end = doc.LineEnd(1);
      const int at = doc.CharStart(start + static_cast<int>(rng() % (end - start + 1)));
      int to = at;
      for (int n = static_cast<int>(rng() % 3); n > 0 && to < end; --n) to = doc.NextChar(to);
      const Bytes inserted = rng() % 3 == 0 ? Bytes() : kPieces[rng() % kPieces.size()];
      doc.Replace(at, to - at, inserted, rng() % 2 ? RgbToTColor(0, 128, 0) : kTextColor,
                  EditKind::Typing);
      ASSERT_TRUE(patched.Patch(doc, changes.last, widths)) << step;
      const LineView fresh(doc, 1, style, widths);
      ExpectSame(patched, fresh, doc, rng,
                 "wrap " + std::to_string(wrap) + " step " + std::to_string(step));
      if (::testing::Test::HasFatalFailure()) return;
    }
    doc.RemoveObserver(&changes);
  }
}

}  // namespace
}  // namespace pemrin::qt
