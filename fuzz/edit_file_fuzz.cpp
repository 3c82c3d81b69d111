// An edit file's ways in: inflated whole with the size bound, then read by the work-text reader;
// and read into the document as it inflates, which must come to the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "files/edit_file.h"
#include "files/work_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view compressed(reinterpret_cast<const char*>(data), size);
    const nubiro::EditFileRead opened = nubiro::OpenEditFileBytes(compressed);
    std::string text;
    const nubiro::FileResult decoded = nubiro::DecodeEditFile(compressed, text);
    if (opened.unpacked.ok != decoded.ok || opened.unpacked.problem != decoded.problem) {
        std::abort();
    }
    if (!decoded.ok) {
        if (!text.empty()) std::abort();  // a refusal leaves no partial text behind
        return 0;
    }
    if (nubiro::ReadWorkText(text).ok != opened.read.ok) std::abort();
    return 0;
}
