#include "FileDialogs.h"

#include <sys/stat.h>

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

#include "ErrorBox.h"
#include "PathText.h"

namespace pemrin::qt {

namespace {

// The file dialogs' filters: the text the user sees, then the patterns Qt reads.
const char* const kOpenFilters[] = {
    "HTMLファイル(*.html, *.htm, *.shtml) (*.html *.htm *.shtml)",
    "テキストファイル(*.txt) (*.txt)",
};
const char* const kSaveFilters[] = {
    "HTMLファイル(*.html) (*.html)",
    "HTMLファイル(*.htm) (*.htm)",
    "テキストファイル(*.txt) (*.txt)",
};

template <std::size_t N>
QStringList Filters(const char* const (&filters)[N]) {
  QStringList list;
  for (const char* filter : filters) list << QString::fromUtf8(filter);
  return list;
}

// The extension of a filter's first pattern: "html" for "HTMLファイル(*.html) (*.html)".
QString FirstExtension(const QString& filter) {
  const QString patterns = filter.section('(', -1);
  const int star = patterns.indexOf(QStringLiteral("*."));
  if (star < 0) return QString();
  QString extension = patterns.mid(star + 2);
  const int end = extension.indexOf(QRegularExpression(QStringLiteral("[ ,)]")));
  return end < 0 ? extension : extension.left(end);
}

bool IsFolder(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Qt's file dialog, which takes a chosen name that Qt shows with U+FFFD only as the entry the
// user saw: Qt itself would look for (and open or write) the file named with U+FFFD.
class ByteNameFileDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  // The chosen file's path, once the dialog has been accepted.
  std::optional<std::string> Chosen() const {
    if (chosen_) return chosen_;
    const QStringList files = selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    return PathBytes(files.first());
  }

  void accept() override {
    // A name typed without an extension takes the chosen filter's, as the platform's own
    // dialogs do.
    setDefaultSuffix(FirstExtension(selectedNameFilter()));
    const QStringList files = selectedFiles();
    if (files.isEmpty()) return QFileDialog::accept();
    const std::optional<std::string> bytes = PathBytes(files.first());
    const bool lookalike = files.first().contains(QChar::ReplacementCharacter);
    if (!bytes || (lookalike && IsFolder(*bytes))) {
      ShowErrorBox(this, ShownText("不正なファイル名 - " + files.first().toStdString()));
      return;
    }
    if (!lookalike) return QFileDialog::accept();
    // The entry exists: saving over it asks first, as Qt asks for any other name.
    if (acceptMode() == AcceptSave &&
        QMessageBox::warning(this, windowTitle(),
                             tr("%1 already exists.\nDo you want to replace it?")
                                 .arg(ShownText(bytes->substr(bytes->rfind('/') + 1))),
                             QMessageBox::Yes | QMessageBox::No,
                             QMessageBox::No) != QMessageBox::Yes) {
      return;
    }
    chosen_ = bytes;
    QDialog::accept();
  }

 private:
  std::optional<std::string> chosen_;
};

std::optional<std::string> RunFileDialog(QWidget* parent, QFileDialog::AcceptMode mode,
                                         const QStringList& filters, const std::string& fileName,
                                         const std::string& initialDir) {
  ByteNameFileDialog dialog(parent);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                     : QFileDialog::AnyFile);
  dialog.setNameFilters(filters);
  if (!initialDir.empty()) {
    QFileInfo info(QtPath(initialDir));
    dialog.setDirectory(info.isDir() ? info.absoluteFilePath() : info.absolutePath());
  }
  if (!fileName.empty()) dialog.selectFile(QFileInfo(QtPath(fileName)).fileName());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Chosen();
}

}  // namespace

std::optional<std::string> ChooseFileToOpen(QWidget* parent, const std::string& fileName,
                                            const std::string& initialDir) {
  return RunFileDialog(parent, QFileDialog::AcceptOpen, Filters(kOpenFilters), fileName,
                       initialDir);
}

std::optional<std::string> ChooseFileToSave(QWidget* parent, const std::string& fileName,
                                            const std::string& initialDir) {
  return RunFileDialog(parent, QFileDialog::AcceptSave, Filters(kSaveFilters), fileName,
                       initialDir);
}

}  // namespace pemrin::qt
