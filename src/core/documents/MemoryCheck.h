#pragma once
// Refusing a file too large for the memory there is, before anything is touched: loading it
// would otherwise fail somewhere inside the editor, where a failed allocation cannot be undone.

#include <cstdint>

namespace pemrin {

// The memory loading takes for each byte of the file, measured on the program's editor: the
// bytes as read, the conversion buffer (4 per byte), the editor's text and layout, and the
// copies made while colouring. One constant here, for whoever changes the editor to set anew.
inline constexpr std::int64_t kLoadBytesPerFileByte = 40;

// The memory this process may still take: the lower of what its address-space limit leaves
// and what the system has available; -1 when neither is known.
std::int64_t AvailableMemory();

// Throws std::bad_alloc when loading a file of `size` bytes would take more than that.
void RefuseIfTooLargeToLoad(std::int64_t size);

}  // namespace pemrin
