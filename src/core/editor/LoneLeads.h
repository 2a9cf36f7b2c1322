#pragma once
// The lead bytes of the document that stand alone: each had no trail byte after it when it
// entered the document, and stays a character of its own whatever is put after it later.
// Sorted positions, moved along with every edit (they are rare: stray bytes of old files).

#include <algorithm>
#include <vector>

namespace pemrin {

class LoneLeads {
 public:
  void Assign(std::vector<int> positions) { positions_ = std::move(positions); }
  bool Contains(int pos) const {
    return std::binary_search(positions_.begin(), positions_.end(), pos);
  }
  // Those in [from, to), as offsets from `from`.
  std::vector<int> In(int from, int to) const {
    std::vector<int> out;
    for (auto it = std::lower_bound(positions_.begin(), positions_.end(), from);
         it != positions_.end() && *it < to; ++it)
      out.push_back(*it - from);
    return out;
  }
  // Bytes [pos, pos + removed) became `inserted` bytes with lone lead bytes at the offsets.
  void Replace(int pos, int removed, int inserted, const std::vector<int>& offsets) {
    auto first = std::lower_bound(positions_.begin(), positions_.end(), pos);
    auto last = std::lower_bound(first, positions_.end(), pos + removed);
    for (auto it = last; it != positions_.end(); ++it) *it += inserted - removed;
    first = positions_.erase(first, last);
    std::vector<int> added;
    for (int offset : offsets) added.push_back(pos + offset);
    positions_.insert(first, added.begin(), added.end());
  }

 private:
  std::vector<int> positions_;
};

}  // namespace pemrin
