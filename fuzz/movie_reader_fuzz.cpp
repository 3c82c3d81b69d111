// Any bytes through the movie reader: a movie or an error, never a crash, a hang or a read out of
// bounds; and what a movie holds is consistent enough for the renderer to index without checks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "support/movie_consistency.h"
#include "swf/movie_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nubiro::MovieReadResult result = nubiro::ReadMovie({data, size});
    if (result.ok != result.error.empty()) std::abort();
    if (result.ok && !nubiro::testing::MovieIsConsistent(result.movie)) std::abort();
    return 0;
}
