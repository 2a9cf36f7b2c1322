#pragma once
// The editing control of the main window: EditorControl over the shared document model, shown
// by an EditorWidget that it owns. The main window calls the control; the control calls the
// widget and the model; the widget acts on the model and reports keys and clicks through its
// callbacks.
//
// - Text() is the document's bytes; what the user types, pastes or drops goes in as code page
//   932 stores it (characters it cannot hold as "&#N;"), so what is on screen is what is saved.
// - SetVisible(false) starts a batch: the widget stays shown, but ScrollCaret and SetFocus are
//   only recorded and are made at SetVisible(true); of the ScrollCarets, the last two.
// - SetFocus makes the editor's window the active one as well (Find Next in the modeless find
//   dialog leaves the keys with the editor).
// - With word wrap the rows are the widget's, each wrapped row a line for LineFromChar.
// - The clipboard gets the characters alone: no marks of which code a character came from.
// - The text limit is recorded but not enforced, neither for the program nor for typing.

#include <QPointer>
#include <utility>
#include <vector>

#include "editor/ModelEditor.h"
#include "qt/richedit/EditorWidget.h"

class QWidget;

namespace pemrin::qt {

class QtEditorControl : public ModelEditor {
 public:
  explicit QtEditorControl(QWidget* parent = nullptr);
  ~QtEditorControl() override;

  EditorWidget* Widget() const { return widget_; }

  void SetFont(const FontSpec& font) override;
  void SetFontColor(TColor color) override;
  void SetColor(TColor color) override;

  void ScrollCaret() override;
  void Scroll(int code) override;

  bool Visible() const override { return visible_; }
  void SetVisible(bool visible) override;
  void SetFocus() override;
  void SetWordWrap(bool wrap) override;
  void SetRightIndent(int) override {}

  void CutToClipboard() override;
  void CopyToClipboard() override;
  void PasteFromClipboard() override;
  bool ClipboardHasText() const override;

 protected:
  std::vector<int> WrapLine(int line) const override;

 private:
  void TakeFocus();

  QPointer<EditorWidget> widget_;
  bool visible_ = true;
  std::vector<int> scrollsPending_;  // the carets of the last two ScrollCarets of a batch
  bool focusPending_ = false;
};

}  // namespace pemrin::qt
