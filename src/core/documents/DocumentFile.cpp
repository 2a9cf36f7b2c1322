#include "documents/DocumentFile.h"

#include <filesystem>
#include <new>
#include <system_error>

#include "app/AtomicFile.h"
#include "editor/MemoryRoom.h"

namespace pemrin {

Bytes ReadDocumentFile(const std::string& path) {
  Bytes bytes;
  if (ReadWholeFile(path, bytes) != ReadStatus::kOk) {
    throw PemrinError("ファイル " + path + " は開けません");
  }
  return bytes;
}

void LoadFileIntoEditor(EditorControl& editor, const std::string& path) {
  // A file too large for the memory left is refused before anything changes.
  const std::string refused = "ファイル " + path + " は大きすぎて開けません（メモリが足りません）";
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (!error && MemoryToOpen(size) > MemoryLeft()) throw PemrinError(refused);
  try {
    editor.SetText(ReadDocumentFile(path));
  } catch (const std::bad_alloc&) {
    throw PemrinError(refused);
  }
}

void WriteDocumentFile(const std::string& path, const Bytes& bytes) {
  if (ReplaceFileContents(path, bytes) != WriteStatus::kOk) {
    throw PemrinError("ファイル " + path + " を作成できません");
  }
}

void SaveEditorToFile(EditorControl& editor, const std::string& path) {
  WriteDocumentFile(path, editor.Text());
}

}  // namespace pemrin
