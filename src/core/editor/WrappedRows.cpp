/*
 * Keeps each line's row count, taken from the rowStarts_ callback, together with before_, a
 * running sum extended only up to valid_. An edit zeroes the changed lines' counts and pulls
 * valid_ back to the first changed line, so the sums are rebuilt from there when asked for.
 */
#include "editor/WrappedRows.h"

#include <algorithm>

namespace pemrin {

void WrappedRows::Reset(int lineCount) {
  counts_.assign(static_cast<std::size_t>(lineCount), 0);
  before_.assign(static_cast<std::size_t>(lineCount) + 1, 0);
  valid_ = 0;
}

void WrappedRows::LinesChanged(int first, int removed, int inserted) {
  counts_.erase(counts_.begin() + first, counts_.begin() + first + removed);
  counts_.insert(counts_.begin() + first, static_cast<std::size_t>(inserted), 0);
  before_.resize(counts_.size() + 1);
  // Sums up to first still hold, because the lines before it are unchanged.
  valid_ = std::min(valid_, first);
}

int WrappedRows::Count(int line) {
  // Every line has at least one row, so 0 can mark a count not taken yet.
  if (counts_[line] == 0) counts_[line] = 1 + static_cast<int>(rowStarts_(line).size());
  return counts_[line];
}

int WrappedRows::RowOfLine(int line) {
  // line may equal the line count, which gives the total number of rows.
  line = std::clamp(line, 0, static_cast<int>(counts_.size()));
  for (; valid_ < line; ++valid_) before_[valid_ + 1] = before_[valid_] + Count(valid_);
  return before_[line];
}

bool WrappedRows::Find(int row, int* line, int* rowInLine) {
  const int lines = static_cast<int>(counts_.size());
  if (row < 0) return false;
  // Rows are found line by line only as far as the row asked for.
  while (valid_ < lines && before_[valid_] <= row) {
    before_[valid_ + 1] = before_[valid_] + Count(valid_);
    ++valid_;
  }
  const int found =
      static_cast<int>(std::upper_bound(before_.begin(), before_.begin() + valid_ + 1, row) -
                       before_.begin()) -
      1;
  // found equals lines only when row is at or past the total number of rows.
  if (found >= lines) return false;
  *line = found;
  *rowInLine = row - before_[found];
  return true;
}

std::vector<int> WrappedRows::Starts(int line) const {
  std::vector<int> starts{0};
  for (int start : rowStarts_(line)) starts.push_back(start);
  return starts;
}

}  // namespace pemrin
