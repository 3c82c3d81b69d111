/*
 * Empties the held bits from the top byte down; the zeros shifted in become the padding.
 */
#include "swf/packed_bits.h"

#include <algorithm>

namespace nubiro {

std::int32_t PackedBits::Finish(std::int64_t lastBit) {
    // lastBit counts from 0: 7 gives one byte, 8 gives two.
    const std::int64_t end =
        lastBit < 0 ? 0 : std::min(static_cast<std::int64_t>(bytes_.size()), lastBit / 8 + 1);
    for (; stored_ < end; ++stored_) {
        bytes_[static_cast<std::size_t>(stored_)] = static_cast<std::uint8_t>(held_ >> 56);
        held_ <<= 8;
    }
    held_ = 0;
    pending_ = 0;
    return static_cast<std::int32_t>(end);
}

}  // namespace nubiro
