#pragma once
// The entries of a folder by their names' bytes, which Qt's listings give only as decoded text.

#include <string>
#include <vector>

namespace pemrin {

// The names in `folder` as the system gives them, without "." and "..", in no set order; empty
// when it cannot be read.
std::vector<std::string> FolderEntries(const std::string& folder);

}  // namespace pemrin
