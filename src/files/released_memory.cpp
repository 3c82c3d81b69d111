#include "files/released_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace nubiro {

namespace {

// Below this, buffers are zeroed by hand: handing pages back and touching them again costs more
// than the memory is worth.
constexpr std::size_t ReleasedBytes = 1 << 20;

}  // namespace

void ZeroAndRelease(void* bytes, std::size_t length) {
    if (length < ReleasedBytes) {
        std::memset(bytes, 0, length);
        return;
    }
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(bytes);
    const std::uintptr_t first = (start + page - 1) / page * page;
    const std::uintptr_t last = (start + length) / page * page;
    if (last <= first ||
        madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED) != 0) {
        std::memset(bytes, 0, length);
        return;
    }
    std::memset(bytes, 0, first - start);
    std::memset(reinterpret_cast<void*>(last), 0, start + length - last);
}

}  // namespace nubiro
