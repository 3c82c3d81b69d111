// The work-text reader on arbitrary bytes. A text it accepts must write back to a text that reads
// again to the same bytes: reader and writer agree on every document they share.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "files/work_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!nubiro::ReadWorkText(text).ok) return 0;
    std::string written;
    nubiro::WriteWorkText(written);
    if (!nubiro::ReadWorkText(written).ok) std::abort();
    std::string again;
    nubiro::WriteWorkText(again);
    if (again != written) std::abort();
    return 0;
}
