#pragma once
// Rows of the document when lines wrap: how many rows each line has, as the view wraps it,
// found for a line only when a row number is asked for up to it, and kept until the line
// changes or the view wraps anew. Row numbers are counted over the lines in O(log n) once
// known.

#include <functional>
#include <vector>

namespace pemrin {

class WrappedRows {
 public:
  // The byte columns where the rows after the first of a line start (empty: one row).
  using RowStarts = std::function<std::vector<int>(int line)>;

  explicit WrappedRows(RowStarts rowStarts) : rowStarts_(std::move(rowStarts)) {}

  // Every line's rows are to be found again (lineCount lines now).
  void Reset(int lineCount);
  // Lines [first, first + removed) became [first, first + inserted).
  void LinesChanged(int first, int removed, int inserted);

  // The first row of a line; lineCount gives the number of rows.
  int RowOfLine(int line);
  // The line a row is on and the row's place in it; false for a row past the last.
  bool Find(int row, int* line, int* rowInLine);
  int RowCount() { return RowOfLine(static_cast<int>(counts_.size())); }
  // The columns where the rows of a line start, 0 first.
  std::vector<int> Starts(int line) const;

 private:
  int Count(int line);

  RowStarts rowStarts_;
  std::vector<int> counts_;  // rows of each line; 0 when not found yet
  std::vector<int> before_;  // rows before each line, valid for lines [0, valid_]
  int valid_ = 0;
};

}  // namespace pemrin
