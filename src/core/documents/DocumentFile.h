#pragma once
// Reading a file into the editor and writing the editor's text to a file, byte for byte.

#include <string>

#include "app/Types.h"
#include "editor/EditorControl.h"
#include "saving/FileIdentity.h"

namespace pemrin {

// The file's bytes, or PemrinError "ファイル %s は開けません" when it cannot be read, or
// std::bad_alloc when it is too large to load in the memory available. `identity`, when
// given, gets the identity of the file that was read.
Bytes ReadDocumentFile(const std::string& path, FileIdentity* identity = nullptr);

// Writes bytes to path so that the old file is replaced whole or not at all (see AtomicFile).
// On failure PemrinError "ファイル %s を作成できません" and the old file is untouched.
// `written`, when given, gets the identity of the file as written.
void WriteDocumentFile(const std::string& path, const Bytes& bytes,
                       FileIdentity* written = nullptr);

}  // namespace pemrin
