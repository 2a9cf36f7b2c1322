/*
 * A list of byte lines, loaded from a file or from bytes, looked up without ASCII letter case and
 * saved with CRLF line ends.
 */
#include "tags/StringList.h"

#include <cstring>

#include "app/AtomicFile.h"
#include "tags/AnsiText.h"

namespace pemrin {

void StringList::LoadFromFile(const std::string& path, std::size_t longestEntry) {
  Bytes text;
  if (ReadWholeFile(path, text) != ReadStatus::kOk) {
    throw PemrinError("ファイル " + path + " は開けません");
  }
  LoadFromBytes(text, longestEntry);
}

void StringList::LoadFromBytes(const Bytes& text, std::size_t longestEntry) {
  const char* p = text.data();
  // The text ends at its first NUL byte, and any bytes after it are ignored.
  const char* nul = static_cast<const char*>(std::memchr(p, '\0', text.size()));
  const char* const end = nul ? nul : p + text.size();

  std::vector<Bytes> lines;
  while (p < end) {
    const char* eol = p;
    while (eol < end && *eol != '\r' && *eol != '\n') ++eol;
    // A line longer than longestEntry is dropped, not cut. With longestEntry 3, "abcd" vanishes
    // and the lines after it move up one index.
    if (static_cast<std::size_t>(eol - p) <= longestEntry) lines.emplace_back(p, eol);
    p = eol;
    if (p == end) break;
    const bool cr = *p++ == '\r';
    // A lone CR or a lone LF also ends a line, so "a\r\rb" gives "a", "", "b". A final line end
    // adds no empty entry.
    if (cr && p < end && *p == '\n') ++p;  // CR LF is one line end
  }
  entries_.swap(lines);
}

void StringList::SaveToFile(const std::string& path) const {
  switch (ReplaceFileContents(path, Text())) {
    case WriteStatus::kOk:
      return;
    case WriteStatus::kCannotCreate:
      throw PemrinError("ファイル " + path + " を作成できません");
    case WriteStatus::kCannotWrite:
      throw PemrinError(path + " に書き込めません");
  }
}

const Bytes& StringList::Strings(int index) const {
  if (index < 0 || index >= Count()) {
    throw PemrinError("リストのインデックスが範囲を超えています (" + std::to_string(index) + ")");
  }
  return entries_[static_cast<std::size_t>(index)];
}

int StringList::IndexOf(const Bytes& key) const {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    // Among entries equal apart from case, the first one wins.
    if (AnsiSameText(entries_[i], key)) return static_cast<int>(i);
  }
  return -1;
}

Bytes StringList::Text() const {
  std::size_t size = 0;
  // Each entry takes 2 more bytes for its CR LF, so an empty list gives empty text.
  for (const Bytes& entry : entries_) size += entry.size() + 2;
  Bytes text;
  text.reserve(size);
  for (const Bytes& entry : entries_) {
    text += entry;
    text += "\r\n";
  }
  return text;
}

}  // namespace pemrin
