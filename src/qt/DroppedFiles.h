#pragma once
// The files of a drop, for the main window and the editor alike.

#include <string>
#include <vector>

class QMimeData;

namespace pemrin::qt {

// The local files among the dropped URLs, in their order, each path as the bytes the system
// gives (a file URL's path percent-decoded, so that a name that is not UTF-8 keeps its bytes).
std::vector<std::string> DroppedFilePaths(const QMimeData* mime);

}  // namespace pemrin::qt
