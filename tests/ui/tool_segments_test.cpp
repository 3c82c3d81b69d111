// Strokes of every tool, one after another in one drawing, pinned by what they leave in the
// tables: the segments, the erased flags and the styles, as a digest after each stroke. The
// strokes are drawn with the mouse, without the stabiliser and without pressure.
#include <QComboBox>
#include <QRadioButton>
#include <cstdint>
#include <vector>

#include "document/document.h"
#include "ui/fla.h"
#include "window_fixture.h"

namespace nubiro::testing {
namespace {

// FNV-1a over the segments, their erased flags, the styles and the counts.
class Digest {
  public:
    void Add(std::int64_t value) {
        for (int byte = 0; byte < 8; ++byte) {
            hash_ = (hash_ ^ static_cast<std::uint8_t>(value >> (8 * byte))) * 1099511628211ULL;
        }
    }
    std::uint64_t Value() const { return hash_; }

  private:
    std::uint64_t hash_ = 14695981039346656037ULL;
};

std::uint64_t TablesDigest() {
    Digest digest;
    digest.Add(SegmentCount);
    for (std::int32_t k = 1; k < SegmentCount; ++k) {
        const Segment& s = Segments[k];
        for (const std::int32_t value : {s.X, s.Y, s.DX, s.DY, s.Style}) digest.Add(value);
        digest.Add(Erased[k]);
    }
    digest.Add(StyleTop);
    for (std::int32_t i = 0; i <= StyleTop; ++i) {
        digest.Add(StyleWidth[i]);
        digest.Add(StyleColor[i]);
    }
    return digest.Value();
}

// A hand's wander from a start: steps of up to `reach` pixels either way, kept on the canvas.
std::vector<QPoint> Wander(QPoint from, int count, int reach, std::uint32_t seed) {
    std::vector<QPoint> points = {from};
    std::uint32_t state = seed;
    const auto next = [&state, reach] {
        state = state * 1664525U + 1013904223U;
        return static_cast<int>((state >> 16) % static_cast<std::uint32_t>(2 * reach + 1)) - reach;
    };
    for (int k = 1; k < count; ++k) {
        const QPoint step(next(), next());
        const QPoint to = points.back() + step;
        points.push_back({std::clamp(to.x(), 0, 399), std::clamp(to.y(), 0, 299)});
    }
    return points;
}

// How a stroke is drawn: the tool (0 freehand, 1 straight, 2 eraser), the pen, the zoom, and
// whether Escape takes it back before the release.
struct Way {
    int tool;
    int width;
    int roughness;
    int swatch;
    int zoom;
    Qt::KeyboardModifiers modifiers = {};
    bool cancelled = false;
};

struct ToolStroke {
    const char* what;
    Way way;
    std::vector<QPoint> points;  // press, moves, release; from the viewport's corner when zoomed
    std::uint64_t digest;        // of the tables once the stroke is done
};

class ToolSegments : public WindowTest {
  protected:
    void Draw(const ToolStroke& stroke) {
        ZoomTo(stroke.way.zoom);
        Controls().ToolButtons[stroke.way.tool]->setChecked(true);
        Controls().WidthList->setCurrentIndex(stroke.way.width - 1);
        Controls().RoughnessList->setCurrentIndex(stroke.way.roughness);
        form->SelectSwatch(15 * stroke.way.swatch);
        const QPoint corner =
            stroke.way.zoom == 100 ? QPoint() : Controls().Display->Part().topLeft();
        const auto on = [&](QPoint p) { return OnCanvas(corner + p); };
        PointerTo(corner + stroke.points.front());
        QTest::mousePress(Window(), Qt::LeftButton, stroke.way.modifiers,
                          on(stroke.points.front()));
        for (std::size_t k = 1; k + 1 < stroke.points.size(); ++k) {
            QTest::mouseMove(Window(), on(stroke.points[k]));
        }
        if (stroke.way.cancelled) {
            QTest::keyClick(Window(), Qt::Key_Escape);
            return;
        }
        QTest::mouseRelease(Window(), Qt::LeftButton, stroke.way.modifiers,
                            on(stroke.points.back()));
        SettleDisplays();
    }
};

TEST_F(ToolSegments, EveryToolGivesTheSegmentsItGaveBefore) {
    const std::vector<ToolStroke> strokes = {
        {"freehand, every move",
         {0, 1, 0, 0, 100},
         {{10, 10}, {12, 10}, {14, 12}, {20, 20}, {21, 25}, {30, 25}, {30, 40}, {25, 20}},
         0x8542573543f1cc12ULL},
        {"freehand, default roughness",
         {0, 3, 5, 2, 100},
         Wander({200, 150}, 60, 4, 1),
         0x6985519847f5c0d0ULL},
        {"freehand, roughest, widest",
         {0, 12, 9, 3, 100},
         Wander({100, 200}, 90, 6, 2),
         0x46f5987bbdc80e8dULL},
        {"freehand longer than the point table",
         {0, 2, 0, 4, 100},
         Wander({300, 100}, 1200, 3, 3),
         0x98265404b2451b44ULL},
        {"straight line",
         {1, 4, 5, 5, 100},
         {{50, 60}, {70, 80}, {120, 90}, {150, 95}},
         0x52f40f9b18718864ULL},
        {"straight line with Shift",
         {1, 2, 5, 6, 100, Qt::ShiftModifier},
         {{200, 200}, {230, 215}, {260, 221}},
         0x315e50e54765cd28ULL},
        {"straight line released left of the canvas",
         {1, 1, 5, 0, 100},
         {{50, 50}, {80, 70}, {-5, 60}},
         0xa50a69d9994d0d3dULL},
        {"freehand with moves off the canvas",
         {0, 1, 0, 7, 100},
         {{5, 5}, {3, 4}, {-2, 4}, {2, -3}, {6, 8}, {9, 9}},
         0xcc27c72a30936f52ULL},
        {"freehand cancelled",
         {0, 5, 0, 8, 100, {}, true},
         Wander({150, 150}, 30, 5, 4),
         0xcc27c72a30936f52ULL},
        {"eraser", {2, 1, 5, 9, 100}, Wander({210, 155}, 40, 5, 5), 0xe16f3acb000843c2ULL},
        {"freehand enlarged", {0, 1, 0, 0, 400}, Wander({40, 40}, 50, 7, 6), 0x1f67b4197ac0b163ULL},
        {"straight line reduced",
         {1, 3, 5, 1, 50},
         {{10, 10}, {40, 30}, {90, 60}},
         0xd43e385a8cbcf696ULL},
        {"eraser enlarged", {2, 1, 5, 0, 200}, Wander({60, 60}, 60, 8, 7), 0x6a7c0a1b1ccdbbfaULL},
        {"freehand after the others",
         {0, 6, 5, 10, 100},
         Wander({320, 250}, 45, 5, 8),
         0x72f81e1091c0200cULL},
    };
    for (const ToolStroke& stroke : strokes) {
        Draw(stroke);
        EXPECT_FALSE(Drawing()) << stroke.what;
        EXPECT_EQ(TablesDigest(), stroke.digest)
            << stroke.what << ": 0x" << std::hex << TablesDigest();
    }
}

}  // namespace
}  // namespace nubiro::testing
