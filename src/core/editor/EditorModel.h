#pragma once
// The document with its selection and the colour of what is inserted next: what both editors
// do to the text, by the program's calls and by the user's keys and mouse, written once.
//
// - The selection is an anchor and a caret on character boundaries; the program's selections
//   (Select) put the caret at their end, the user's (SetSelection) where the user moved it.
// - What is inserted takes the colour of what the selection held: its first byte, or the byte
//   before an empty selection (the first byte at the start), unless a colour was chosen for it
//   since the selection was set; after an edit the inserted text's colour holds on.
// - Selections made by anything but an edit end the typing step of the undo history.

#include <optional>
#include <string_view>
#include <vector>

#include "editor/Document.h"

namespace pemrin {

class EditorModelObserver {
 public:
  virtual ~EditorModelObserver() = default;
  // The text changed (the selection already follows it).
  virtual void Edited() {}
  virtual void SelectionChanged() {}
};

class EditorModel {
 public:
  Document& Doc() { return doc_; }
  const Document& Doc() const { return doc_; }

  // --- Selection ---------------------------------------------------------------------------------
  int Anchor() const { return anchor_; }
  int Caret() const { return caret_; }
  int SelStart() const { return std::min(anchor_, caret_); }
  int SelEnd() const { return std::max(anchor_, caret_); }
  int SelLength() const { return SelEnd() - SelStart(); }
  Bytes SelText() const { return doc_.Range(SelStart(), SelLength()); }
  // The program's selection of length bytes from start: the start snaps down to its
  // character, the end of a non-empty range up to the end of the character it falls in; the
  // range is cut at the end of the text. The caret stands at its end.
  void Select(int start, int length);
  // The user's selection: both ends snapped down to their characters.
  void SetSelection(int anchor, int caret);

  // --- The colour of what is inserted next
  // -------------------------------------------------------- A TColor or kTextColor.
  TColor InsertColor() const;
  // Colours the selection and what is inserted next.
  void SetSelColor(TColor color);

  // --- Edits -------------------------------------------------------------------------------------
  void SetText(std::string_view text);
  // Replaces the selection; the caret after the new text. Recorded for undo as `record` says.
  void ReplaceSelection(std::string_view text, std::optional<EditKind> record);
  // Backspace (backward) and Delete: the selection, or the character before or after the
  // caret; a series of them at one place is one step of the undo history.
  void DeleteChar(bool backward);
  // Undo selects the text it put back; Redo puts the caret after the text it put back.
  bool Undo();
  bool Redo();

  void AddObserver(EditorModelObserver* observer);
  void RemoveObserver(EditorModelObserver* observer);

 private:
  void Place(int anchor, int caret);
  void NotifySelection();
  void NotifyEdit();

  Document doc_;
  int anchor_ = 0, caret_ = 0;
  // Chosen for what is inserted next, since the selection was set.
  std::optional<TColor> chosenColor_;
  std::vector<EditorModelObserver*> observers_;
};

}  // namespace pemrin
