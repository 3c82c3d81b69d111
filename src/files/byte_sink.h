// Bytes handed on piece by piece as they are made, so that large files are never held whole.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace nubiro {

// Takes the next bytes; false when it could not, and then nothing more is handed to it.
using ByteSink = std::function<bool(std::span<const std::uint8_t>)>;

// A sink that gathers the bytes at the end of text, for what is wanted whole in memory.
inline ByteSink AppendingTo(std::string& text) {
    return [&text](std::span<const std::uint8_t> piece) {
        text.append(reinterpret_cast<const char*>(piece.data()), piece.size());
        return true;
    };
}

}  // namespace nubiro
