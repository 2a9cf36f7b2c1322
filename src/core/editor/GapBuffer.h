#pragma once
// A sequence with a gap at the place of the last edit: an edit costs what it inserts or
// removes plus the distance the gap moves, so typing in one place costs the same in any size of
// document. Holds trivially copyable values (bytes, line records).

#include <algorithm>
#include <cassert>
#include <cstring>
#include <type_traits>
#include <vector>

namespace pemrin {

template <class T>
class GapBuffer {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  GapBuffer() = default;

  int Length() const { return static_cast<int>(body_.size()) - gapLength_; }

  T operator[](int i) const { return i < gapStart_ ? body_[i] : body_[i + gapLength_]; }
  T& At(int i) { return i < gapStart_ ? body_[i] : body_[i + gapLength_]; }

  // Replaces everything with the given values and a small gap at the end.
  void Assign(const T* values, int count) {
    std::vector<T> body;
    body.reserve(static_cast<std::size_t>(count) + kMinGap);
    body.assign(values, values + count);
    body.resize(static_cast<std::size_t>(count) + kMinGap);
    body_.swap(body);
    gapStart_ = count;
    gapLength_ = kMinGap;
  }

  void Insert(int pos, const T* values, int count) {
    if (count <= 0) return;
    MakeRoom(pos, count);
    std::memcpy(body_.data() + gapStart_, values, sizeof(T) * count);
    gapStart_ += count;
    gapLength_ -= count;
  }

  void InsertCopies(int pos, int count, T value) {
    if (count <= 0) return;
    MakeRoom(pos, count);
    std::fill_n(body_.begin() + gapStart_, count, value);
    gapStart_ += count;
    gapLength_ -= count;
  }

  void Erase(int pos, int count) {
    if (count <= 0) return;
    assert(pos >= 0 && pos + count <= Length());
    if (pos == gapStart_) {
      gapLength_ += count;
    } else if (pos + count == gapStart_) {
      gapStart_ = pos;
      gapLength_ += count;
    } else {
      MoveGap(pos);
      gapLength_ += count;
    }
  }

  // Copies values [pos, pos + count) to out.
  void Copy(int pos, int count, T* out) const {
    if (count <= 0) return;
    const int before = std::clamp(gapStart_ - pos, 0, count);
    std::memcpy(out, body_.data() + pos, sizeof(T) * before);
    std::memcpy(out + before, body_.data() + pos + before + gapLength_,
                sizeof(T) * (count - before));
  }

  // Values [pos, pos + count) where they lie in one piece; nullptr when the gap splits them.
  const T* Span(int pos, int count) const {
    if (pos < gapStart_ && pos + count > gapStart_) return nullptr;
    return body_.data() + (pos < gapStart_ ? pos : pos + gapLength_);
  }

  // Values [pos, pos + count) as one contiguous piece (the gap moves out of the way if needed).
  const T* Contiguous(int pos, int count) {
    if (pos < gapStart_ && pos + count > gapStart_) MoveGap(pos + count);
    return body_.data() + (pos < gapStart_ ? pos : pos + gapLength_);
  }

  // The two pieces on either side of the gap.
  const T* Front() const { return body_.data(); }
  int FrontLength() const { return gapStart_; }
  const T* Back() const { return body_.data() + gapStart_ + gapLength_; }
  int BackLength() const { return Length() - gapStart_; }

  // Memory that is held but unused.
  int GapLength() const { return gapLength_; }

 private:
  static constexpr int kMinGap = 64;

  void MoveGap(int pos) {
    if (pos == gapStart_) return;
    T* data = body_.data();
    if (pos < gapStart_) {
      std::memmove(data + pos + gapLength_, data + pos, sizeof(T) * (gapStart_ - pos));
    } else {
      std::memmove(data + gapStart_, data + gapStart_ + gapLength_, sizeof(T) * (pos - gapStart_));
    }
    gapStart_ = pos;
  }

  void MakeRoom(int pos, int count) {
    assert(pos >= 0 && pos <= Length());
    if (gapLength_ < count) {
      // Grows by an eighth of the length: a large document stays close to its own size, and
      // appending keeps its amortised cost.
      MoveGap(Length());
      const int grow = std::max({count, kMinGap, Length() / 8});
      body_.resize(body_.size() + static_cast<std::size_t>(grow));
      gapLength_ += grow;
    }
    MoveGap(pos);
  }

  std::vector<T> body_;
  int gapStart_ = 0;
  int gapLength_ = 0;
};

}  // namespace pemrin
