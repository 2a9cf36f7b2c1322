#pragma once
// EditorControl over the shared document model: everything both editors do the same way. An
// editor adds how its view wraps rows, scrolls, shows, takes the focus and reaches a clipboard.

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "editor/EditorControl.h"
#include "editor/EditorModel.h"
#include "editor/WrappedRows.h"

namespace pemrin {

class ModelEditor : public EditorControl, private EditorModelObserver, private DocumentObserver {
 public:
  ModelEditor();
  ~ModelEditor() override;

  EditorModel& Model() { return *model_; }
  const EditorModel& Model() const { return *model_; }

  Bytes Text() const override { return Doc().Text(); }
  int TextLength() const override { return Doc().Length(); }
  void SetText(const Bytes& text) override { model_->SetText(text); }
  int LineCount() const override;
  Bytes Line(int index) const override;
  Bytes TextRange(int pos, int count) const override;

  int SelStart() const override { return model_->SelStart(); }
  void SetSelStart(int pos) override;
  int SelLength() const override { return model_->SelLength(); }
  void SetSelLength(int length) override;
  void SetSel(int start, int end) override;
  void SelectAll() override;
  Bytes SelText() const override { return model_->SelText(); }
  void SetSelTextBuf(const Bytes& text) override;
  void SetSelTextUndoable(const Bytes& text) override;
  void ReplaceSelectionAsUser(const Bytes& text) override;

  TColor SelColor() const override { return Resolve(model_->InsertColor()); }
  void SetSelColor(TColor color) override { model_->SetSelColor(color); }
  TColor ColorAt(int pos) const override;
  void ColorTags(TColor textColor, TColor tagColor) override;
  FontSpec Font() const override { return font_; }
  void SetFont(const FontSpec& font) override { font_ = font; }
  TColor FontColor() const override { return fontColor_; }
  void SetFontColor(TColor color) override { fontColor_ = color; }
  TColor Color() const override { return background_; }
  void SetColor(TColor color) override { background_ = color; }

  int LineFromChar(int pos) const override;
  int LineIndex(int line) const override;
  void Undo() override { model_->Undo(); }
  bool CanUndo() const override { return Doc().CanUndo(); }
  void Redo() override { model_->Redo(); }
  bool CanRedo() const override { return Doc().CanRedo(); }
  void SetTextLimit(int limit) override { textLimit_ = limit; }
  int TextLimit() const { return textLimit_; }

  bool WordWrap() const override { return wordWrap_; }
  void SetWordWrap(bool wrap) override;

  int FindText(const Bytes& text, int start, int length, FindOptions options) const override;
  int FindTextBackward(const Bytes& text, int start, int length,
                       FindOptions options) const override;

  // A colour as it is drawn: kTextColor is the text colour.
  TColor Resolve(TColor color) const { return color == kTextColor ? fontColor_ : color; }

 protected:
  const Document& Doc() const { return model_->Doc(); }
  // With word wrap on: the byte columns where the rows after the first of a line start.
  virtual std::vector<int> WrapLine(int line) const = 0;
  // The view wraps anew (its width or font changed): every line's rows are found again.
  void RowsChanged();

 private:
  // [start, start + length) cut to the text, its start moved to a character's first byte;
  // nothing when no text of `needle` can lie in it.
  std::optional<std::pair<int, int>> SearchedRange(const Bytes& needle, int start,
                                                   int length) const;
  // EditorModelObserver
  void Edited() override { RaiseChange(); }
  // DocumentObserver
  void TextReplaced(const TextChange& change) override;
  void ColorsChanged(int, int) override {}
  void TextReset() override;

  std::unique_ptr<EditorModel> model_;
  mutable WrappedRows rows_;
  bool wordWrap_ = false;
  FontSpec font_;
  TColor fontColor_ = 0;
  TColor background_ = 0xFFFFFF;
  int textLimit_ = 64 * 1024;
};

}  // namespace pemrin
