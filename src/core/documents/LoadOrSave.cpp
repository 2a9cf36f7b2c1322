// What every load and save ends with: the conversion to Shift_JIS after a load, and the
// document state (caption, Save item, modified flag) brought up to date.

#include <vector>

#include "app/TForm1.h"
#include "documents/kanji/KanjiConverter.h"

namespace pemrin {

void TForm1::LoadOrSave(const std::string& word) {
  if (word != "Save") {
    ConvertToShiftJis();
    if (ColoringOnOpen) ColorAllTags();
    UpdateStatusBar();
    richEdit_.SetFocus();
    richEdit_.SetSelStart(0);
  }
  OpenDialogFileName = FilePath;
  OpenDialogInitialDir = FilePath;
  FileTitle = FilePath;
  SetCaption("Pemrin " + VersionText + " " + FileTitle);
  SetItemEnabled(MenuItem::N2, false);
  Modified = false;
  DiscardRecovery();
  if (!FilePath.empty()) {
    RecentFiles.Add(FilePath);
    platform_.SetRecentFiles(RecentFiles.Paths());
  }
}

void TForm1::ConvertToShiftJis() {
  const Bytes text = richEdit_.Text();
  const auto* source = reinterpret_cast<const unsigned char*>(text.data());
  // Without room for the buffer, std::bad_alloc ends the load, and the loader puts the
  // document back as it was.
  std::vector<unsigned char> buffer(text.size() * 4, 0);
  const ConversionResult result = ConvertToSjis(source, text.size(), buffer.data(), buffer.size());
  // The status bar names the code the text was converted from. (An escape sequence of JIS
  // makes the text JIS to the converter as well, unless a byte-order mark opens it.)
  KanjiCode = static_cast<int>(result.code);
  Bytes converted(reinterpret_cast<const char*>(buffer.data()), result.length);
  // Shift_JIS comes back unchanged: putting the same text in again would only cost time.
  if (converted != text) richEdit_.SetText(converted);
}

}  // namespace pemrin
