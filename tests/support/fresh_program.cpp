#include "support/fresh_program.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace nubiro::testing {

void StartFreshProgram() {
    ZeroDocumentState();
    HeadlessWindow window;
    ResetDocument(window);
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> Hex(const std::string& listing) {
    std::istringstream in(listing);
    std::vector<std::uint8_t> bytes;
    unsigned value = 0;
    while (in >> std::hex >> value) bytes.push_back(static_cast<std::uint8_t>(value));
    return bytes;
}

}  // namespace nubiro::testing
