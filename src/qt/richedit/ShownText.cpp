/*
 * Turns document bytes into shown text, decoding each lone lead byte apart from its neighbours,
 * strips that text to plain clipboard text, and encodes typed or pasted text back to code page 932
 * bytes.
 */
#include "qt/richedit/ShownText.h"

#include "qt/Cp932Codec.h"

namespace pemrin::qt {

QString DecodeShown(std::string_view bytes, const std::vector<int>& lone) {
  if (lone.empty()) return DecodeCp932(bytes);
  QString out;
  std::size_t at = 0;
  // Offsets are taken in ascending order; with five bytes and lone {3}, the pieces [0,3), [3,4)
  // and [4,5) decode separately.
  for (int offset : lone) {
    const auto cut = static_cast<std::size_t>(offset);
    out += DecodeCp932(bytes.substr(at, cut - at));
    out += DecodeCp932(bytes.substr(cut, 1));
    at = cut + 1;
  }
  out += DecodeCp932(bytes.substr(at));
  return out;
}

QString ShownRange(const Document& doc, int from, int to) {
  return DecodeShown(doc.Range(from, to - from), doc.LoneLeadsIn(from, to));
}

QString PlainText(QStringView shown) {
  QString out;
  out.reserve(shown.size());
  for (qsizetype i = 0; i < shown.size(); ++i) {
    const char16_t u = shown[i].unicode();
    if (IsVariationSelector(u)) continue;
    if (u == u'\r' && i + 1 < shown.size() && shown[i + 1] == u'\n') continue;
    out += QChar(u);
  }
  return out;
}

Bytes StorableBytes(QStringView text) {
  return EncodeCp932(ToCp932Storable(text));
}

}  // namespace pemrin::qt
