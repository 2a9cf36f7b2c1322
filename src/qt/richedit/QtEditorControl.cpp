#include "qt/richedit/QtEditorControl.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "qt/richedit/ShownText.h"

namespace pemrin::qt {

QtEditorControl::QtEditorControl(QWidget* parent) : widget_(new EditorWidget(Model(), parent)) {
  widget_->onRowsChanged = [this] { RowsChanged(); };
  QtEditorControl::SetFont(Font());
}

QtEditorControl::~QtEditorControl() {
  // The widget works on the model: it goes first.
  delete widget_.data();
}

void QtEditorControl::SetFont(const FontSpec& font) {
  ModelEditor::SetFont(font);
  QFont f = widget_->font();
  if (!font.name.empty()) f.setFamily(QString::fromStdString(font.name));
  f.setPointSize(std::max(1, font.size));
  f.setItalic(font.italic);
  f.setBold(font.bold);
  widget_->SetTextFont(f);
}

void QtEditorControl::SetFontColor(TColor color) {
  ModelEditor::SetFontColor(color);
  widget_->SetColors(color, Color());
}

void QtEditorControl::SetColor(TColor color) {
  ModelEditor::SetColor(color);
  widget_->SetColors(FontColor(), color);
}

void QtEditorControl::ScrollCaret() {
  if (visible_) {
    widget_->ScrollToCaret();
    return;
  }
  // In a batch the view stays where it is; the last two scrolls are made when it ends, which
  // leaves the view where all of them would (a pass scrolls to the end of the text and back to
  // the caret, or to thousands of matches and then the end).
  if (scrollsPending_.size() == 2) scrollsPending_.erase(scrollsPending_.begin());
  scrollsPending_.push_back(Model().Caret());
}

void QtEditorControl::Scroll(int code) {
  if (code == 2) widget_->ScrollPages(-1);
  if (code == 3) widget_->ScrollPages(1);
}

void QtEditorControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (!visible) return;
  if (focusPending_) {
    focusPending_ = false;
    TakeFocus();
  }
  for (int caret : scrollsPending_) widget_->ScrollTo(std::min(caret, TextLength()));
  scrollsPending_.clear();
}

void QtEditorControl::SetFocus() {
  if (!visible_) {
    focusPending_ = true;
    return;
  }
  TakeFocus();
}

void QtEditorControl::TakeFocus() {
  // The focus inside a window that is not the active one (the find dialog is) would reach the
  // keys only once the user clicks the window: its window becomes the active one too, unless a
  // modal dialog holds the keys.
  QWidget* top = widget_->window();
  if (top->isVisible() && !top->isActiveWindow() && !QApplication::activeModalWidget())
    top->activateWindow();
  widget_->setFocus();
}

void QtEditorControl::SetWordWrap(bool wrap) {
  ModelEditor::SetWordWrap(wrap);
  widget_->SetWrap(wrap);
}

std::vector<int> QtEditorControl::WrapLine(int line) const {
  return widget_->RowStartsOf(line);
}

void QtEditorControl::CutToClipboard() {
  if (SelLength() == 0) return;
  CopyToClipboard();
  Model().ReplaceSelection("", EditKind::Other);
}

void QtEditorControl::CopyToClipboard() {
  if (SelLength() == 0) return;
  QApplication::clipboard()->setText(
      PlainText(ShownRange(Doc(), Model().SelStart(), Model().SelEnd())));
}

void QtEditorControl::PasteFromClipboard() {
  const QString text = QApplication::clipboard()->text();
  if (!text.isEmpty()) widget_->InsertFromUser(text);
}

bool QtEditorControl::ClipboardHasText() const {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  return data && data->hasText() && !data->text().isEmpty();
}

}  // namespace pemrin::qt
