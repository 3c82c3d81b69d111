// The work-text reader on arbitrary bytes. A text it accepts into a cleared owner map must write
// back to a text that reads again to the same bytes: reader and writer agree on every document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "files/work_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Odd sizes read over whatever the inputs before them left, as an Open that keeps the marks.
    if (size % 2 == 1) {
        nubiro::ReadWorkText(text, nubiro::LeftoverMarks::Keep);
        return 0;
    }
    if (!nubiro::ReadWorkText(text, nubiro::LeftoverMarks::Clear).ok) return 0;
    std::string written;
    nubiro::WriteWorkText(written);
    if (!nubiro::ReadWorkText(written, nubiro::LeftoverMarks::Clear).ok) std::abort();
    std::string again;
    nubiro::WriteWorkText(again);
    if (again != written) std::abort();
    return 0;
}
