#pragma once
// An editing control held in memory: the shared document model with rows of a width in bytes
// and a clipboard of its own. Used by tests and benchmarks.

#include "editor/ModelEditor.h"

namespace pemrin {

class MemoryEditor : public ModelEditor {
 public:
  // wrapWidth: with word wrap on, a line breaks into rows of at most this many bytes (a
  // double-byte character is never split); 0 means no row is ever wrapped.
  explicit MemoryEditor(int wrapWidth = 0) : wrapWidth_(wrapWidth) {}

  void ScrollCaret() override {}
  void Scroll(int) override {}

  bool Visible() const override { return visible_; }
  void SetVisible(bool visible) override { visible_ = visible; }
  void SetFocus() override { focused_ = true; }
  bool HasFocus() const { return focused_; }
  void SetRightIndent(int) override {}

  void CutToClipboard() override;
  void CopyToClipboard() override;
  void PasteFromClipboard() override;
  bool ClipboardHasText() const override { return !clipboard_.empty(); }

  // The in-memory clipboard (each MemoryEditor has its own).
  const Bytes& Clipboard() const { return clipboard_; }
  void SetClipboard(const Bytes& text) { clipboard_ = text; }

 protected:
  std::vector<int> WrapLine(int line) const override;

 private:
  bool visible_ = true;
  bool focused_ = false;
  int wrapWidth_;
  Bytes clipboard_;
};

}  // namespace pemrin
