// An edit file's way in: gzip decoding with the size bound, then the work-text reader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "files/compression.h"
#include "files/work_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view compressed(reinterpret_cast<const char*>(data), size);
    std::string text;
    if (!nubiro::GzipDecode(compressed, nubiro::MaxWorkTextBytes, text).ok) {
        if (!text.empty()) std::abort();  // a refusal leaves no partial text behind
        return 0;
    }
    nubiro::ReadWorkText(text);
    return 0;
}
