// Any bytes through the movie reader: a movie or an error, never a crash, a hang or a read out of
// bounds; and what a movie holds is consistent enough for the renderer to index without checks.
// Later frames are read too, through the display list's placements and removals.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "support/movie_consistency.h"
#include "swf/movie_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const std::uint32_t frame : {1u, 2u, 5u}) {
        const nubiro::MovieReadResult result = nubiro::ReadMovie({data, size}, frame);
        if (result.ok != result.error.empty()) std::abort();
        if (result.ok && !nubiro::testing::MovieIsConsistent(result.movie)) std::abort();
    }
    return 0;
}
