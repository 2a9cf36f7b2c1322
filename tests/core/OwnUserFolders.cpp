// The core tests' process gets its own home and XDG folders before the first test runs.

#include "UserFoldersOfTheirOwn.h"

namespace {
const pemrin::testing::UserFoldersOfTheirOwn userFolders;
}  // namespace
