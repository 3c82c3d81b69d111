// A document with no window around it (the command-line tool, benchmarks, tests): the reset's
// window steps do nothing.
#pragma once

#include <cstdint>
#include <string>

#include "document/document.h"

namespace nubiro {

class HeadlessWindow : public DocumentWindow {
  public:
    void ApplyCanvasSize() override {}
    void ClearDisplay() override {}
    void ShowAppTitle() override {}
    void SelectColorLists(int) override {}
    void SelectPenWidth(int) override {}
    void SelectRoughnessIndex(int) override {}
    void SetPenColor(std::int32_t) override {}
    void DrawPalette() override {}
};

}  // namespace nubiro
