/*
 * Lays out, scrolls and paints the editor's lines, keeping a cache of per-line layouts (views_)
 * that View builds on demand and that edits, colour changes and restyling drop or renumber.
 * Positions move between document offsets, (line, row) pairs and viewport points through StepRows,
 * PositionAt and PointOf. The view's top is kept as a line and a row, not in pixels, and the
 * vertical scroll bar counts lines. Restyle rebuilds the metrics and the character widths that
 * every layout uses, so it runs before any line is laid out and again whenever the font, the wrap
 * or a wrapped view's width changes. The document and the model report changes through the
 * observer callbacks, which repair the cache, the top of the view and the longest-line estimate,
 * and repaint only the rows affected.
 */
#include "qt/richedit/EditorWidget.h"

#include "qt/TabStops.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "qt/JapaneseFonts.h"
#include "qt/TColorQColor.h"

namespace pemrin::qt {

namespace {

// Room between the viewport's left edge and the text.
constexpr int kMargin = 4;
// Lines laid out beyond those on screen are kept up to this many.
constexpr std::size_t kKeptViews = 400;

}  // namespace

EditorWidget::EditorWidget(EditorModel& model, QWidget* parent)
    : QAbstractScrollArea(parent), model_(model) {
  SubstituteJapaneseFonts();
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setAcceptDrops(true);
  setAcceptDrops(true);
  // The lambda reads textColor_ each time it is called, so a later SetColors changes the colour
  // drawn for kTextColor without rebuilding style_.
  style_.color = [this](TColor color) {
    return QColorFromTColor(color == kTextColor ? textColor_ : color);
  };
  style_.font = font();
  // Restyle must come before anything calls View, because it creates widths_, which every LineView
  // is built from.
  Restyle();
  SetColors(textColor_, background_);
  model_.Doc().AddObserver(this);
  model_.AddObserver(this);
  // Observers are registered first so that no change is missed; TextReset then measures the
  // longest line and sets the scroll bars for the text already there.
  TextReset();
}

EditorWidget::~EditorWidget() {
  model_.RemoveObserver(this);
  model_.Doc().RemoveObserver(this);
}

// --- How the text is drawn -----------------------------------------------------------------------

void EditorWidget::SetTextFont(const QFont& font) {
  style_.font = font;
  setFont(font);
  Restyle();
}

void EditorWidget::SetColors(TColor text, TColor background) {
  textColor_ = text;
  background_ = background;
  QPalette p = palette();
  p.setColor(QPalette::Text, QColorFromTColor(text));
  p.setColor(QPalette::Base, QColorFromTColor(background));
  setPalette(p);
  // Forget drops every cached layout and repaints, so each line is laid out again after the
  // change.
  Forget();
}

void EditorWidget::SetWrap(bool wrap) {
  wrap_ = wrap;
  setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  horizontalScrollBar()->setValue(0);
  // Without wrap every line is one row, so a row kept from the wrapped view would point past the
  // line's only row.
  topRow_ = 0;
  Restyle();
}

void EditorWidget::Restyle() {
  const QFontMetricsF metrics(style_.font);
  // The row height is at least 1 pixel, so VisibleRows and PositionAt never divide by zero; a line
  // spacing of 15.2 gives 16.
  style_.rowHeight = std::max(1, static_cast<int>(std::ceil(metrics.lineSpacing())));
  style_.ascent = metrics.ascent();
  // Tab stops on the grid of the characters, as on paper.
  style_.tabWidth = TabStopDistance(style_.font);
  columnWidth_ = metrics.horizontalAdvance(QLatin1Char('0'));
  // A wrap width of 0 means no wrapping; otherwise the viewport less both margins, at least 8: a
  // 600-pixel viewport wraps at 592.
  style_.wrapWidth = wrap_ ? std::max(8, viewport()->width() - 2 * kMargin) : 0;
  widths_ = std::make_unique<CharWidths>(style_.font);
  // The cached layouts are dropped with the old widths, so the widest line is measured again as
  // lines are laid out.
  widest_ = 0;
  Forget();
  if (onRowsChanged) onRowsChanged();
  UpdateScrollBars();
}

void EditorWidget::Forget() {
  views_.clear();
  viewport()->update();
}

std::vector<int> EditorWidget::RowStartsOf(int line) {
  std::vector<int> starts;
  if (!wrap_) return starts;
  const auto found = views_.find(line);
  if (found != views_.end()) {
    starts = found->second->RowStarts();
  } else {
    // Rows of lines far from the view are counted without keeping their layouts.
    starts = LineView(model_.Doc(), line, style_, *widths_).RowStarts();
  }
  // Removes the first entry so that only the rows after the first remain: starts {0, 80, 160}
  // become {80, 160}.
  starts.erase(starts.begin());
  return starts;
}

// --- Lines and rows ------------------------------------------------------------------------------

LineView& EditorWidget::View(int line) {
  // operator[] inserts an empty slot for a line not seen yet, and the layout is built just below.
  auto& view = views_[line];
  if (!view) {
    // Only the caret's line carries the input method's uncommitted text, and only while that text
    // is not empty.
    const bool composedHere =
        preedit_ && model_.Doc().LineOf(model_.Caret()) == line && !preedit_->text.isEmpty();
    view = std::make_unique<LineView>(model_.Doc(), line, style_, *widths_,
                                      composedHere ? &*preedit_ : nullptr);
    // widest_ only grows as lines are laid out, and only without wrap does it affect the
    // horizontal range.
    if (!wrap_ && view->Width() > widest_) {
      widest_ = view->Width();
      UpdateScrollBars();
    }
  }
  return *view;
}

int EditorWidget::VisibleRows() const {
  // At least one row, so paging and ScrollTo still move on a viewport shorter than a row.
  return std::max(1, viewport()->height() / RowHeight());
}

bool EditorWidget::StepRows(int& line, int& row, int rows) {
  const int lines = model_.Doc().LineCount();
  if (!wrap_) {
    // A line is a row.
    const int target = line + rows;
    line = std::clamp(target, 0, lines - 1);
    row = 0;
    return line == target;
  }
  // With wrap the walk goes a row at a time, laying out each line it passes; on failure line and
  // row are left on the last row it reached.
  for (; rows > 0; --rows) {
    if (row + 1 < View(line).Rows()) {
      ++row;
    } else if (line + 1 < lines) {
      ++line;
      row = 0;
    } else {
      return false;
    }
  }
  for (; rows < 0; ++rows) {
    if (row > 0) {
      --row;
    } else if (line > 0) {
      --line;
      row = View(line).Rows() - 1;
    } else {
      return false;
    }
  }
  return true;
}

qreal EditorWidget::LeftEdge() const {
  return kMargin - horizontalScrollBar()->value();
}

int EditorWidget::PositionAt(QPoint point, bool* atRowEnd) {
  const Document& doc = model_.Doc();
  int line = topLine_, row = topRow_;
  // Rounds negative y downward: with rows 16 high, y -1 and -16 give -1, and y -17 gives -2.
  const int rows = point.y() < 0 ? -1 - (-point.y() - 1) / RowHeight() : point.y() / RowHeight();
  StepRows(line, row, rows);
  LineView& view = View(line);
  const int column = view.ColumnAt(row, point.x() - LeftEdge());
  // A point at the exact start of the next wrapped row counts as the end of this row, so the caret
  // is drawn where the user clicked.
  if (atRowEnd) *atRowEnd = row + 1 < view.Rows() && column == view.RowStarts()[row + 1];
  // CharStart snaps the column to the start of a character.
  return doc.CharStart(doc.LineStart(line) + column);
}

QPointF EditorWidget::PointOf(int pos, bool atRowEnd) {
  const Document& doc = model_.Doc();
  const int line = doc.LineOf(pos);
  LineView& view = View(line);
  const int column = pos - doc.LineStart(line);
  const int row = view.RowOf(column, atRowEnd);
  // Rows from the top of the view; lines far away are only said to be off the view.
  int rows = 0;
  if (!wrap_) {
    rows = line - topLine_;
  } else if (line < topLine_ || (line == topLine_ && row < topRow_)) {
    rows = -1;
  } else {
    int l = topLine_, r = topRow_;
    while ((l != line || r != row) && rows <= VisibleRows() + 1 && StepRows(l, r, 1)) ++rows;
  }
  qreal x = view.X(column, atRowEnd);
  // While composing, x follows the input method's cursor within its text: caret unit 10, a 3-unit
  // preedit and cursor 1 give unit 8.
  if (preedit_ && line == doc.LineOf(model_.Caret()))
    x = view.XOfUnit(
        view.UnitOfColumn(column) - static_cast<int>(preedit_->text.size()) + preedit_->cursor,
        row);
  return QPointF(LeftEdge() + x, rows * RowHeight());
}

QRect EditorWidget::CaretRect() {
  const QPointF at = PointOf(model_.Caret(), caretAtRowEnd_);
  // A 2-pixel bar as tall as a row, with x floored onto a whole pixel.
  return QRect(static_cast<int>(std::floor(at.x())), static_cast<int>(at.y()), 2, RowHeight());
}

// --- Scrolling -----------------------------------------------------------------------------------

void EditorWidget::UpdateScrollBars() {
  const int lines = model_.Doc().LineCount();
  QScrollBar* vertical = verticalScrollBar();
  // Blocked so that setting the range and value emits no signals back into scrollContentsBy.
  const QSignalBlocker block(vertical);
  // Without wrap the top stops where the last line fills the bottom: 100 lines, 30 in view, range
  // 0 to 70.
  vertical->setRange(0, wrap_ ? lines - 1 : std::max(0, lines - VisibleRows()));
  vertical->setPageStep(VisibleRows());
  vertical->setSingleStep(1);
  vertical->setValue(topLine_);
  QScrollBar* horizontal = horizontalScrollBar();
  if (wrap_) {
    horizontal->setRange(0, 0);
    return;
  }
  // Lines not laid out yet are reckoned at a half-width column a byte.
  const qreal column = columnWidth_;
  // widest_ 300 and a 50-byte line with 8-pixel columns give max(300, 400) + 8 = 408.
  const qreal width = std::max(widest_, longestLine_ * column) + 2 * kMargin;
  // The view may stand past the widest line (the caret at the end of a long line is brought in
  // with room after it): the range never cuts the view back by itself.
  const int range = std::max(0, static_cast<int>(std::ceil(width)) - viewport()->width());
  horizontal->setRange(0, std::max(range, horizontal->value()));
  horizontal->setPageStep(viewport()->width());
  horizontal->setSingleStep(std::max(1, static_cast<int>(column)));
}

void EditorWidget::SetTop(int line, int row) {
  topLine_ = std::clamp(line, 0, model_.Doc().LineCount() - 1);
  topRow_ = wrap_ ? row : 0;
  // Without wrap the top never goes past the last full page that the scroll bar allows.
  if (!wrap_) topLine_ = std::min(topLine_, verticalScrollBar()->maximum());
  const QSignalBlocker block(verticalScrollBar());
  verticalScrollBar()->setValue(topLine_);
  viewport()->update();
}

void EditorWidget::UpdateLines(int first, int last) {
  if (last < topLine_) return;
  // Walks the rows from the top of the view, noting the y of the first row of line first and the
  // bottom of the last row drawn, then repaints that single band.
  int line = topLine_, row = topRow_, y = 0;
  int top = -1, bottom = -1;
  const int height = viewport()->height();
  while (y < height && line <= last) {
    if (line >= first && top < 0) top = y;
    bottom = y + RowHeight();
    const int before = line;
    if (!StepRows(line, row, 1)) break;
    y += RowHeight();
    // Stops once the walk has left line last, so the rows of later lines are not included.
    if (line != before && before >= last) break;
  }
  if (top >= 0) viewport()->update(QRect(0, top, viewport()->width(), bottom - top));
}

void EditorWidget::scrollContentsBy(int, int) {
  // The scroll bars moved (by the user, or by SetTop, which has set the top already).
  if (verticalScrollBar()->value() != topLine_) {
    topLine_ = verticalScrollBar()->value();
    topRow_ = 0;
  }
  viewport()->update();
}

void EditorWidget::ScrollPages(int pages) {
  int line = topLine_, row = topRow_;
  // Only the top moves; the caret keeps its position.
  StepRows(line, row, pages * VisibleRows());
  SetTop(line, row);
}

void EditorWidget::ScrollTo(int caret) {
  const Document& doc = model_.Doc();
  const int line = doc.LineOf(caret);
  const int column = caret - doc.LineStart(line);
  const int row = View(line).RowOf(column, caretAtRowEnd_);
  const int visible = VisibleRows();
  if (line < topLine_ || (line == topLine_ && row < topRow_)) {
    SetTop(line, row);
  } else {
    int l = topLine_, r = topRow_, rows = 0;
    while ((l != line || r != row) && rows < visible && StepRows(l, r, 1)) ++rows;
    if (rows >= visible) {
      // The caret's row becomes the last one in view.
      l = line;
      r = row;
      // Stepping back visible - 1 rows puts the caret's row at the bottom: with 30 rows in view,
      // the top goes 29 rows above it.
      StepRows(l, r, 1 - visible);
      SetTop(l, r);
    }
  }
  if (wrap_) return;
  UpdateScrollBars();
  QScrollBar* horizontal = horizontalScrollBar();
  const qreal x = View(line).X(column, caretAtRowEnd_);
  const int width = viewport()->width() - 2 * kMargin;
  if (x < horizontal->value()) {
    // Scrolling left leaves a quarter of the width before the caret.
    horizontal->setValue(static_cast<int>(std::max(0.0, x - width / 4.0)));
  } else if (x + 2 > horizontal->value() + width) {
    // The range may not yet include the caret's x, so it is widened first, or setValue would be
    // clamped.
    if (horizontal->maximum() < x) horizontal->setMaximum(static_cast<int>(x) + kMargin);
    // Width 400, value 500, x 1000: 1002 > 900, so the value becomes 1000 - 300 = 700.
    horizontal->setValue(static_cast<int>(x - width * 3 / 4.0));
  }
}

// --- Painting ------------------------------------------------------------------------------------

void EditorWidget::paintEvent(QPaintEvent* e) {
  QPainter painter(viewport());
  const QRect area = e->rect();
  painter.fillRect(area, QColorFromTColor(background_));
  const Document& doc = model_.Doc();
  const int selFrom = model_.SelStart(), selTo = model_.SelEnd();
  const qreal left = LeftEdge();
  int line = topLine_, row = topRow_, y = 0;
  const int lines = doc.LineCount();
  // Only the first line painted starts at topRow_; every later line starts at row 0.
  for (; line < lines && y < viewport()->height(); ++line, row = 0) {
    LineView& view = View(line);
    const int start = doc.LineStart(line);
    const int from = std::clamp(selFrom - start, 0, view.Columns());
    const int to = std::clamp(selTo - start, 0, view.Columns());
    for (; row < view.Rows() && y < viewport()->height(); ++row, y += RowHeight()) {
      // Rows outside the damaged area are skipped, but y still advances past them.
      if (y + RowHeight() <= area.top() || y >= area.bottom() + 1) continue;
      painter.setPen(QColorFromTColor(textColor_));
      view.Draw(painter, row, QPointF(left, y), area.left(), area.right() + 1, from, to, palette(),
                doc, start);
      // A selected line break shows as a space's width of selection after the line.
      const int end = doc.LineEnd(line);
      if (row == view.Rows() - 1 && line + 1 < lines && selFrom <= end && selTo > end) {
        const qreal x = left + view.X(view.Columns());
        painter.fillRect(QRectF(x, y, style_.tabWidth / 8, RowHeight()),
                         palette().brush(QPalette::Highlight));
      }
    }
  }
  if (hasFocus() && (caretShown_ || preedit_)) painter.fillRect(CaretRect(), palette().text());
  // Layouts of lines far from the view go.
  if (views_.size() > kKeptViews) {
    const int caretLine = doc.LineOf(model_.Caret());
    for (auto it = views_.begin(); it != views_.end();) {
      const bool near = it->first >= topLine_ - 50 && it->first <= line + 50;
      it = near || it->first == caretLine ? std::next(it) : views_.erase(it);
    }
  }
}

void EditorWidget::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  // The wrap width depends on the viewport's width, so every line's rows may change.
  if (wrap_) {
    Restyle();
  } else {
    UpdateScrollBars();
  }
}

// --- What the document tells ---------------------------------------------------------------------

void EditorWidget::TextReplaced(const TextChange& change) {
  // last is the final old line the edit touched; shift is how far the lines after it move.
  const int last = change.firstLine + change.removedLines;
  const int shift = change.insertedLines - change.removedLines;
  // An edit inside one long line is taken by its view; other lines changed are made anew.
  const auto edited = views_.find(change.firstLine);
  // A cached layout is patched in place only for an edit that stays within one line and when its
  // Patch succeeds.
  const bool patched = shift == 0 && last == change.firstLine && edited != views_.end() &&
                       edited->second->Patch(model_.Doc(), change, *widths_);
  std::map<int, std::unique_ptr<LineView>> kept;
  for (auto& [line, view] : views_) {
    if (line < change.firstLine || (patched && line == change.firstLine))
      kept.emplace(line, std::move(view));
    if (line > last) kept.emplace(line + shift, std::move(view));
  }
  views_.swap(kept);
  // The lines of the selection painted last move with the text.
  for (int* shown : {&shownFirst_, &shownLast_})
    *shown =
        *shown > last ? *shown + shift : std::min(*shown, change.firstLine + change.insertedLines);
  if (topLine_ > change.firstLine) {
    // Lines added or taken away above the view move it with them.
    topLine_ = std::max(change.firstLine, topLine_ + shift);
    topRow_ = 0;
  }
  const Document& doc = model_.Doc();
  // longestLine_ only grows: each inserted line is measured, and removed lines never lower it.
  for (int line = change.firstLine; line <= change.firstLine + change.insertedLines; ++line)
    longestLine_ = std::max(longestLine_, doc.LineEnd(line) - doc.LineStart(line));
  UpdateScrollBars();
  // The lines after an edit that adds or removes lines move; otherwise only its line changes
  // (a wrapped line may take more rows or fewer: the rows after it move too).
  if (shift != 0 || wrap_)
    UpdateLines(change.firstLine, doc.LineCount());
  else
    UpdateLines(change.firstLine, change.firstLine);
}

void EditorWidget::ColorsChanged(int first, int last) {
  // Removes the cached layouts of lines first to last, both included, so they are laid out again
  // with the new colours.
  views_.erase(views_.lower_bound(first), views_.upper_bound(last));
  UpdateLines(first, last);
}

void EditorWidget::TextReset() {
  views_.clear();
  shownFirst_ = shownLast_ = 0;
  topLine_ = topRow_ = 0;
  widest_ = 0;
  longestLine_ = 0;
  const Document& doc = model_.Doc();
  for (int line = 0, lines = doc.LineCount(); line < lines; ++line)
    longestLine_ = std::max(longestLine_, doc.LineEnd(line) - doc.LineStart(line));
  horizontalScrollBar()->setValue(0);
  UpdateScrollBars();
  viewport()->update();
}

void EditorWidget::SelectionChanged() {
  // Any selection change forgets the x that Up and Down keep; NavigationKey restores it after its
  // own vertical moves.
  desiredX_.reset();
  caretAtRowEnd_ = false;
  caretShown_ = true;
  // Restarting the blink keeps the caret shown for a full half-period after each move.
  if (hasFocus()) blink_.start(QApplication::cursorFlashTime() / 2, this);
  if (userMove_) SetPrimarySelection();
  // The lines of the old and the new selection are painted again.
  const Document& doc = model_.Doc();
  const int first = doc.LineOf(model_.SelStart()), last = doc.LineOf(model_.SelEnd());
  // Repaints the lines of both the old and the new selection, so highlight left on old lines is
  // erased.
  UpdateLines(std::min(first, shownFirst_), std::max(last, shownLast_));
  shownFirst_ = first;
  shownLast_ = last;
}

void EditorWidget::timerEvent(QTimerEvent* e) {
  if (e->timerId() == blink_.timerId()) {
    caretShown_ = !caretShown_;
    // The caret's x is floored, so the repaint is one pixel wider on each side.
    viewport()->update(CaretRect().adjusted(-1, 0, 1, 0));
    return;
  }
  if (e->timerId() == keyUpTimer_.timerId()) {
    // No press of the same key came within kKeyUpDelayMs, so the held release is reported.
    FlushKeyUp();
    return;
  }
  QAbstractScrollArea::timerEvent(e);
}

}  // namespace pemrin::qt
