// The document as it stands right after start-up, with a window that does nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/document.h"

namespace nubiro::testing {

class NullWindow : public DocumentWindow {
  public:
    void ApplyCanvasSize() override {}
    void ClearDisplay() override {}
    void SetCaption(const std::string&) override {}
    void SelectColorLists(int) override {}
    void SelectWidthIndex(int) override {}
    void SelectRoughnessIndex(int) override {}
    void SetPenColor(std::int32_t) override {}
    void DrawPalette() override {}
};

// Zeroes every table and runs the start-up reset.
void StartFreshProgram();

// The bytes of a file, empty when it cannot be read.
std::vector<std::uint8_t> ReadBytes(const std::string& path);

// Bytes from a hex listing such as "46 57 53 05".
std::vector<std::uint8_t> Hex(const std::string& listing);

}  // namespace nubiro::testing
