// Zeroing large buffers by handing their pages back to the system, which gives them back zeroed
// when next touched: a buffer sized for the largest drawing then holds memory only while in use.
#pragma once

#include <cstddef>

namespace nubiro {

// The first length bytes at bytes set to zero. The whole pages of a large buffer are handed
// back; the pages at its ends, and small buffers, are zeroed by hand.
void ZeroAndRelease(void* bytes, std::size_t length);

}  // namespace nubiro
