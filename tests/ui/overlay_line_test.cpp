// A line laid on the overlay piece by piece keeps what lies under it: where its pieces do not
// reach, the overlay shows what it showed before the line, also after a line before it, also when
// the overlay grew in between. Pieces not yet painted are laid as they were drawn.
#include <gtest/gtest.h>

#include <QImage>
#include <QLineF>
#include <QPointF>
#include <algorithm>
#include <ostream>
#include <vector>

#include "ui/picture.h"

namespace nubiro::testing {
namespace {

double DistanceToLine(QPointF at, const std::vector<QPointF>& line) {
    double nearest = QLineF(at, line.front()).length();
    for (std::size_t k = 1; k < line.size(); ++k) {
        const QPointF a = line[k - 1];
        const QPointF v = line[k] - a;
        const double length2 = QPointF::dotProduct(v, v);
        const double t =
            length2 > 0 ? std::clamp(QPointF::dotProduct(at - a, v) / length2, 0.0, 1.0) : 0.0;
        nearest = std::min(nearest, QLineF(at, a + t * v).length());
    }
    return nearest;
}

void Draw(Picture& overlay, const std::vector<QPointF>& line, std::int32_t rgb) {
    overlay.PlotDot(line.front(), rgb);
    for (std::size_t k = 1; k < line.size(); ++k) overlay.LineTo(line[k], rgb);
}

struct Case {
    const char* name;
    QSize grownTo;  // the overlay's size before the second line; empty to leave it
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class OverlayLine : public ::testing::TestWithParam<Case> {};

TEST_P(OverlayLine, ALaterLineLeavesWhatLiesUnderItWhereItDoesNotReach) {
    Picture overlay(Picture::Border::None, Picture::Drawing::Overlay, nullptr);
    overlay.resize(200, 150);
    overlay.SetDrawWidth(3);
    Draw(overlay, {{20, 40}, {180, 40}}, 0x0000FF);  // red
    if (!GetParam().grownTo.isEmpty()) overlay.resize(GetParam().grownTo);
    const QImage before = overlay.Image().copy();
    // Down, left, up and right again: the part kept under the line grows every way.
    const std::vector<QPointF> second = {{100, 10}, {100, 140}, {60, 140}, {60, 20},
                                         {70, 25},  {90, 60},   {190, 60}};
    Draw(overlay, second, 0xFF0000);  // blue
    const QImage after = overlay.Image();
    ASSERT_EQ(after.size(), before.size());
    int changed = 0;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (after.pixel(x, y) != before.pixel(x, y)) ++changed;
            if (DistanceToLine(QPointF(x + 0.5, y + 0.5), second) <= 3) continue;
            ASSERT_EQ(after.pixel(x, y), before.pixel(x, y)) << x << ", " << y;
        }
    }
    EXPECT_GT(changed, 500) << "the second line is drawn";
    EXPECT_EQ(after.pixel(100, 40), qRgb(0, 0, 255)) << "over the first where they cross";
}

INSTANTIATE_TEST_SUITE_P(Cases, OverlayLine,
                         ::testing::Values(Case{"SameSize", {}}, Case{"Grown", {260, 190}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Points every 4 pixels from one point to the next of corners.
std::vector<QPointF> Walk(const std::vector<QPointF>& corners) {
    std::vector<QPointF> points = {corners.front()};
    for (std::size_t k = 1; k < corners.size(); ++k) {
        const QPointF step = corners[k] - corners[k - 1];
        const int pieces = static_cast<int>(QLineF(corners[k - 1], corners[k]).length() / 4);
        for (int i = 1; i <= pieces; ++i) points.push_back(corners[k - 1] + step * i / pieces);
    }
    return points;
}

TEST(OverlayLineCrossing, ALineKeepsAllOfItselfWhereItComesBackOverItsBeginning) {
    Picture overlay(Picture::Border::None, Picture::Drawing::Overlay, nullptr);
    overlay.resize(200, 150);
    overlay.SetDrawWidth(5);
    // A hundred pieces; the last ones cross the first.
    const std::vector<QPointF> line = Walk({{20, 75}, {180, 75}, {180, 20}, {100, 20}, {100, 140}});
    ASSERT_GT(line.size(), 100U);
    Draw(overlay, line, 0x000000);
    const QImage drawn = overlay.Image();
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (DistanceToLine(QPointF(x + 0.5, y + 0.5), line) > 1.5) continue;
            ASSERT_EQ(drawn.pixel(x, y), qRgb(0, 0, 0)) << x << ", " << y;
        }
    }
}

// As a pen's pressure changes the width: the pieces drawn before keep theirs, though none was
// painted in between.
TEST(OverlayLineWidth, PiecesKeepTheWidthTheyWereDrawnAt) {
    Picture overlay(Picture::Border::None, Picture::Drawing::Overlay, nullptr);
    overlay.resize(200, 150);
    const std::vector<QPointF> thin = {{20, 40}, {100, 40}};
    const std::vector<QPointF> wide = {{100, 40}, {180, 40}};
    overlay.SetDrawWidth(2);
    Draw(overlay, thin, 0x000000);
    overlay.SetDrawWidth(10);
    Draw(overlay, wide, 0x000000);
    const QImage drawn = overlay.Image();
    for (int x = 20; x < 90; ++x) {
        EXPECT_EQ(qAlpha(drawn.pixel(x, 40)), 255) << x;
        EXPECT_EQ(qAlpha(drawn.pixel(x, 44)), 0) << x;
    }
    for (int x = 110; x < 180; ++x) EXPECT_EQ(qAlpha(drawn.pixel(x, 44)), 255) << x;
}

}  // namespace
}  // namespace nubiro::testing
