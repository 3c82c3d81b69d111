// The line drawn while the button is held looks as the movie draws it after the release: same
// width, round ends, smooth edges, same colour; releasing changes next to nothing on screen.
#include <QComboBox>
#include <QRadioButton>

#include "ui/fla.h"
#include "window_fixture.h"

namespace nubiro::testing {
namespace {

class OverlayLook : public WindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(OverlayLook, TheLineBeforeTheReleaseIsTheDisplaysAfterIt) {
    const int width = GetParam();
    Controls().WidthList->setCurrentIndex(width - 1);
    Controls().RoughnessList->setCurrentIndex(0);  // every move recorded
    form->SetPenColor(0x2080C0);
    const std::vector<QPoint> points = {{60, 60},  {90, 70},  {120, 65}, {125, 110},
                                        {80, 130}, {81, 131}, {200, 200}};
    Press(points.front());
    for (const QPoint& point : points) MoveTo(point);
    const QImage before = Seen();
    Release(points.back());
    ASSERT_FALSE(Drawing());
    const QImage after = Controls().Display->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(before.size(), after.size());
    EXPECT_LE(MostApart(before, after), 2) << "width " << width;
}

TEST_P(OverlayLook, TheStraightLineBeforeTheReleaseIsTheDisplaysAfterIt) {
    const int width = GetParam();
    Controls().ToolButtons[1]->setChecked(true);
    Controls().WidthList->setCurrentIndex(width - 1);
    form->SetPenColor(0x2080C0);
    Press({60, 70});
    MoveTo({150, 90});
    MoveTo({310, 230});
    const QImage before = Seen();
    Release({310, 230});
    ASSERT_FALSE(Drawing());
    const QImage after = Seen();
    ASSERT_EQ(before.size(), after.size());
    EXPECT_LE(MostApart(before, after), 2) << "width " << width;
}

INSTANTIATE_TEST_SUITE_P(EachWidth, OverlayLook, ::testing::Range(1, 13));

}  // namespace
}  // namespace nubiro::testing
