// Preview in the browser: the document as Save would write it, handed to the desktop's
// browser. A saved document goes as its own file; one with unsaved changes, or without a file,
// is written to a hidden preview copy beside its file (so that its relative links, pictures and
// style sheets are found), or in the user's cache folder when that folder cannot be written.
// The document itself, its file and its modified state are never touched; the preview copies
// go when the program ends.

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "app/AtomicFile.h"
#include "app/TForm1.h"
#include "app/UserFolders.h"
#include "saving/FileOps.h"

namespace pemrin {

namespace {

bool Exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error) || error;
}

// Where the preview copy of the document named `title` (empty: none) may go, the best first.
std::vector<std::string> PreviewCopyPlaces(const std::string& title) {
  const std::string name = title.empty() ? "untitled.html" : BaseNameOf(title);
  std::vector<std::string> places;
  if (!title.empty()) {
    std::string folder = FolderOf(title);
    if (folder.back() != '/') folder += '/';
    places.push_back(folder + "." + name + ".preview.html");
  }
  // Two programs may preview documents of one name from the cache folder at once.
  places.push_back(UserCacheFolder(true) + std::to_string(::getpid()) + "." + name +
                   ".preview.html");
  return places;
}

}  // namespace

void TForm1::Preview1Click() {
  const bool ownFileShows = !FileTitle.empty() && !Modified && Exists(FileTitle);
  const std::string shown = ownFileShows ? FileTitle : WritePreviewCopy();
  if (!platform_.OpenInBrowser(shown)) {
    throw PemrinError("ブラウザで " + shown + " を開けません");
  }
}

std::string TForm1::WritePreviewCopy() {
  const Bytes text = richEdit_.Text();
  std::string tried;
  for (const std::string& place : PreviewCopyPlaces(FileTitle)) {
    if (place == FileTitle) continue;  // a document named like a preview copy stays untouched
    tried = place;
    if (ReplaceFileContents(place, text) == WriteStatus::kOk) {
      previewCopies_.insert(place);
      return place;
    }
  }
  throw PemrinError("ファイル " + tried + " を作成できません");
}

void TForm1::RemovePreviewCopies() {
  for (const std::string& copy : previewCopies_) std::remove(copy.c_str());
  previewCopies_.clear();
}

}  // namespace pemrin
