#include "DroppedFiles.h"

#include <QMimeData>
#include <QUrl>

namespace pemrin::qt {

std::vector<std::string> DroppedFilePaths(const QMimeData* mime) {
  std::vector<std::string> paths;
  if (!mime || !mime->hasUrls()) return paths;
  for (const QUrl& url : mime->urls()) {
    // A file on another host is no local file, whatever its scheme.
    if (!url.isLocalFile() || !(url.host().isEmpty() || url.host() == "localhost")) continue;
    // The encoded path keeps a byte that is not UTF-8 as %XX; decoded text would not.
    const QByteArray encoded = url.path(QUrl::FullyEncoded).toLatin1();
    const QByteArray bytes = QByteArray::fromPercentEncoding(encoded);
    if (!bytes.isEmpty()) paths.push_back(bytes.toStdString());
  }
  return paths;
}

}  // namespace pemrin::qt
