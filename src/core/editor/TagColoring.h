#pragma once
// Colouring every tag of the document: every byte takes the text colour, then the bytes
// between each '<' and the first '>' after it (across lines) the tag colour; a '<' with no '>'
// anywhere after it takes the tag colour itself.
//
// The pass is split so that it can be applied lazily, line by line: one linear scan records
// what each line needs from the text before and after it (ScanTagLines), and a line's colours
// then follow from its own bytes (TagLineColors), the same as the whole-document scan gives.

#include <cstdint>
#include <string_view>
#include <vector>

#include "editor/ColorRuns.h"

namespace pemrin {

enum TagLineFlag : std::uint8_t {
  kStartsInTag = 1,     // a '<' before the line is closed by a '>' on or after it
  kOpenersClose = 2,    // every '<' on the line has a '>' after it
  kHoldsLastClose = 4,  // the line holds the document's last '>': a '<' before it closes
  kHoldsOpener = 8,     // the line holds a '<'
};

struct TagPass {
  TColor textColor = 0;
  TColor tagColor = 0;
  int lastCloseColumn = -1;  // of the line that holds the last '>'
};

// The flags of every line of text (lines end after each LF). Sets pass.lastCloseColumn.
std::vector<std::uint8_t> ScanTagLines(std::string_view text, TagPass& pass);

// The colours of one line (its bytes with its line break) in the pass.
ColorRuns TagLineColors(std::string_view line, std::uint8_t flags, const TagPass& pass);

}  // namespace pemrin
