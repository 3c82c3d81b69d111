// The tool has no window: the document reset's window steps do nothing here.
#pragma once

#include <cstdint>
#include <string>

#include "document/document.h"

namespace nubiro::nfla {

class QuietWindow : public DocumentWindow {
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

}  // namespace nubiro::nfla
