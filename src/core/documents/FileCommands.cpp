// The file commands: the question before changes are lost, Open, Save, Save As, dropped files
// and the command-line file.

#include <cctype>
#include <filesystem>
#include <new>

#include "app/LongWork.h"
#include "app/TForm1.h"
#include "documents/DocumentFile.h"
#include "documents/kanji/KanjiConverter.h"

namespace pemrin {

namespace {
constexpr const char* kRefusalText =
    "拡張子*.html, *.htm, *.shtml, *.txt以外のファイルは開けない仕様です。";
constexpr const char* kOpenErrorCaption = "Open Error";
}  // namespace

bool AcceptedExtension(const std::string& name) {
  std::string tail = name.size() < 4 ? name : name.substr(name.size() - 4);
  for (char& c : tail) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return tail == "HTML" || tail == ".HTM" || tail == ".TXT";
}

// Writes the document under path; FilePath names it only once the write has succeeded, so
// that Save never aims at a file the caption does not name. Nothing is written when the
// overwrite question is declined.
void TForm1::SaveDocumentAs(const std::string& path) {
  if (!MayOverwrite(path)) return;
  const LongWork work(platform_);
  FileIdentity written;
  WriteDocumentFile(path, richEdit_.Text(), &written);
  FilePath = path;
  SetDocumentIdentity(written);
  LoadOrSave("Save");
}

// Reads path into the editor; on a failed read, or when memory runs out, FilePath and the
// document stay as they were.
void TForm1::LoadDocument(const std::string& path) {
  const LongWork work(platform_);
  FileIdentity identity;
  Bytes bytes = ReadDocumentFile(path, &identity);
  KeepDocumentIfOutOfMemory([&] {
    // UTF-16 goes in as TextForEditor gives it, which the editor's line breaks cannot break.
    richEdit_.SetText(TextForEditor(bytes));
    Bytes().swap(bytes);
    FilePath = path;
    SetDocumentIdentity(identity);
    LoadOrSave("Load");
  });
}

bool TForm1::ConfirmSave() {
  if (!Modified) return true;
  const MsgResult answer =
      platform_.MessageBox("更新作業中です。保存しますか？", "更新中の終了に対する警告",
                           MsgButtons::YesNoCancel, MsgIcon::None);
  if (answer == MsgResult::No) return true;
  if (answer != MsgResult::Yes) return false;
  std::optional<std::string> chosen = platform_.SaveFileDialog(FileTitle, FileTitle);
  if (!chosen) return false;
  SaveDocumentAs(*chosen);
  return !Modified;  // the overwrite question was declined
}

void TForm1::Open1Click() {
  if (!ConfirmSave()) return;
  bool retry = false;
  do {
    std::optional<std::string> chosen =
        platform_.OpenFileDialog(OpenDialogFileName, OpenDialogInitialDir);
    if (!chosen) continue;
    retry = !LoadOrAskToRetry(*chosen);
  } while (retry);
}

bool TForm1::LoadOrAskToRetry(const std::string& path) {
  try {
    LoadDocument(path);
    return true;
  } catch (const PemrinError& error) {
    return platform_.MessageBox(error.what(), kOpenErrorCaption, MsgButtons::RetryCancel,
                                MsgIcon::None) != MsgResult::Retry;
  }
}

void TForm1::OpenRecentFile(int index) {
  if (index < 0 || index >= static_cast<int>(RecentFiles.Paths().size())) return;
  const std::string path = RecentFiles.Paths()[index];
  std::error_code error;
  if (!std::filesystem::exists(path, error) && !error) {
    platform_.MessageBox("ファイル " + path + " が見つかりません。最近使ったファイルから外します。",
                         kOpenErrorCaption, MsgButtons::Ok, MsgIcon::Warning);
    RecentFiles.Remove(path);
    platform_.SetRecentFiles(RecentFiles.Paths());
    return;
  }
  if (!ConfirmSave()) return;
  // A file that cannot be read is tried again for as long as the user asks.
  while (!LoadOrAskToRetry(path)) {
  }
}

void TForm1::N2Click() {
  // A disabled Save item saves nothing, whichever way it is reached.
  if (!ItemEnabled(MenuItem::N2)) return;
  SaveDocumentAs(FilePath);
}

void TForm1::SaveAs1Click() {
  std::optional<std::string> chosen = platform_.SaveFileDialog(FileTitle, FileTitle);
  if (!chosen) return;
  SaveDocumentAs(*chosen);
}

void TForm1::DropFiles(const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  const std::string& name = paths.front();
  if (!AcceptedExtension(name)) {
    platform_.MessageBox(kRefusalText, kOpenErrorCaption, MsgButtons::Ok, MsgIcon::Warning);
    return;
  }
  if (!ConfirmSave()) return;
  LoadDocument(name);
}

void TForm1::CommandLineStep() {
  FilePath.clear();
  const std::vector<std::string> arguments = platform_.Arguments();
  if (!arguments.empty()) {
    if (AcceptedExtension(arguments.front())) {
      // Refused for want of memory, the file leaves the default document in its place.
      try {
        LoadDocument(arguments.front());
        return;
      } catch (const std::bad_alloc&) {
        platform_.ShowMessage(kOutOfMemoryText);
      }
    } else {
      platform_.MessageBox(kRefusalText, kOpenErrorCaption, MsgButtons::Ok, MsgIcon::Warning);
    }
  }
  LoadOrSave("Load");
}

}  // namespace pemrin
