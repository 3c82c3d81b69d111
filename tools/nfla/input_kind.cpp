/*
 * Tells what kind of file some bytes are from their opening alone. KindOf tests the fixed
 * signatures first and the looser number line last, and nothing past the first line is looked at,
 * so a match says nothing of the rest.
 */
#include "input_kind.h"

#include <cctype>

namespace nubiro::nfla {

namespace {

bool BeginsWithANumberLine(std::string_view bytes) {
    std::size_t at = bytes.find_first_not_of(" \t");
    if (at == std::string_view::npos) return false;
    if (bytes[at] == '-') ++at;
    const std::size_t digits = at;
    while (at < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[at])) != 0) ++at;
    // No digit was passed: "-" alone or "abc" ends here.
    if (at == digits) return false;
    at = bytes.find_first_not_of(" \t", at);
    // Bytes ending right after the number count too: "12" is a work text, "12 5" is not.
    return at == std::string_view::npos || bytes[at] == '\r' || bytes[at] == '\n';
}

}  // namespace

InputKind KindOf(std::string_view bytes) {
    if (bytes.starts_with("\x1f\x8b")) return InputKind::EditFile;
    const std::string_view signature = bytes.substr(0, 3);
    if (signature == "FWS" || signature == "CWS" || signature == "ZWS") return InputKind::Movie;
    if (BeginsWithANumberLine(bytes)) return InputKind::WorkText;
    return InputKind::Other;
}

std::string_view KindName(InputKind kind) {
    switch (kind) {
        case InputKind::EditFile:
            return "an edit file";
        case InputKind::Movie:
            return "a movie";
        case InputKind::WorkText:
            return "a work text";
        case InputKind::Other:
            break;
    }
    return {};
}

}  // namespace nubiro::nfla
