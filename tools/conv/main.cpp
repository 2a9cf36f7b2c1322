// pemrin-conv FILE: converts a file to Shift_JIS exactly as loading a document does, writes the
// text to standard output and the code it was read in (SJIS, JIS, EUC, UTF-8 or UTF-16) as the
// last line of standard error.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "documents/kanji/KanjiConverter.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "使い方: pemrin-conv ファイル\n");
    return 2;
  }
  const char* path = argv[1];
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) {
    std::fprintf(stderr, "pemrin-conv: ファイル %s は開けません (%s)\n", path,
                 std::strerror(errno));
    return 1;
  }
  std::string text;
  // A plain file is read into room made for it at once; anything else grows as it comes.
  if (std::fseek(file, 0, SEEK_END) == 0) {
    const long size = std::ftell(file);
    if (size > 0) text.reserve(static_cast<std::size_t>(size));
    std::rewind(file);
  }
  char chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
  bool failed = std::ferror(file) != 0;
  int error = errno;
  std::fclose(file);
  if (failed) {
    std::fprintf(stderr, "pemrin-conv: ファイル %s を読めません (%s)\n", path,
                 std::strerror(error));
    return 1;
  }

  // The same buffer as loading: 4 x L bytes, zero-filled. calloc takes a large block from pages
  // the kernel zeroes as they are first used, so the converter's output alone touches memory.
  const std::size_t capacity = 4 * text.size();
  std::unique_ptr<unsigned char, decltype(&std::free)> buffer(
      static_cast<unsigned char*>(std::calloc(capacity == 0 ? 1 : capacity, 1)), &std::free);
  if (!buffer) {
    std::fprintf(stderr, "メモリ不足です。\n");
    return 1;
  }
  pemrin::ConversionResult result = pemrin::ConvertToSjis(
      reinterpret_cast<const unsigned char*>(text.data()), text.size(), buffer.get(), capacity);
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
