// Edits made by other programs: the document's file is remembered as last loaded or saved, so
// that a save never overwrites another program's text without a question, and a file changed
// on disk is noticed when the window becomes active again.

#include "app/TForm1.h"

namespace pemrin {

namespace {

constexpr const char* kCaption = "他のプログラムによる変更";

std::string Changed(const std::string& path, const char* rest) {
  return "ファイル " + path + " は他のプログラムによって変更されています。" + rest;
}

}  // namespace

void TForm1::SetDocumentIdentity(const FileIdentity& identity) {
  DocumentIdentity = identity;
  noticedIdentity_.reset();
}

bool TForm1::MayOverwrite(const std::string& path) {
  if (!DocumentIdentity.known || path != FileTitle) return true;
  const FileIdentity now = IdentityOfPath(path);
  if (now == DocumentIdentity) return true;
  noticedIdentity_ = now;  // told here: coming back to the window says it no more
  return platform_.MessageBox(Changed(path, "上書きしますか？"), kCaption, MsgButtons::YesNo,
                              MsgIcon::Warning, MsgResult::No) == MsgResult::Yes;
}

void TForm1::FormActivate() {
  if (!DocumentIdentity.known || FileTitle.empty()) return;
  const FileIdentity now = IdentityOfPath(FileTitle);
  if (now == DocumentIdentity || (noticedIdentity_ && *noticedIdentity_ == now)) return;
  noticedIdentity_ = now;
  if (!now.known) {
    platform_.MessageBox("ファイル " + FileTitle + " は他のプログラムによって削除されています。",
                         kCaption, MsgButtons::Ok, MsgIcon::Warning);
  } else if (Modified) {
    platform_.MessageBox(Changed(FileTitle, "編集中の文書は読み込み直しません。"), kCaption,
                         MsgButtons::Ok, MsgIcon::Warning);
  } else if (platform_.MessageBox(Changed(FileTitle, "読み込み直しますか？"), kCaption,
                                  MsgButtons::YesNo, MsgIcon::Warning) == MsgResult::Yes) {
    LoadDocument(FileTitle);
  }
}

void TForm1::KeepDocumentIfOutOfMemory(const std::function<void()>& step) {
  const Bytes text = richEdit_.Text();
  const std::string filePath = FilePath, fileTitle = FileTitle, caption = caption_;
  const std::string openName = OpenDialogFileName, openFolder = OpenDialogInitialDir;
  const FileIdentity identity = DocumentIdentity;
  const int kanjiCode = KanjiCode;
  const bool modified = Modified, saveEnabled = n2Enabled_;
  try {
    step();
  } catch (const std::bad_alloc&) {
    richEdit_.SetText(text);
    if (ColoringOnOpen) ColorAllTags();
    FilePath = filePath;
    SetDocumentIdentity(identity);
    KanjiCode = kanjiCode;
    FileTitle = fileTitle;
    OpenDialogFileName = openName;
    OpenDialogInitialDir = openFolder;
    SetCaption(caption);
    SetItemEnabled(MenuItem::N2, saveEnabled);
    Modified = modified;
    throw;
  }
}

}  // namespace pemrin
