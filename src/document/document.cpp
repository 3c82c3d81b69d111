/*
 * Keeps the one drawing in global fixed tables with their counters, and brings them back to a
 * start in two ways. ResetDocument makes a blank document and calls the window's steps between its
 * own writes, while ZeroDocumentState calls no window and leaves even the canvas at 0 × 0.
 */
#include "document/document.h"

#include <algorithm>

#include "document/session.h"

namespace nubiro {

std::int32_t CanvasWidth = 0;
std::int32_t CanvasHeight = 0;

std::array<Segment, MaxSegmentIndex + 1> Segments{};
std::int32_t SegmentCount = 0;
std::array<bool, MaxSegmentIndex + 1> Erased{};
std::array<OwnerColumn, MaxOwnerCoord + 1> OwnerMap{};

std::array<std::uint8_t, MaxStyleIndex + 1> StyleWidth{};
std::array<std::int32_t, MaxStyleIndex + 1> StyleColor{};
std::int32_t StyleTop = 0;
std::int32_t CurrentStyle = 0;

std::array<Rgb, MaxPaletteIndex + 1> Palette{};
std::int32_t PaletteIndex = 0;

std::array<StrokePoint, MaxStrokePoint + 1> StrokePoints{};
std::int32_t PointCount = 0;
std::uint8_t MoveCounter = 0;

namespace {

constexpr std::array<Rgb, 9> DefaultSwatches{{
    {0, 0, 0},
    {255, 255, 255},
    {198, 195, 198},
    {255, 0, 0},
    {255, 255, 0},
    {0, 255, 0},
    {0, 255, 255},
    {0, 0, 255},
    {255, 0, 255},
}};

// Clears 1001 × 1001 cells, about 4 MB, one column at a time.
void ZeroOwnerMap() {
    for (auto& column : OwnerMap) column.fill(0);
}

}  // namespace

// Of the style table this writes only the width of entry 0 itself.
void ResetDocument(DocumentWindow& window) {
    CanvasWidth = DefaultCanvasWidth;
    CanvasHeight = DefaultCanvasHeight;
    window.ApplyCanvasSize();
    SegmentCount = 1;
    window.ClearDisplay();
    FilePath.clear();
    FileName.clear();
    window.ShowAppTitle();
    Modified = false;
    PaletteIndex = 0;
    // The flag is up only while the lists are moved, so a handler that checks it can tell this
    // selection from a user's.
    SuppressColorEvents = true;
    window.SelectColorLists(0);
    SuppressColorEvents = false;
    ZeroOwnerMap();
    Segments.fill(Segment{});
    Erased.fill(false);
    Palette.fill(Rgb{});
    window.SelectPenWidth(StartPenWidth);
    window.SelectRoughnessIndex(DefaultRoughnessIndex);
    window.SetPenColor(StartPenColour);
    // The nine swatches go into entries 0 to 8, after the fill that would wipe them and before
    // DrawPalette.
    std::copy(DefaultSwatches.begin(), DefaultSwatches.end(), Palette.begin());
    StyleWidth[0] = StartPenWidth;
    window.DrawPalette();
}

void ZeroDocumentState() {
    CanvasWidth = 0;
    CanvasHeight = 0;
    Segments.fill(Segment{});
    SegmentCount = 0;
    Erased.fill(false);
    ZeroOwnerMap();
    StyleWidth.fill(0);
    StyleColor.fill(0);
    StyleTop = 0;
    CurrentStyle = 0;
    Palette.fill(Rgb{});
    PaletteIndex = 0;
    StrokePoints.fill(StrokePoint{});
    PointCount = 0;
    MoveCounter = 0;
    Modified = false;
    FilePath.clear();
    FileName.clear();
    SuppressColorEvents = false;
    ScaleX = 0.0;
    ScaleY = 0.0;
    // The one value here that goes back to 1 and not to zero.
    PointGrid = 1;
}

}  // namespace nubiro
