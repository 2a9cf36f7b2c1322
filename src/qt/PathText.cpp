/*
 * Converts paths between the bytes the logic keeps and Qt's text through QFile::decodeName and
 * encodeName. PathBytes rebuilds a path one slash-separated part at a time. A part holding U+FFFD
 * is looked up among the entries of the folder built so far. Any other part must come back
 * unchanged from encoding and decoding.
 */
#include "PathText.h"

#include <QFile>
#include <QStringList>

#include "app/FolderEntries.h"
#include "app/ShownText.h"

namespace pemrin::qt {

namespace {

QString Decoded(const std::string& bytes) {
  return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

// The entry of `folder` that Qt shows as `shown`, when there is exactly one.
std::optional<std::string> OnlyEntryShownAs(const std::string& folder, const QString& shown) {
  std::optional<std::string> match;
  // An empty folder is the first part of a relative path, so the current directory is read.
  for (const std::string& entry : FolderEntries(folder.empty() ? "." : folder)) {
    if (Decoded(entry) != shown) continue;
    // A second entry shown the same way makes the name ambiguous, so nothing is returned.
    if (match) return std::nullopt;
    match = entry;
  }
  return match;
}

}  // namespace

QString ShownText(const std::string& bytes) {
  return QString::fromStdString(pemrin::ShownText(bytes));
}

QString QtPath(const std::string& path) {
  return Decoded(path);
}

std::optional<std::string> PathBytes(const QString& path) {
  std::string bytes;
  const QStringList parts = path.split(QLatin1Char('/'));
  for (qsizetype i = 0; i < parts.size(); ++i) {
    if (i > 0) bytes += '/';
    const QString& part = parts[i];
    if (part.contains(QChar::ReplacementCharacter)) {
      const std::optional<std::string> entry = OnlyEntryShownAs(bytes, part);
      if (!entry) return std::nullopt;
      bytes += *entry;
      continue;
    }
    const std::string encoded = QFile::encodeName(part).toStdString();
    if (Decoded(encoded) != part) return std::nullopt;
    bytes += encoded;
  }
  return bytes;
}

}  // namespace pemrin::qt
