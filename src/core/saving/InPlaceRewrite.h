#pragma once
// Rewriting a file where it is, for when a new file could not take its place: the old bytes
// are first copied to a backup (beside the file when its folder can be written, else in the
// user's state folder) and noted in a backup record, so that a kill or a power cut in the
// middle leaves a whole copy of the old text; both go once the new bytes are on disk.

#include <string>

#include "app/AtomicFile.h"
#include "saving/FileIdentity.h"

namespace pemrin {

// Rewrites target (an existing plain file) with data. kCannotWrite when it cannot be opened,
// backed up or written; the file is then as it was (put back from the backup when a write
// failed half-way, or else left torn beside its backup and record).
WriteStatus RewriteInPlace(const std::string& target, const Bytes& data, FileIdentity* written);

}  // namespace pemrin
