#pragma once
// An ordered list of byte strings, read from and written to text files line by line: the
// dictionaries, the candidates of a completion and the lines of a template.

#include <cstddef>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "app/Types.h"

namespace pemrin {

// The longest entry a dictionary keeps: every Tab compares and copies the entries it offers, and
// no tag or attribute name is longer, so a longer line (a file that is no dictionary, a line
// gone wrong) is left out rather than making each completion slow.
inline constexpr std::size_t kLongestDictionaryEntry = 255;

class StringList {
 public:
  static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

  // Replaces the entries with the lines of the file, leaving out lines longer than
  // `longestEntry` bytes. Throws PemrinError "ファイル %s は開けません" when the file cannot be
  // read; the list is then unchanged.
  void LoadFromFile(const std::string& path, std::size_t longestEntry = kNoLimit);

  // Replaces the entries with the lines of `text`: CR LF, a lone CR and a lone LF each end a
  // line; a last line without a line end is an entry, a line end at the very end adds no empty
  // entry; a NUL byte ends the text. Nothing is trimmed. Lines longer than `longestEntry` bytes
  // are left out.
  void LoadFromBytes(const Bytes& text, std::size_t longestEntry = kNoLimit);

  // Writes Text() to the file, replacing it whole or not at all. Throws PemrinError
  // "ファイル %s を作成できません" or "%s に書き込めません".
  void SaveToFile(const std::string& path) const;

  void Add(Bytes entry) { entries_.push_back(std::move(entry)); }
  // Puts the entry before the one at `index` (0 to Count()); removes the one at `index`.
  void Insert(int index, Bytes entry) {
    entries_.insert(entries_.begin() + index, std::move(entry));
  }
  void Delete(int index) { entries_.erase(entries_.begin() + index); }
  void Clear() { entries_.clear(); }
  int Count() const { return static_cast<int>(entries_.size()); }

  // The entry at `index`; throws PemrinError "リストのインデックスが範囲を超えています (%d)"
  // outside 0 to Count() - 1.
  const Bytes& Strings(int index) const;
  const Bytes& operator[](int index) const { return Strings(index); }

  // The index of the first entry equal to `key` with single-byte letters compared without case,
  // or -1.
  int IndexOf(const Bytes& key) const;

  // Every entry followed by CR LF.
  Bytes Text() const;

  const std::vector<Bytes>& Entries() const { return entries_; }

 private:
  std::vector<Bytes> entries_;
};

}  // namespace pemrin
