#include "support/bytes.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace nubiro::testing {

Bytes Hex(const std::string& listing) {
    std::istringstream in(listing);
    Bytes bytes;
    unsigned value = 0;
    while (in >> std::hex >> value) bytes.push_back(static_cast<std::uint8_t>(value));
    return bytes;
}

std::string HexText(const std::string& listing) { return AsString(Hex(listing)); }

std::string AsString(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadText(const std::filesystem::path& path) { return AsString(ReadBytes(path)); }

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace nubiro::testing
