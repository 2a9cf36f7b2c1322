#pragma once
// The open and save dialogs of the File menu, on paths as bytes.

#include <optional>
#include <string>

class QWidget;

namespace pemrin::qt {

// Each starts in the folder of `initialDir` (the document's path, or a folder) with the name
// of `fileName` filled in, and gives the chosen file's path, or nothing when cancelled. A name
// Qt shows with U+FFFD (one that is not UTF-8) is taken only when it is the one entry of its
// folder shown so; otherwise the error box says the name cannot be used and the dialog stays.
// A name given without an extension takes that of the chosen filter's first pattern.
std::optional<std::string> ChooseFileToOpen(QWidget* parent, const std::string& fileName,
                                            const std::string& initialDir);
std::optional<std::string> ChooseFileToSave(QWidget* parent, const std::string& fileName,
                                            const std::string& initialDir);

}  // namespace pemrin::qt
