/*
 * Turns one document line into drawable text and answers where its columns, units, rows and x
 * positions lie. Decode converts the line's bytes into UTF-16 text plus a byte offset for every
 * unit, and splices in any composing text. The constructor then either lays a short line out as
 * one QTextLayout or cuts a long one into pieces measured with CharWidths. Patch re-cuts a long
 * line only from the edited piece onward. Queries and Draw go through pieces_ and byteOfUnit_, and
 * LayoutOf shapes and colours a piece's layout lazily, caching it in the piece's mutable fields.
 */
#include "qt/richedit/LineView.h"

#include <QPainter>
#include <QPalette>
#include <QTextOption>
#include <algorithm>
#include <cmath>

#include "qt/Cp932Codec.h"
#include "qt/richedit/ShownText.h"

namespace pemrin::qt {

namespace {

// Wider than any line a layout that does not wrap is given.
constexpr qreal kNoWrapWidth = 1e7;

// A small epsilon makes an x already on a stop move to the next one. With tab 64, x 10 gives 64
// and x 64 gives 128.
qreal NextTabStop(qreal x, qreal tab) {
  return (std::floor(x / tab + 1e-6) + 1) * tab;
}

// The document's bytes [from, to) as shown: the text and the byte offset of each unit (and of
// the end).
struct Shown {
  QString text;
  // It has one entry more than text has units, and the last entry is the range's byte count.
  std::vector<int> offsets;
};

Shown ShowBytes(const Document& doc, int from, int to) {
  Shown shown;
  shown.text = ShownRange(doc, from, to);
  const int n = static_cast<int>(shown.text.size());
  shown.offsets.resize(static_cast<std::size_t>(n) + 1);
  shown.offsets[0] = 0;
  const char16_t* units = reinterpret_cast<const char16_t*>(shown.text.constData());
  // A unit whose width is 0 gets the same offset as the unit after it, so it takes no bytes of its
  // own.
  for (int u = 0; u < n; ++u) shown.offsets[u + 1] = shown.offsets[u] + Cp932Width(units[u]);
  return shown;
}

// The colours of units [first, first + count) of text whose byte offsets are `offsets`, from
// the runs of their bytes; a variation selector takes its character's.
ColorRuns UnitColors(const ColorRuns& bytes, QStringView text, const std::vector<int>& offsets,
                     int first, int count) {
  ColorRuns colors;
  const int end = first + count;
  // The runs are counted from the byte of unit `first`, not from the line's start.
  int u = first, runEnd = offsets[first];
  // Each run claims the units that start before its end. With offsets 0,2,3,5 and runs of 2 and 3
  // bytes, the first run takes unit 0 and the second takes units 1 and 2.
  for (const ColorRun& run : bytes) {
    runEnd += run.length;
    const int start = u;
    while (u < end && offsets[u] < runEnd) ++u;
    while (u < end && u > start && Cp932Width(text[u].unicode()) == 0) ++u;
    // A zero-width unit right after a claimed one is pulled into the same run, but only if that
    // run already claimed a unit.
    AppendRun(colors, u - start, run.color);
  }
  // Units that no run reaches get kTextColor.
  AppendRun(colors, end - u, kTextColor);
  return colors;
}

}  // namespace

// --- Character widths ----------------------------------------------------------------------------

CharWidths::CharWidths(const QFont& font) : metrics_(font), bmp_(0x10000, -1.0f) {}

// Units of the Basic Multilingual Plane are measured once and cached in bmp_ by their value. A
// surrogate pair is measured on each call.
qreal CharWidths::At(QStringView text, qsizetype i, int* units) {
  const char16_t u = text[i].unicode();
  *units = 1;
  qreal width = 0;
  if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
    *units = 2;
    width = metrics_.horizontalAdvance(text.mid(i, 2).toString());
  } else {
    if (bmp_[u] < 0) bmp_[u] = static_cast<float>(metrics_.horizontalAdvance(QChar(u)));
    width = bmp_[u];
  }
  while (i + *units < text.size() && IsVariationSelector(text[i + *units].unicode())) ++*units;
  return width;
}

// --- Building the line ---------------------------------------------------------------------------

LineView::LineView(const Document& doc, int line, const ViewStyle& style, CharWidths& widths,
                   const Preedit* preedit)
    : style_(style) {
  Decode(doc, line, preedit);
  // The unit count decides between one layout and pieces, and it includes any composing text.
  long_ = text_.size() > kLongLine;
  if (!long_)
    LayOutWhole();
  else if (style_.wrapWidth > 0)
    CutRows(widths, 0);
  else
    CutPieces(widths, 0);
}

LineView::~LineView() = default;

void LineView::Decode(const Document& doc, int line, const Preedit* preedit) {
  const int start = doc.LineStart(line), end = doc.LineEnd(line);
  Shown shown = ShowBytes(doc, start, end);
  text_ = std::move(shown.text);
  byteOfUnit_ = std::move(shown.offsets);
  // A long line's colours are read for each piece as it is drawn.
  if (text_.size() <= kLongLine)
    colors_ =
        UnitColors(doc.Colors(start, end), text_, byteOfUnit_, 0, static_cast<int>(text_.size()));
  if (!preedit) return;
  // The composed text stands at the caret, takes no bytes and the colour before it.
  preeditUnit_ = UnitOfColumn(preedit->column);
  preeditLength_ = static_cast<int>(preedit->text.size());
  text_.insert(preeditUnit_, preedit->text);
  // The inserted units repeat the offset of the unit they precede. So with "ab" at a unit of
  // offset 4, two 4s are added, the text takes no bytes, and byteOfUnit_ stays one longer than
  // text_.
  byteOfUnit_.insert(byteOfUnit_.begin() + preeditUnit_, preeditLength_, byteOfUnit_[preeditUnit_]);
  if (!colors_.empty()) {
    // The composed text takes the colour of the unit before it, or kTextColor at the line's start.
    const TColor before = preeditUnit_ > 0 ? RunColorAt(colors_, preeditUnit_ - 1) : kTextColor;
    SpliceRuns(colors_, preeditUnit_, 0, ColorRuns{{preeditLength_, before}});
  }
}

bool LineView::Patch(const Document& doc, const TextChange& change, CharWidths& widths) {
  const int units = static_cast<int>(text_.size());
  // The line is rebuilt instead when it is not in pieces, when text is being composed, or when the
  // edit would make it short. So a patched line stays in pieces.
  if (!long_ || preeditUnit_ >= 0 || units + change.inserted - change.removed <= kLongLine)
    return false;
  const int column = change.pos - doc.LineStart(change.firstLine);
  const int from = UnitOfColumn(column), to = UnitOfColumn(column + change.removed);
  Shown added = ShowBytes(doc, change.pos, change.pos + change.inserted);
  const int addedUnits = static_cast<int>(added.text.size());
  text_.replace(from, to - from, added.text);
  // The offsets after the edit move by what it added.
  std::vector<int> tail(byteOfUnit_.begin() + to + 1, byteOfUnit_.end());
  byteOfUnit_.resize(static_cast<std::size_t>(from) + 1);
  // The last added offset is column + inserted, and it stands where the old entry at `to` was. For
  // an edit at column 10 that removes 2 bytes and inserts "abc", the entries become 10, 11, 12,
  // 13, and each later offset grows by 1.
  for (int k = 1; k <= addedUnits; ++k) byteOfUnit_.push_back(column + added.offsets[k]);
  for (int offset : tail) byteOfUnit_.push_back(offset + change.inserted - change.removed);
  // The pieces from the one the edit begins in (a row before it, which may now take more) on.
  std::size_t piece = static_cast<std::size_t>(LastPieceFrom(&Piece::unit, from));
  // A row before the edited one is cut again too, since a shorter text may let it take more units.
  if (style_.wrapWidth > 0 && piece > 0) --piece;
  if (style_.wrapWidth > 0)
    CutRows(widths, piece);
  else
    CutPieces(widths, piece);
  return true;
}

void LineView::LayOutWhole() {
  Piece piece;
  piece.units = static_cast<int>(text_.size());
  piece.layout = std::make_unique<QTextLayout>(text_, style_.font);
  // Nothing else sets this piece's layout, so LayoutOf never remakes a whole line's layout.
  piece.colored = true;  // a whole line takes its colours now
  QTextLayout& layout = *piece.layout;
  QTextOption option;
  option.setTabStopDistance(style_.tabWidth);
  option.setWrapMode(style_.wrapWidth > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                          : QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.setFormats(Formats(colors_, 0, piece.units));
  layout.beginLayout();
  rows_ = 0;
  // Rows are stacked rowHeight apart, and width_ keeps the widest natural width. Without wrapping
  // the very wide line width leaves a single row.
  for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
    row.setLineWidth(style_.wrapWidth > 0 ? style_.wrapWidth : kNoWrapWidth);
    row.setPosition(QPointF(0, rows_ * style_.rowHeight));
    width_ = std::max(width_, row.naturalTextWidth());
    ++rows_;
  }
  layout.endLayout();
  // At least one row is counted so that row lookups stay in range.
  rows_ = std::max(rows_, 1);
  piece.width = width_;
  pieces_.push_back(std::move(piece));
}

void LineView::CutPieces(CharWidths& widths, std::size_t from) {
  const int n = static_cast<int>(text_.size());
  from = std::min(from, pieces_.size());
  // Cutting resumes at the x and unit of piece `from`; the pieces before it are kept as they are.
  qreal x = from < pieces_.size() ? pieces_[from].x : 0;
  int i = from < pieces_.size() ? pieces_[from].unit : 0;
  pieces_.resize(from);
  while (i < n) {
    Piece piece;
    piece.unit = i;
    piece.x = x;
    // A piece steps whole characters, so it never splits a pair or a selector from its character.
    // This can let it run a unit or more past kPieceUnits.
    while (i < n && i - piece.unit < kPieceUnits) {
      if (text_[i] == u'\t') {
        // A tab ends its piece: the next piece starts on a tab stop.
        x = NextTabStop(x, style_.tabWidth);
        ++i;
        break;
      }
      int units = 1;
      x += widths.At(text_, i, &units);
      i += units;
    }
    piece.units = i - piece.unit;
    piece.width = x - piece.x;
    pieces_.push_back(std::move(piece));
  }
  // After the last piece, x is the width of the whole line.
  width_ = x;
}

void LineView::CutRows(CharWidths& widths, std::size_t from) {
  const int n = static_cast<int>(text_.size());
  from = std::min(from, pieces_.size());
  int i = from < pieces_.size() ? pieces_[from].unit : 0;
  // When wrapping, the piece index is always its row.
  int row = static_cast<int>(from);
  pieces_.resize(from);
  width_ = 0;
  // The widest row is recounted from the rows that are kept.
  for (const Piece& piece : pieces_) width_ = std::max(width_, piece.width);
  for (; i < n; ++row) {
    Piece piece;
    piece.unit = i;
    piece.row = row;
    qreal x = 0;
    while (i < n) {
      int units = 1;
      const qreal width =
          text_[i] == u'\t' ? NextTabStop(x, style_.tabWidth) - x : widths.At(text_, i, &units);
      // A character that would pass wrapWidth starts the next row, unless it is the row's first.
      // With wrapWidth 100, x 90 and a width of 15 it breaks, and a row always holds at least one
      // character.
      if (x + width > style_.wrapWidth && i > piece.unit) break;
      x += width;
      i += units;
    }
    piece.units = i - piece.unit;
    piece.width = x;
    width_ = std::max(width_, x);
    pieces_.push_back(std::move(piece));
  }
  // An empty text has no rows; one empty piece and one row keep piece 0 and row 0 valid.
  rows_ = std::max(row, 1);
  if (pieces_.empty()) pieces_.emplace_back();
}

QTextLayout& LineView::LayoutOf(const Piece& piece, const Document* doc, int lineStart) const {
  // A cached layout is reused if it already has its colours or if none are asked for. A layout
  // made for a query is remade with colours when Draw passes the document.
  if (piece.layout && (piece.colored || !doc)) return *piece.layout;
  piece.layout = std::make_unique<QTextLayout>(text_.mid(piece.unit, piece.units), style_.font);
  QTextLayout& layout = *piece.layout;
  QTextOption option;
  option.setTabStopDistance(style_.tabWidth);
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  if (doc) {
    // A long line's colours are read for each piece when it is first drawn.
    const int begin = piece.unit, end = piece.unit + piece.units;
    // These are the colour runs of exactly the piece's bytes, from its first unit's byte to the
    // byte after its last.
    const ColorRuns bytes =
        doc->Colors(lineStart + byteOfUnit_[begin], lineStart + byteOfUnit_[end]);
    layout.setFormats(
        Formats(UnitColors(bytes, text_, byteOfUnit_, begin, piece.units), begin, piece.units));
    piece.colored = true;
  }
  layout.beginLayout();
  QTextLine row = layout.createLine();
  row.setLineWidth(kNoWrapWidth);
  row.setPosition(QPointF(0, 0));
  layout.endLayout();
  return layout;
}

QList<QTextLayout::FormatRange> LineView::Formats(const ColorRuns& colors, int first,
                                                  int count) const {
  QList<QTextLayout::FormatRange> formats;
  int at = 0;
  for (const ColorRun& run : colors) {
    // Runs are counted from unit `first` and clipped at `count`. Runs in kTextColor get no format
    // and keep the layout's default.
    const int begin = at, end = std::min(at + run.length, count);
    at += run.length;
    if (begin >= end || run.color == kTextColor) continue;
    QTextCharFormat format;
    format.setForeground(style_.color(run.color));
    formats.append({begin, end - begin, format});
  }
  // The composed text's range is shifted by `first` and clipped. A composition at unit 300 of
  // length 5, in a piece with first 256 and count 256, underlines 44 to 49.
  const int begin = std::max(preeditUnit_ - first, 0);
  const int end = std::min(preeditUnit_ + preeditLength_ - first, count);
  if (preeditUnit_ >= 0 && begin < end) {
    QTextCharFormat underline;
    underline.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    formats.append({begin, end - begin, underline});
  }
  return formats;
}

// --- Places in the line --------------------------------------------------------------------------

int LineView::UnitOfColumn(int column) const {
  // The last unit that starts at or before the column: after a variation selector and after the
  // composed text, which take no bytes.
  return static_cast<int>(std::upper_bound(byteOfUnit_.begin(), byteOfUnit_.end(), column) -
                          byteOfUnit_.begin()) -
         1;
}

std::vector<int> LineView::RowStarts() const {
  std::vector<int> starts;
  // A whole line's rows come from its QTextLine starts. Wrapped pieces give one start per row, and
  // a long line that does not wrap keeps the single start 0.
  if (Whole()) {
    const QTextLayout& layout = *pieces_[0].layout;
    for (int k = 0; k < layout.lineCount(); ++k)
      starts.push_back(ColumnOfUnit(layout.lineAt(k).textStart()));
  } else if (style_.wrapWidth > 0) {
    for (const Piece& piece : pieces_) starts.push_back(ColumnOfUnit(piece.unit));
  }
  if (starts.empty()) starts.push_back(0);
  // The first row always starts at column 0, even if a leading zero-width unit or composed text
  // maps elsewhere.
  starts[0] = 0;
  return starts;
}

int LineView::RowEnd(int row) const {
  const std::vector<int> starts = RowStarts();
  // The last row ends at the line's byte count.
  return row + 1 < static_cast<int>(starts.size()) ? starts[row + 1] : Columns();
}

int LineView::RowOf(int column, bool atRowEnd) const {
  const std::vector<int> starts = RowStarts();
  int row =
      static_cast<int>(std::upper_bound(starts.begin(), starts.end(), column) - starts.begin()) - 1;
  // With starts 0,40,80, column 40 is on row 1, or on row 0 with atRowEnd.
  if (atRowEnd && row > 0 && starts[row] == column) --row;
  return std::max(row, 0);
}

// The last piece whose `field` is at or before `value` (pieces are in order of both).
template <class T>
int LineView::LastPieceFrom(T Piece::*field, T value) const {
  const auto it = std::upper_bound(pieces_.begin(), pieces_.end(), value,
                                   [field](T v, const Piece& piece) { return v < piece.*field; });
  // The pieces must be sorted by `field`. A value before every piece gives 0.
  return std::max(0, static_cast<int>(it - pieces_.begin()) - 1);
}

int LineView::PieceOfUnit(int unit, int row) const {
  if (Whole()) return 0;
  // When wrapping, the row picks the piece and the unit is not consulted.
  if (style_.wrapWidth > 0) return std::min(row, static_cast<int>(pieces_.size()) - 1);
  return LastPieceFrom(&Piece::unit, unit);
}

qreal LineView::XOfUnit(int unit, int row) const {
  const Piece& piece = pieces_[PieceOfUnit(unit, row)];
  const QTextLayout& layout = LayoutOf(piece);
  const QTextLine line = layout.lineAt(Whole() ? row : 0);
  // A piece's layout has one line at 0, while a whole line uses the row's QTextLine. Rows start at
  // x 0.
  return piece.x + line.cursorToX(unit - piece.unit);
}

qreal LineView::X(int column, bool atRowEnd) const {
  return XOfUnit(UnitOfColumn(column), RowOf(column, atRowEnd));
}

int LineView::PieceAt(int row, qreal x) const {
  if (Whole()) return 0;
  if (style_.wrapWidth > 0) return std::min(row, static_cast<int>(pieces_.size()) - 1);
  return LastPieceFrom(&Piece::x, x);
}

int LineView::ColumnAt(int row, qreal x) const {
  row = std::clamp(row, 0, rows_ - 1);
  const Piece& piece = pieces_[PieceAt(row, x)];
  const QTextLayout& layout = LayoutOf(piece);
  const QTextLine line = layout.lineAt(Whole() ? row : 0);
  int unit = piece.unit + line.xToCursor(x - piece.x);
  // A place inside a tab that ends a piece: the nearer side of the tab.
  const int pieceEnd = piece.unit + piece.units;
  // The piece's own layout places the tab by its own stops, while piece.width ends at the line's
  // tab stop. The midpoint is therefore taken from piece.width: with the tab at 30 and a width of
  // 64, an x of 50 lies past 47 and goes after the tab.
  if (!Whole() && unit == pieceEnd - 1 && text_[unit] == u'\t' &&
      x - piece.x > line.cursorToX(unit) + (piece.width - line.cursorToX(unit)) / 2)
    unit = pieceEnd;
  return ColumnOfUnit(std::clamp(unit, 0, static_cast<int>(text_.size())));
}

// --- Drawing -------------------------------------------------------------------------------------

void LineView::Draw(QPainter& painter, int row, QPointF origin, qreal left, qreal right,
                    int selFrom, int selTo, const QPalette& palette, const Document& doc,
                    int lineStart) const {
  // An empty or reversed selection becomes 0,0 and highlights nothing.
  const int selUnitFrom = selFrom < selTo ? UnitOfColumn(selFrom) : 0;
  const int selUnitTo = selFrom < selTo ? UnitOfColumn(selTo) : 0;
  QTextCharFormat selected;
  selected.setBackground(palette.brush(QPalette::Highlight));
  selected.setForeground(palette.brush(QPalette::HighlightedText));
  auto drawPiece = [&](const Piece& piece, QPointF at, int line) {
    // The selection is clipped to the piece and counted from its first unit.
    const int from = std::max(selUnitFrom, piece.unit) - piece.unit;
    const int to = std::min(selUnitTo, piece.unit + piece.units) - piece.unit;
    QList<QTextLayout::FormatRange> selections;
    if (from < to) selections.append({from, to - from, selected});
    const QTextLayout& layout = LayoutOf(piece, &doc, lineStart);
    const QRectF clip(left, origin.y(), right - left, style_.rowHeight);
    // Each piece is drawn shifted up by its line's y, so the chosen row of a whole layout lands at
    // origin, and it is clipped to that row's band.
    layout.draw(&painter, at - QPointF(0, layout.lineAt(line).y()), selections, clip);
  };
  if (Whole()) {
    drawPiece(pieces_[0], origin, row);
    return;
  }
  if (style_.wrapWidth > 0) {
    drawPiece(pieces_[PieceAt(row, 0)], origin, 0);
    return;
  }
  // Pieces are drawn from the last one starting at or before the left edge, in line coordinates,
  // until one starts past right. So only the pieces on screen are shaped and coloured.
  for (int k = PieceAt(0, left - origin.x()); k < static_cast<int>(pieces_.size()); ++k) {
    const Piece& piece = pieces_[k];
    if (origin.x() + piece.x > right) break;
    drawPiece(piece, origin + QPointF(piece.x, 0), 0);
  }
}

}  // namespace pemrin::qt
