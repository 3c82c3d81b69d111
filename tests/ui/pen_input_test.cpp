// What the pen settings beyond width and colour do to a stroke: the stabiliser steadies the
// line, a tablet's pressure sets its width, and the pen's eraser end erases whatever tool is
// chosen. Tablet events are made here as a tablet's driver would send them.
#include <gmock/gmock.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPointingDevice>
#include <QTabletEvent>
#include <cmath>
#include <set>
#include <vector>

#include "document/document.h"
#include "window_fixture.h"

namespace nubiro::testing {
namespace {

class PenInput : public WindowTest {
  protected:
    QComboBox* Steadiness() const { return Named<QComboBox>(QStringLiteral("手ぶれ補正")); }
    QCheckBox* Pressure() const { return Named<QCheckBox>(QStringLiteral("筆圧")); }
    QComboBox* Width() const { return Named<QComboBox>(QStringLiteral("太さ")); }
    QComboBox* Roughness() const { return Named<QComboBox>(QStringLiteral("荒さ")); }

    void ChooseTool(const char* caption) {
        QWidget* tool = Named<QWidget>(QString::fromUtf8(caption));
        QTest::mouseClick(Window(), Qt::LeftButton, {},
                          tool->mapTo(form.get(), QPoint(6, tool->height() / 2)));
    }

    // A tablet event on the canvas at a canvas point.
    void Tablet(QEvent::Type type, QPointF at, double pressure, const QPointingDevice& device) {
        QWidget* canvas = Controls().Canvas;
        const bool held = type != QEvent::TabletRelease;
        QTabletEvent event(type, &device, at, canvas->mapToGlobal(at), pressure, 0, 0, 0, 0, 0,
                           Qt::NoModifier, Qt::LeftButton,
                           held ? Qt::MouseButtons(Qt::LeftButton) : Qt::NoButton);
        QApplication::sendEvent(canvas, &event);
    }

    // Press at the first point, move through the others, release at the last, each with its
    // pressure.
    void TabletStroke(const std::vector<std::pair<QPointF, double>>& points,
                      const QPointingDevice& device) {
        Tablet(QEvent::TabletPress, points.front().first, points.front().second, device);
        for (std::size_t k = 1; k + 1 < points.size(); ++k) {
            Tablet(QEvent::TabletMove, points[k].first, points[k].second, device);
        }
        Tablet(QEvent::TabletRelease, points.back().first, points.back().second, device);
        SettleDisplays();
    }

    // The widths of the segments from the first, in order.
    static std::vector<int> SegmentWidths(std::int32_t first = 1) {
        std::vector<int> widths;
        for (std::int32_t k = first; k < SegmentCount; ++k) {
            widths.push_back(StyleWidth[Segments[k].Style - 1]);
        }
        return widths;
    }

    const QPointingDevice pen_{
        QStringLiteral("pen"),
        1,
        QInputDevice::DeviceType::Stylus,
        QPointingDevice::PointerType::Pen,
        QInputDevice::Capability::Position | QInputDevice::Capability::Pressure,
        1,
        2};
    const QPointingDevice eraserEnd_{
        QStringLiteral("eraser"),
        2,
        QInputDevice::DeviceType::Stylus,
        QPointingDevice::PointerType::Eraser,
        QInputDevice::Capability::Position | QInputDevice::Capability::Pressure,
        1,
        2};
};

// Moves along y = 150 with the pointer shaking 3 pixels up and down.
TEST_F(PenInput, TheStabiliserKeepsAShakyPullOnItsLineAndEndsAtTheRelease) {
    Roughness()->setCurrentIndex(0);
    Steadiness()->setCurrentIndex(5);
    Press({50, 150});
    for (int x = 51; x <= 300; ++x) MoveTo({x, 150 + (x * 5) % 7 - 3});
    Release({300, 150});
    ASSERT_GT(SegmentCount, 20);
    for (std::int32_t k = 1; k < SegmentCount; ++k) {
        const Segment& s = Segments[k];
        EXPECT_LE(std::abs(s.Y - 3000), 20) << k;
        EXPECT_LE(std::abs(s.Y + s.DY - 3000), 20) << k;
    }
    const Segment& last = Segments[SegmentCount - 1];
    EXPECT_EQ(last.X + last.DX, 6000);
    EXPECT_EQ(last.Y + last.DY, 3000);
}

TEST_F(PenInput, ShakingShorterThanTheStringNeverReachesTheLine) {
    Roughness()->setCurrentIndex(0);
    Steadiness()->setCurrentIndex(2);  // 6 pixels
    Press({100, 100});
    for (const QPoint& shake :
         {QPoint(103, 98), QPoint(97, 104), QPoint(105, 100), QPoint(100, 95), QPoint(96, 96)}) {
        MoveTo(shake);
    }
    Release({100, 100});
    EXPECT_EQ(SegmentCount, 1);
}

TEST_F(PenInput, TheStabiliserSteadiesTheErasersPath) {
    ChooseTool("直線");
    Drag({{40, 60}, {200, 60}});
    Drag({{40, 90}, {200, 90}});
    ChooseTool("削除");
    Steadiness()->setCurrentIndex(9);  // 27 pixels: the path stays behind the pointer
    Press({100, 40});
    MoveTo({100, 70});  // the square (100, 43)..(110, 53) behind it meets neither line
    EXPECT_FALSE(Erased[1]);
    MoveTo({100, 85});  // pulled to (100, 58): the square meets the first line only
    EXPECT_TRUE(Erased[1]);
    EXPECT_FALSE(Erased[2]);
    Release({100, 95});  // catching up, it passes over the second
    EXPECT_TRUE(Erased[2]);
}

TEST_F(PenInput, TheStabiliserAndThePressureAreKeptForTheNextRun) {
    EXPECT_EQ(Steadiness()->currentIndex(), 0);
    EXPECT_TRUE(Pressure()->isChecked());
    Steadiness()->setCurrentIndex(4);
    Pressure()->setChecked(false);
    form.reset();
    form = std::make_unique<Form1>(dialogs);
    EXPECT_EQ(Steadiness()->currentIndex(), 4);
    EXPECT_FALSE(Pressure()->isChecked());
}

// Pressure from 0.1 to 1 at pen width 8; the first move only starts the count of roughness 0.
TEST_F(PenInput, PressureSetsEachPiecesWidthFromOneToThePens) {
    Roughness()->setCurrentIndex(0);
    Width()->setCurrentIndex(7);
    const std::vector<double> pressures = {0.1, 0.1, 0.1, 0.2, 0.3, 0.4, 0.5,
                                           0.6, 0.7, 0.8, 0.9, 1.0, 1.0};
    std::vector<std::pair<QPointF, double>> points;
    for (std::size_t k = 0; k < pressures.size(); ++k) {
        points.push_back({QPointF(50 + 10.0 * k, 100), pressures[k]});
    }
    TabletStroke(points, pen_);

    // Each piece takes the pressure at its end; the last, to the release, the last move's.
    EXPECT_EQ(SegmentWidths(), std::vector<int>({1, 2, 2, 3, 4, 5, 6, 6, 7, 8, 8}));
    // One style for each width, none unused besides the blank drawing's own.
    std::set<std::int32_t> used;
    for (std::int32_t k = 1; k < SegmentCount; ++k) used.insert(Segments[k].Style);
    EXPECT_EQ(static_cast<std::int32_t>(used.size()), StyleTop + 1);
    EXPECT_EQ(Segments[SegmentCount - 1].X + Segments[SegmentCount - 1].DX, 170 * 20);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PenInput, WithoutPressureOrWithTheStylesFullTheTabletDrawsAtThePensWidth) {
    Roughness()->setCurrentIndex(0);
    Width()->setCurrentIndex(7);
    std::vector<std::pair<QPointF, double>> points;
    for (int k = 0; k <= 10; ++k)
        points.push_back({QPointF(50 + 10 * k, 100), 0.1 * std::max(k, 1)});
    using ::testing::Each;

    Pressure()->setChecked(false);
    TabletStroke(points, pen_);
    ASSERT_GT(SegmentCount, 5);
    EXPECT_THAT(SegmentWidths(), Each(8));

    Pressure()->setChecked(true);
    // The table full of other pens, the pen's own among them.
    const std::int32_t pens = Segments[1].Style - 1;
    for (std::int32_t i = 0; i <= MaxStyleIndex; ++i) {
        if (i == pens) continue;
        StyleWidth[i] = 3;
        StyleColor[i] = 1000 + i;
    }
    StyleTop = MaxStyleIndex;
    const std::int32_t first = SegmentCount;
    TabletStroke(points, pen_);
    ASSERT_GT(SegmentCount, first + 5);
    EXPECT_THAT(SegmentWidths(first), Each(8));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PenInput, TheMouseDrawsAtThePensWidth) {
    Roughness()->setCurrentIndex(0);
    Width()->setCurrentIndex(5);
    Drag({{50, 50}, {60, 50}, {70, 55}, {80, 60}});
    ASSERT_GT(SegmentCount, 1);
    EXPECT_THAT(SegmentWidths(), ::testing::Each(6));
}

TEST_F(PenInput, ThePensEraserEndErasesWhileStraightIsChosen) {
    ChooseTool("直線");
    Drag({{100, 100}, {200, 100}});
    ASSERT_EQ(SegmentCount, 2);
    TabletStroke({{{150, 80}, 1}, {{150, 92}, 1}, {{150, 92}, 1}}, eraserEnd_);
    EXPECT_TRUE(Erased[1]);
    EXPECT_EQ(SegmentCount, 2);
    EXPECT_EQ(CurrentTool(), Tool::Straight);
    // The pen's tip draws with the tool chosen again.
    TabletStroke({{{100, 200}, 1}, {{150, 220}, 1}, {{150, 220}, 1}}, pen_);
    EXPECT_EQ(SegmentCount, 3);
}

}  // namespace
}  // namespace nubiro::testing
