// The drawing document: fixed tables that live for the whole run, and the reset that gives a
// blank document. Every part of the program reads and writes these tables directly.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace nubiro {

struct Segment {
    std::int32_t X = 0;      // start x, twips
    std::int32_t Y = 0;      // start y, twips
    std::int32_t DX = 0;     // end x minus start x, twips
    std::int32_t DY = 0;     // end y minus start y, twips
    std::int32_t Style = 0;  // 1-based line-style number (style index + 1)
    bool operator==(const Segment&) const = default;
};

struct Rgb {
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;
    bool operator==(const Rgb&) const = default;
};

// Canvas pixels on the pointer's grid (see PointGrid) and on whole twips.
struct StrokePoint {
    double X = 0;
    double Y = 0;
};

constexpr std::int32_t MaxSegmentIndex = 100000;  // segments 1..100000; index 0 unused
constexpr std::int32_t MaxOwnerCoord = 1000;      // owner map x, y 0..1000
constexpr std::int32_t MaxStyleIndex = 1000;      // styles 0..1000
constexpr std::int32_t MaxPaletteIndex = 1000;    // palette entries 0..1000
constexpr std::int32_t ShownSwatches = 21;        // entries 0..20 are shown and saved
constexpr std::int32_t MaxStrokePoint = 1000;     // stroke points 0..1000
constexpr std::int32_t MaxCanvasSize = 1000;      // canvas width and height at most 1000 pixels
constexpr std::int32_t DefaultCanvasWidth = 400;
constexpr std::int32_t DefaultCanvasHeight = 300;
constexpr std::int32_t DefaultRoughnessIndex = 5;

// The pen a reset selects, whose style is the table's first: 1 pixel, black. The command-line
// tool, which has no pen, rebuilds a drawing with it as the window does after a reset.
constexpr std::int32_t StartPenWidth = 1;
constexpr std::int32_t StartPenColour = 0;

using OwnerColumn = std::array<std::int32_t, MaxOwnerCoord + 1>;

// Canvas
extern std::int32_t CanvasWidth;
extern std::int32_t CanvasHeight;

// Segments
extern std::array<Segment, MaxSegmentIndex + 1> Segments;
extern std::int32_t SegmentCount;  // next free segment index; 1 when there are none
extern std::array<bool, MaxSegmentIndex + 1> Erased;
extern std::array<OwnerColumn, MaxOwnerCoord + 1> OwnerMap;  // OwnerMap[x][y]

// Line styles
extern std::array<std::uint8_t, MaxStyleIndex + 1> StyleWidth;
extern std::array<std::int32_t, MaxStyleIndex + 1> StyleColor;
extern std::int32_t StyleTop;      // highest used style index
extern std::int32_t CurrentStyle;  // number (index + 1) of the pen's style

// Palette
extern std::array<Rgb, MaxPaletteIndex + 1> Palette;
extern std::int32_t PaletteIndex;

// The stroke under way
extern std::array<StrokePoint, MaxStrokePoint + 1> StrokePoints;
extern std::int32_t PointCount;
extern std::uint8_t MoveCounter;

// The window steps that a reset runs. The main window implements them; tests record them.
class DocumentWindow {
  public:
    virtual ~DocumentWindow() = default;
    virtual void ApplyCanvasSize() = 0;
    virtual void ClearDisplay() = 0;
    virtual void ShowAppTitle() = 0;               // the caption of a document without a file
    virtual void SelectColorLists(int index) = 0;  // the R, G and B lists select this index
    virtual void SelectPenWidth(int width) = 0;
    virtual void SelectRoughnessIndex(int index) = 0;
    virtual void SetPenColor(std::int32_t rgb) = 0;
    virtual void DrawPalette() = 0;
};

// Red + 256 × green + 65536 × blue.
constexpr std::int32_t RgbValue(Rgb c) { return c.R + 256 * c.G + 65536 * c.B; }

void ResetDocument(DocumentWindow& window);

// Every variable above back to zero, empty or False: the state before start-up. The command-line
// tool and the tests start from it.
void ZeroDocumentState();

}  // namespace nubiro
