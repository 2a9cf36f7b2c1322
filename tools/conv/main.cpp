// pemrin-conv FILE: converts a file to Shift_JIS exactly as loading a document does, writes the
// text to standard output and the code it was read in (SJIS, JIS, EUC, UTF-8 or UTF-16) as the
// last line of standard error.

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "documents/kanji/KanjiConverter.h"

namespace {

// A file's bytes: a plain file mapped into memory whole (read ahead by the kernel, no copy), any
// other file read until its end.
class FileBytes {
 public:
  ~FileBytes() {
    if (mapped_ != nullptr) munmap(mapped_, size_);
  }

  // Returns 0, or the error number of what failed.
  int Read(int fd) {
    struct stat info;
    if (fstat(fd, &info) != 0) return errno;
    if (S_ISREG(info.st_mode) && info.st_size > 0) {
      size_ = static_cast<std::size_t>(info.st_size);
      void* map = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
      if (map != MAP_FAILED) {
        mapped_ = map;
        return 0;
      }
    }
    size_ = 0;
    char chunk[65536];
    for (;;) {
      const ssize_t got = read(fd, chunk, sizeof chunk);
      if (got == 0) return 0;
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return errno;
      read_.append(chunk, static_cast<std::size_t>(got));
    }
  }
  const unsigned char* data() const {
    return static_cast<const unsigned char*>(mapped_ != nullptr ? mapped_ : read_.data());
  }
  std::size_t size() const { return mapped_ != nullptr ? size_ : read_.size(); }

 private:
  void* mapped_ = nullptr;
  std::size_t size_ = 0;
  std::string read_;
};

// Zero-filled memory of the kernel's, returned to it at the end.
class ZeroedBuffer {
 public:
  explicit ZeroedBuffer(std::size_t size) : size_(size == 0 ? 1 : size) {
    void* map = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED) return;
    data_ = static_cast<unsigned char*>(map);
    madvise(map, size_, MADV_HUGEPAGE);  // a hint: without large pages nothing changes
  }
  ~ZeroedBuffer() {
    if (data_ != nullptr) munmap(data_, size_);
  }
  explicit operator bool() const { return data_ != nullptr; }
  unsigned char* get() const { return data_; }

 private:
  std::size_t size_;
  unsigned char* data_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "使い方: pemrin-conv ファイル\n");
    return 2;
  }
  const char* path = argv[1];
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    std::fprintf(stderr, "pemrin-conv: ファイル %s は開けません (%s)\n", path,
                 std::strerror(errno));
    return 1;
  }
  FileBytes text;
  const int error = text.Read(fd);
  close(fd);
  if (error != 0) {
    std::fprintf(stderr, "pemrin-conv: ファイル %s を読めません (%s)\n", path,
                 std::strerror(error));
    return 1;
  }

  // The same buffer as loading: 4 x L bytes, zero-filled: fresh pages of the kernel's, which
  // are zeroed when first used, so that only what the converter writes is ever touched; large
  // pages where the kernel has them, which take a few faults for the whole output.
  const std::size_t capacity = 4 * text.size();
  ZeroedBuffer buffer(capacity);
  if (!buffer) {
    std::fprintf(stderr, "メモリ不足です。\n");
    return 1;
  }
  pemrin::ConversionResult result =
      pemrin::ConvertToSjis(text.data(), text.size(), buffer.get(), capacity);
  if (result.length != 0 && std::fwrite(buffer.get(), 1, result.length, stdout) != result.length) {
    std::fprintf(stderr, "pemrin-conv: 標準出力に書き込めません\n");
    return 1;
  }
  if (std::fflush(stdout) != 0) {
    std::fprintf(stderr, "pemrin-conv: 標準出力に書き込めません\n");
    return 1;
  }
  std::fprintf(stderr, "%s\n", pemrin::KanjiCodeWord(result.code));
  return 0;
}
