#include "app/LinkFile.h"

#include "app/IniFile.h"
#include "tags/AnsiText.h"

namespace pemrin {

namespace {

bool StartsWithScheme(const std::string& address, const std::string& scheme) {
  return address.size() > scheme.size() && AnsiSameText(address.substr(0, scheme.size()), scheme);
}

// No blank or control character: such an address would reach the browser as something else.
bool OneWord(const std::string& address) {
  for (const char c : address) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> WebAddressOfLinkFile(const std::string& path) {
  const std::string address = IniFile(path).ReadString("InternetShortcut", "URL", "");
  const bool web = StartsWithScheme(address, "http://") || StartsWithScheme(address, "https://");
  if (!web || !OneWord(address)) return std::nullopt;
  return address;
}

}  // namespace pemrin
