// The document as it stands right after start-up, with no window around it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/headless_window.h"

namespace nubiro::testing {

// Zeroes every table and runs the start-up reset.
void StartFreshProgram();

// The bytes of a file, empty when it cannot be read.
std::vector<std::uint8_t> ReadBytes(const std::string& path);

// Bytes from a hex listing such as "46 57 53 05".
std::vector<std::uint8_t> Hex(const std::string& listing);

}  // namespace nubiro::testing
