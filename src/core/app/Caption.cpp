// The caption, the modified state, the Save item and the status bar.

#include <string>

#include "app/TForm1.h"
#include "documents/kanji/KanjiConverter.h"

namespace pemrin {

// Save is enabled only when the document already has a file title; for an untitled document the
// item keeps whatever state it had.
void TForm1::RichEdit1Change() {
  if (!FileTitle.empty()) SetItemEnabled(MenuItem::N2, true);
  SetCaption("Pemrin " + VersionText + " " + FileTitle + "(更新)");
  Modified = true;
  ScheduleRecoveryWrite();
}

// SaveUiState and RestoreUiState work as a pair: the Saved fields keep the caption, the Save
// item's state and Modified until they are restored.
void TForm1::SaveUiState() {
  SavedCaption = caption_;
  SavedSaveEnabled = n2Enabled_;
  SavedModified = Modified;
}

void TForm1::RestoreUiState() {
  SetCaption(SavedCaption);
  SetItemEnabled(MenuItem::N2, SavedSaveEnabled);
  Modified = SavedModified;
}

void TForm1::UpdateStatusBar() {
  const std::string code = KanjiCodeWord(KanjiCode);
  // LineFromChar(-1) gives the caret's line. The column is SelStart minus that line's first index:
  // SelStart 15 on a line starting at 10 shows column 6, with both numbers shown from 1.
  int line = richEdit_.LineFromChar(-1);
  int start = richEdit_.LineIndex(line);
  int column = richEdit_.SelStart() - start;
  statusText_ = "カーソル位置：" + std::to_string(line + 1) + "行" + std::to_string(column + 1) +
                "列　[" + code + "]";
  platform_.SetStatusText(statusText_);
}

void TForm1::RichEdit1KeyUp(int, ShiftState) {
  UpdateStatusBar();
}

void TForm1::RichEdit1MouseDown() {
  UpdateStatusBar();
}

}  // namespace pemrin
