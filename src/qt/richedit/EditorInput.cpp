// What the user does to the editor: keys, the mouse, the input method, the X11 selection and
// drops, mapped onto the document model. The main window's handlers see every key first.

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QUrl>

#include "editor/Words.h"
#include "qt/DroppedFiles.h"
#include "qt/QtKeys.h"
#include "qt/richedit/EditorWidget.h"
#include "qt/richedit/ShownText.h"

namespace pemrin::qt {

namespace {

// A held key's repeats come as a release and a press with one time stamp. A key held this long
// may be repeating (X servers wait 200 ms or more before the first repeat): its release is
// reported only once no press of it has followed within kKeyUpDelayMs. A key typed and let go
// sooner is reported at once.
constexpr quint64 kRepeatAfterMs = 150;
constexpr int kKeyUpDelayMs = 30;

// The virtual key the input method's keys have on Windows.
constexpr int kProcessKey = 229;

// Whether a key's text is something to type (not Backspace's or Delete's control character).
bool IsPrintable(const QString& text) {
  if (text.isEmpty()) return false;
  char32_t first = text[0].unicode();
  if (text.size() > 1 && text[0].isHighSurrogate() && text[1].isLowSurrogate())
    first = QChar::surrogateToUcs4(text[0], text[1]);
  return QChar::isPrint(first);
}

// What a key types: Tab, Enter and Esc as their characters, printable text as it is.
QString TypedBy(const QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return QStringLiteral("\t");
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return QStringLiteral("\r");
    case Qt::Key_Escape:
      return QString(QChar(27));
    default:
      return IsPrintable(e->text()) ? e->text() : QString();
  }
}

}  // namespace

bool EditorWidget::event(QEvent* e) {
  // Menu shortcuts come first, as a window's menu shortcuts do; a key no action takes still
  // reaches keyPressEvent. While the input method composes, its keys are its own.
  if (e->type() == QEvent::ShortcutOverride && !composing_) {
    e->ignore();
    return true;
  }
  // Tab and Shift+Tab are the editor's keys, not a move of the focus.
  if (e->type() == QEvent::KeyPress) {
    keyPressEvent(static_cast<QKeyEvent*>(e));
    return true;
  }
  return QAbstractScrollArea::event(e);
}

// --- Keys ----------------------------------------------------------------------------------------

void EditorWidget::keyPressEvent(QKeyEvent* e) {
  if (composing_) return;
  const bool repeat = pendingKeyUp_ && pendingKeyUp_->key == e->key() && e->timestamp() != 0 &&
                      pendingKeyUp_->timestamp == e->timestamp();
  if (repeat) {
    pendingKeyUp_.reset();
    keyUpTimer_.stop();
  } else {
    FlushKeyUp();
  }
  if (!repeat && !e->isAutoRepeat()) held_ = {e->key(), e->timestamp()};
  int vk = VirtualKeyFromQt(e->key());
  const int pressed = vk;
  if (onKeyDown) onKeyDown(vk, ShiftStateFromQt(e->modifiers()));
  const QString typed = TypedBy(e);
  const bool command = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  e->accept();
  userMove_ = true;
  if (command || typed.isEmpty()) {
    // A key whose code the handler took does nothing more.
    const bool handled = (vk == 0 && pressed != 0) || NavigationKey(e) || EditingKey(e);
    if (!handled) e->ignore();
  } else {
    Type(FilterTyped(typed));
    ScrollToCaret();
  }
  userMove_ = false;
}

void EditorWidget::keyReleaseEvent(QKeyEvent* e) {
  if (composing_ || e->isAutoRepeat()) return;
  FlushKeyUp();
  pendingKeyUp_ = PendingKeyUp{e->key(), e->modifiers(), e->timestamp()};
  const bool mayRepeat = held_.first == e->key() && e->timestamp() >= held_.second + kRepeatAfterMs;
  if (mayRepeat)
    keyUpTimer_.start(kKeyUpDelayMs, this);
  else
    FlushKeyUp();
}

void EditorWidget::FlushKeyUp() {
  keyUpTimer_.stop();
  if (!pendingKeyUp_) return;
  const PendingKeyUp up = *pendingKeyUp_;
  pendingKeyUp_.reset();
  if (onKeyUp) onKeyUp(VirtualKeyFromQt(up.key), ShiftStateFromQt(up.modifiers));
}

Bytes EditorWidget::FilterTyped(QStringView typed) {
  const Bytes bytes = typed == u"\r" ? Bytes("\r") : StorableBytes(typed);
  Bytes kept;
  for (char byte : bytes) {
    char key = byte;
    if (onKeyPress) onKeyPress(key);
    // The editor inserts no Esc.
    if (key != 0 && key != 27) kept += key;
  }
  return kept;
}

void EditorWidget::Type(const Bytes& bytes) {
  if (!bytes.empty()) model_.ReplaceSelection(bytes, EditKind::Typing);
}

void EditorWidget::MoveCaret(int pos, bool extend, bool atRowEnd) {
  model_.SetSelection(extend ? model_.Anchor() : pos, pos);
  caretAtRowEnd_ = atRowEnd;
}

int EditorWidget::VerticalTarget(int rows) {
  const Document& doc = model_.Doc();
  const int caret = model_.Caret();
  int line = doc.LineOf(caret);
  LineView& view = View(line);
  const int column = caret - doc.LineStart(line);
  int row = view.RowOf(column, caretAtRowEnd_);
  if (!desiredX_) desiredX_ = view.X(column, caretAtRowEnd_);
  // Past the first or the last row, the caret goes as far as there is.
  StepRows(line, row, rows);
  LineView& target = View(line);
  const int found = target.ColumnAt(row, *desiredX_);
  return doc.CharStart(doc.LineStart(line) + found);
}

bool EditorWidget::NavigationKey(QKeyEvent* e) {
  const Document& doc = model_.Doc();
  const bool extend = e->modifiers() & Qt::ShiftModifier;
  const bool word = e->modifiers() & Qt::ControlModifier;
  const int caret = model_.Caret();
  const int line = doc.LineOf(caret);
  LineView& view = View(line);
  const int column = caret - doc.LineStart(line);
  const int row = view.RowOf(column, caretAtRowEnd_);
  switch (e->key()) {
    case Qt::Key_Left:
      if (!extend && model_.SelLength() > 0 && !word)
        MoveCaret(model_.SelStart(), false);
      else
        MoveCaret(word ? PreviousWordStart(doc, caret) : doc.PrevChar(caret), extend);
      break;
    case Qt::Key_Right:
      if (!extend && model_.SelLength() > 0 && !word)
        MoveCaret(model_.SelEnd(), false);
      else
        MoveCaret(word ? NextWordStart(doc, caret) : doc.NextChar(caret), extend);
      break;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
      const bool page = e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown;
      const bool up = e->key() == Qt::Key_Up || e->key() == Qt::Key_PageUp;
      const int rows = (up ? -1 : 1) * (page ? VisibleRows() : 1);
      const int target = VerticalTarget(rows);
      const std::optional<qreal> x = desiredX_;
      if (page) ScrollPages(up ? -1 : 1);
      MoveCaret(target, extend);
      desiredX_ = x;
      break;
    }
    case Qt::Key_Home:
      MoveCaret(word ? 0 : doc.LineStart(line) + view.RowStarts()[row], extend);
      break;
    case Qt::Key_End: {
      if (word) {
        MoveCaret(doc.Length(), extend);
        break;
      }
      const int end = view.RowEnd(row);
      // The end of a wrapped row is where the next begins: the caret stays on this row.
      MoveCaret(doc.CharStart(doc.LineStart(line) + end), extend, end < view.Columns());
      break;
    }
    default:
      return false;
  }
  ScrollToCaret();
  return true;
}

bool EditorWidget::EditingKey(QKeyEvent* e) {
  if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  if (e->key() != Qt::Key_Backspace && e->key() != Qt::Key_Delete) return false;
  DeleteKey(e->key() == Qt::Key_Backspace);
  return true;
}

void EditorWidget::DeleteKey(bool backward) {
  model_.DeleteChar(backward);
  ScrollToCaret();
}

// --- Input method --------------------------------------------------------------------------------

void EditorWidget::StartComposing() {
  // A composition ends what the keys were doing (a completion) as a key does.
  int vk = kProcessKey;
  if (onKeyDown) onKeyDown(vk, ShiftState{});
}

void EditorWidget::inputMethodEvent(QInputMethodEvent* e) {
  const bool starts =
      !composing_ && (!e->preeditString().isEmpty() || !e->commitString().isEmpty());
  if (starts) StartComposing();
  userMove_ = true;
  if (!e->commitString().isEmpty()) Type(FilterTyped(e->commitString()));
  userMove_ = false;
  const Document& doc = model_.Doc();
  const int caret = model_.Caret();
  const int line = doc.LineOf(caret);
  composing_ = !e->preeditString().isEmpty();
  if (composing_) {
    Preedit preedit{caret - doc.LineStart(line), e->preeditString(),
                    static_cast<int>(e->preeditString().size())};
    for (const QInputMethodEvent::Attribute& a : e->attributes())
      if (a.type == QInputMethodEvent::Cursor) preedit.cursor = a.start;
    preedit_ = preedit;
  } else {
    preedit_.reset();
  }
  views_.erase(line);
  e->accept();
  ScrollToCaret();
  viewport()->update();
}

QVariant EditorWidget::inputMethodQuery(Qt::InputMethodQuery query) const {
  auto* self = const_cast<EditorWidget*>(this);
  const Document& doc = model_.Doc();
  const int caret = model_.Caret();
  const int line = doc.LineOf(caret);
  const int start = doc.LineStart(line);
  switch (query) {
    case Qt::ImEnabled:
      return true;
    case Qt::ImCursorRectangle:
      return QRectF(self->CaretRect().translated(viewport()->pos()));
    case Qt::ImFont:
      return style_.font;
    case Qt::ImHints:
      return static_cast<int>(Qt::ImhMultiLine);
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition: {
      const int pos = query == Qt::ImCursorPosition ? caret : model_.Anchor();
      const int at = std::clamp(pos, start, doc.LineEnd(line));
      return static_cast<int>(ShownRange(doc, start, at).size());
    }
    case Qt::ImSurroundingText:
      return ShownRange(doc, start, doc.LineEnd(line));
    case Qt::ImCurrentSelection:
      return PlainText(ShownRange(doc, model_.SelStart(), model_.SelEnd()));
    default:
      return QAbstractScrollArea::inputMethodQuery(query);
  }
}

// --- Focus ---------------------------------------------------------------------------------------

void EditorWidget::focusInEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusInEvent(e);
  caretShown_ = true;
  blink_.start(QApplication::cursorFlashTime() / 2, this);
  viewport()->update();
}

void EditorWidget::focusOutEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusOutEvent(e);
  blink_.stop();
  // The input method commits what it composed before the focus goes.
  composing_ = false;
  if (preedit_) {
    preedit_.reset();
    views_.erase(model_.Doc().LineOf(model_.Caret()));
  }
  viewport()->update();
}

// --- Mouse ---------------------------------------------------------------------------------------

void EditorWidget::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) {
    bool atRowEnd = false;
    const int pos = PositionAt(e->position().toPoint(), &atRowEnd);
    userMove_ = true;
    MoveCaret(pos, e->modifiers() & Qt::ShiftModifier, atRowEnd);
    userMove_ = false;
    dragging_ = true;
    wordAnchor_ = {-1, -1};
  } else if (e->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
    PasteAt(e->position().toPoint(), QApplication::clipboard()->text(QClipboard::Selection));
  }
  if (onMouseDown) onMouseDown();
}

void EditorWidget::mouseMoveEvent(QMouseEvent* e) {
  if (!dragging_ || !(e->buttons() & Qt::LeftButton)) return;
  bool atRowEnd = false;
  int pos = PositionAt(e->position().toPoint(), &atRowEnd);
  int anchor = model_.Anchor();
  if (wordAnchor_.first >= 0) {
    // After a double click the selection grows by whole words.
    const std::pair<int, int> word = WordAt(model_.Doc(), pos);
    anchor = pos < wordAnchor_.first ? wordAnchor_.second : wordAnchor_.first;
    pos = pos < wordAnchor_.first ? word.first : std::max(word.second, wordAnchor_.second);
  }
  model_.SetSelection(anchor, pos);
  caretAtRowEnd_ = atRowEnd;
  ScrollToCaret();
}

void EditorWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && dragging_) {
    dragging_ = false;
    SetPrimarySelection();
  }
}

void EditorWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) {
    const std::pair<int, int> word = WordAt(model_.Doc(), PositionAt(e->position().toPoint()));
    userMove_ = true;
    model_.SetSelection(word.first, word.second);
    userMove_ = false;
    wordAnchor_ = word;
    dragging_ = true;
  }
  // The status bar reads the selection's start, as after a click.
  if (onMouseDown) onMouseDown();
}

// --- Clipboard selection and drops ---------------------------------------------------------------

void EditorWidget::SetPrimarySelection() {
  QClipboard* clipboard = QApplication::clipboard();
  if (!clipboard->supportsSelection() || model_.SelLength() == 0) return;
  clipboard->setText(PlainText(ShownRange(model_.Doc(), model_.SelStart(), model_.SelEnd())),
                     QClipboard::Selection);
}

void EditorWidget::InsertFromUser(QStringView text) {
  const Bytes bytes = StorableBytes(text);
  if (bytes.empty()) return;
  model_.ReplaceSelection(bytes, EditKind::Other);
  ScrollToCaret();
}

void EditorWidget::PasteAt(QPoint point, QStringView text) {
  const int pos = PositionAt(point);
  model_.SetSelection(pos, pos);
  InsertFromUser(text);
}

void EditorWidget::dragEnterEvent(QDragEnterEvent* e) {
  if (!DroppedFilePaths(e->mimeData()).empty() || e->mimeData()->hasText()) e->acceptProposedAction();
}

void EditorWidget::dragMoveEvent(QDragMoveEvent* e) {
  if (!DroppedFilePaths(e->mimeData()).empty() || e->mimeData()->hasText()) e->acceptProposedAction();
}

void EditorWidget::dropEvent(QDropEvent* e) {
  const std::vector<std::string> files = DroppedFilePaths(e->mimeData());
  if (!files.empty()) {
    e->acceptProposedAction();
    if (onFilesDropped) onFilesDropped(files);
    return;
  }
  if (!e->mimeData()->hasText()) return;
  e->acceptProposedAction();
  PasteAt(e->position().toPoint(), e->mimeData()->text());
}

}  // namespace pemrin::qt
