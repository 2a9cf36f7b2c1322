#pragma once
// One line of the document as the view draws it: its text decoded, each unit's byte column,
// its rows, and the layouts that draw it in its colours.
//
// A line up to kLongLine bytes is one QTextLayout, wrapped into rows when the view wraps. A
// longer line is drawn in pieces placed by the widths of their characters, so that only the
// pieces on screen are ever shaped: without wrapping it is one row of pieces of up to
// kPieceUnits units (a tab only ever ends a piece, so that the pieces after it start on a tab
// stop), with wrapping each row is a piece. Typing in a line of a megabyte costs the piece it
// is in, not the line.

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QTextLayout>
#include <functional>
#include <memory>
#include <vector>

#include "editor/ColorRuns.h"
#include "editor/Document.h"

class QPainter;

namespace pemrin::qt {

// How the view draws lines.
struct ViewStyle {
  QFont font;
  qreal tabWidth = 64;  // the distance between tab stops
  qreal wrapWidth = 0;  // rows wrap at this width; 0: lines never wrap
  int rowHeight = 16;
  qreal ascent = 12;
  std::function<QColor(TColor)> color;  // what a colour of the document is drawn in
};

// Widths of single characters of a font, found once each.
class CharWidths {
 public:
  explicit CharWidths(const QFont& font);
  // The width of the character that starts at text[i]; *units: how many units it takes (a
  // surrogate pair 2, a character with its variation selector 2).
  qreal At(QStringView text, qsizetype i, int* units);

 private:
  QFontMetricsF metrics_;
  std::vector<float> bmp_;  // by UTF-16 unit; negative: not found yet
};

// The input method's text being composed, shown at the caret.
struct Preedit {
  int column = 0;  // the caret's byte column on its line
  QString text;
  int cursor = 0;  // the input method's cursor in text
};

class LineView {
 public:
  static constexpr int kLongLine = 4096;
  static constexpr int kPieceUnits = 256;

  LineView(const Document& doc, int line, const ViewStyle& style, CharWidths& widths,
           const Preedit* preedit = nullptr);
  ~LineView();

  // Takes an edit inside the line (no line break added or removed) without decoding and
  // measuring the whole line again; false when the line must be made anew instead.
  bool Patch(const Document& doc, const TextChange& change, CharWidths& widths);

  int Rows() const { return rows_; }
  // The widest row.
  qreal Width() const { return width_; }
  // Bytes of the line's text (without its line break).
  int Columns() const { return byteOfUnit_.back(); }

  // The row a byte column is on. A column where a wrapped row ends is also where the next
  // begins: atRowEnd takes the row it ends.
  int RowOf(int column, bool atRowEnd = false) const;
  // The x of a column on its row.
  qreal X(int column, bool atRowEnd = false) const;
  // The x of a unit of the text (a place inside the input method's text).
  qreal XOfUnit(int unit, int row) const;
  int UnitOfColumn(int column) const;
  // The column nearest to x on a row.
  int ColumnAt(int row, qreal x) const;
  // The byte columns where rows start, 0 first.
  std::vector<int> RowStarts() const;
  int RowEnd(int row) const;

  // Draws a row with its top left corner at origin, what lies between left and right of the
  // painter's x; the columns [selFrom, selTo) as selected.
  void Draw(QPainter& painter, int row, QPointF origin, qreal left, qreal right, int selFrom,
            int selTo, const QPalette& palette, const Document& doc, int lineStart) const;

 private:
  struct Piece {
    int unit = 0, units = 0;  // of text_
    int row = 0;
    qreal x = 0, width = 0;
    mutable std::unique_ptr<QTextLayout> layout;  // made when first drawn or asked
    mutable bool colored = false;                 // the layout has the piece's colours
  };

  void Decode(const Document& doc, int line, const Preedit* preedit);
  void LayOutWhole();
  // Cuts the text into pieces (rows when wrapping) anew from piece `from` on.
  void CutPieces(CharWidths& widths, std::size_t from);
  void CutRows(CharWidths& widths, std::size_t from);
  // The piece's layout; with the document, one that draws the piece's colours.
  QTextLayout& LayoutOf(const Piece& piece, const Document* doc = nullptr, int lineStart = 0) const;
  // Formats of the `count` units from `first` in the given colours (of those units), and the
  // composed text's underline; counted from `first`.
  QList<QTextLayout::FormatRange> Formats(const ColorRuns& colors, int first, int count) const;
  int PieceAt(int row, qreal x) const;
  template <class T>
  int LastPieceFrom(T Piece::*field, T value) const;
  int PieceOfUnit(int unit, int row) const;
  int ColumnOfUnit(int unit) const { return byteOfUnit_[unit]; }
  // Rows of the whole-line layout (a line that is not long).
  bool Whole() const { return pieces_.size() == 1 && pieces_[0].units == text_.size(); }

  const ViewStyle& style_;
  QString text_;
  std::vector<int> byteOfUnit_;  // one more than text_ has units
  ColorRuns colors_;             // by unit; empty for a long line
  int preeditUnit_ = -1, preeditLength_ = 0;
  bool long_ = false;
  std::vector<Piece> pieces_;
  int rows_ = 1;
  qreal width_ = 0;
};

}  // namespace pemrin::qt
