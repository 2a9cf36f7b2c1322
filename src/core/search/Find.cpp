// Find and Find Next: the search step that both dialogs use, and the find dialog's handlers.

#include <algorithm>

#include "app/TForm1.h"
#include "editor/Sjis.h"

namespace pemrin {

Bytes CutDialogText(const Bytes& text) {
  if (text.size() <= static_cast<std::size_t>(kDialogTextLimit)) return text;
  std::size_t end = 0;
  while (end < text.size()) {
    std::size_t next = end + SjisCharLength(text.data(), text.size(), end);
    if (next > static_cast<std::size_t>(kDialogTextLimit)) break;
    end = next;
  }
  return text.substr(0, end);
}

// The search runs forward from the end of the selection to the end of the text; an occurrence
// that is already selected is stepped over. With wrapping on, a search that reaches the end
// goes on from the start and the status bar says so. While Replace All runs, a miss is silent
// and leaves the caret at the end with nothing selected, which ends its loop; it never wraps.
bool TForm1::FindNextMatch(const FindDialogState& dialog) {
  const int start = richEdit_.SelStart() + richEdit_.SelLength();
  const int length = richEdit_.TextLength() - start;
  int found = richEdit_.FindText(dialog.findText, start, length, dialog.Options());
  if (found == -1 && dialog.wrapAround && !ReplacingAll) {
    found = richEdit_.FindText(dialog.findText, 0, richEdit_.TextLength(), dialog.Options());
    if (found != -1) platform_.ShowStatusNote(kWrappedToStart);
  }
  if (found != -1 || ReplacingAll) {
    SelectMatch(found, dialog);
    return found != -1;
  }
  NothingFound();
  return false;
}

// Backwards: the last occurrence that ends before the selection starts; with wrapping on, the
// last of the whole text when there is none before it.
bool TForm1::FindPreviousMatch(const FindDialogState& dialog) {
  const int end = richEdit_.SelStart();
  int found = richEdit_.FindTextBackward(dialog.findText, 0, end, dialog.Options());
  if (found == -1 && dialog.wrapAround) {
    found =
        richEdit_.FindTextBackward(dialog.findText, 0, richEdit_.TextLength(), dialog.Options());
    if (found != -1) platform_.ShowStatusNote(kWrappedToEnd);
  }
  if (found == -1) {
    NothingFound();
    return false;
  }
  SelectMatch(found, dialog);
  return true;
}

void TForm1::SelectMatch(int found, const FindDialogState& dialog) {
  richEdit_.SetFocus();
  richEdit_.SetSelStart(found);
  richEdit_.SetSelLength(static_cast<int>(dialog.findText.size()));
  richEdit_.ScrollCaret();
}

void TForm1::NothingFound() {
  platform_.Beep();
  platform_.ShowMessage("見つかりませんでした");
}

// Both dialogs open at a third of the screen's width and height, also after the user has moved
// them away.
void TForm1::Find2Click() {
  const ScreenSize screen = platform_.Screen();
  platform_.ShowFindDialog(screen.width / 3, screen.height / 3);
}

// F3 and the dialog's Find Next button: with the dialog on screen, search with what it holds
// now; otherwise only bring the dialog up.
void TForm1::FindDialog1Find() {
  if (FindDialogShown) {
    FindNextMatch(FindDialog1);
  } else {
    Find2Click();
  }
}

// Shift+F3: the same, backwards.
void TForm1::FindPrevious1Click() {
  if (FindDialogShown) {
    FindPreviousMatch(FindDialog1);
  } else {
    Find2Click();
  }
}

void TForm1::FindDialog1Show() {
  FindDialogShown = true;
}

void TForm1::FindDialog1Close() {
  FindDialogShown = false;
}

}  // namespace pemrin
