#pragma once
// Refusing a file too large for the memory there is, before anything is touched: loading it
// would otherwise fail somewhere inside the editor, where a failed allocation cannot be undone.

#include <cstdint>

namespace pemrin {

// The address space loading takes for each byte of the file: the bytes as read, the
// conversion buffer (4 per byte, touched only as far as it is written), the editor's text with
// its line index and colours. Measured on the main window with a file of 100 MB: a peak of about
// 7 bytes a byte above the program's own; half as much again is kept in hand. One constant here,
// for whoever changes the editor to measure anew.
inline constexpr std::int64_t kLoadBytesPerFileByte = 10;

// The memory this process may still take: the lower of what its address-space limit leaves
// and what the system has available; -1 when neither is known.
std::int64_t AvailableMemory();

// Throws std::bad_alloc when loading a file of `size` bytes would take more than that.
void RefuseIfTooLargeToLoad(std::int64_t size);

}  // namespace pemrin
