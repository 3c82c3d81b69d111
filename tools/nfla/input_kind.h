// Which of the files nfla reads some bytes are, by how they begin: so that a command given the
// wrong kind says which it got.
#pragma once

#include <string_view>

namespace nubiro::nfla {

enum class InputKind { EditFile, Movie, WorkText, Other };

// An edit file begins as a gzip stream, a movie with "FWS", "CWS" or "ZWS", a work text with a
// line holding one whole number.
InputKind KindOf(std::string_view bytes);

// "an edit file", "a movie", "a work text"; empty for Other.
std::string_view KindName(InputKind kind);

}  // namespace nubiro::nfla
