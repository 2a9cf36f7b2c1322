#pragma once
// Whole-file reading and writing for documents and the small files beside the program
// (settings, dictionaries, templates). A write never leaves a half-written file, and the file
// stays the file it was: see ReplaceFileContents.

#include <string>

#include "app/Types.h"
#include "saving/FileIdentity.h"

namespace pemrin {

enum class ReadStatus { kOk, kMissing, kFailed };

// Reads the whole file into `out`. kMissing when the file (or its folder) does not exist,
// kFailed when it exists but cannot be read or is not a plain file; `out` is then unchanged.
// `identity`, when given, gets the identity of the file that was read.
ReadStatus ReadWholeFile(const std::string& path, Bytes& out, FileIdentity* identity = nullptr);

enum class WriteStatus { kOk, kCannotCreate, kCannotWrite };

// Replaces the file's contents with `data`, creating it if needed. kCannotCreate when no file
// can be made there (no such folder, no permission, the name taken by a folder), kCannotWrite
// when the file is write-protected or writing or replacing failed; in every case the old file
// is untouched. A symbolic link is written through, also when the file it names is missing.
//
// Two ways, chosen by what a new file could carry. Normally a new temporary file beside the
// old one takes its place in one rename, with the old file's mode, owner and group, extended
// attributes and ACLs. When a new file could not carry all of that (the file has more hard
// links, its owner or group cannot be given, an attribute cannot be copied) or the folder
// cannot be written, the file is rewritten where it is, after a backup of its old bytes (see
// InPlaceRewrite). Either way the temporary files of killed saves beside it are removed.
// `written`, when given, gets the identity of the file as written.
WriteStatus ReplaceFileContents(const std::string& path, const Bytes& data,
                                FileIdentity* written = nullptr);

}  // namespace pemrin
