/*
 * Reads and writes a document's file whole. Before reading, a file too large for the memory left
 * is refused with std::bad_alloc. A failed read or write becomes a PemrinError naming the path.
 */
#include "documents/DocumentFile.h"

#include "app/AtomicFile.h"
#include "documents/MemoryCheck.h"

namespace pemrin {

Bytes ReadDocumentFile(const std::string& path, FileIdentity* identity) {
  const FileIdentity before = IdentityOfPath(path);
  // The size check runs only when the file's identity could be taken; otherwise ReadWholeFile
  // alone decides.
  if (before.known) RefuseIfTooLargeToLoad(before.size);
  Bytes bytes;
  if (ReadWholeFile(path, bytes, identity) != ReadStatus::kOk) {
    throw PemrinError("ファイル " + path + " は開けません");
  }
  return bytes;
}

void WriteDocumentFile(const std::string& path, const Bytes& bytes, FileIdentity* written) {
  if (ReplaceFileContents(path, bytes, written) != WriteStatus::kOk) {
    throw PemrinError("ファイル " + path + " を作成できません");
  }
}

}  // namespace pemrin
