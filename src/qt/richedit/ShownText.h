#pragma once
// The document's bytes as text on screen and on the clipboard, and the user's text as bytes.

#include <QString>
#include <QStringView>
#include <string_view>
#include <vector>

#include "app/Types.h"
#include "editor/Document.h"

namespace pemrin::qt {

// The text of bytes as the editor shows it: decoded by the lossless codec, each lone lead byte
// (offsets in `lone`) decoded on its own, so that it never pairs with the byte after it.
QString DecodeShown(std::string_view bytes, const std::vector<int>& lone);
// The shown text of the document's bytes [from, to).
QString ShownRange(const Document& doc, int from, int to);

// Text for the clipboard: the characters alone (no variation selector marks which code a
// character came from), line breaks as LF.
QString PlainText(QStringView shown);

// What the user types, pastes or drops, as the document stores it: characters code page 932
// holds under another code point are mapped to it, others become "&#N;".
Bytes StorableBytes(QStringView text);

}  // namespace pemrin::qt
