// A stroke begun before the display took the one before: the display then shows the finished
// stroke, and the overlay must keep the one still under way, which no movie holds yet.
#include <QComboBox>
#include <QMouseEvent>
#include <QRadioButton>

#include "window_fixture.h"

namespace nubiro::testing {
namespace {

class LiveStroke : public WindowTest {
  protected:
    // Straight to the canvas frame, without the event loop running in between: the movie of
    // the stroke before is not handed over yet.
    void Send(QEvent::Type type, QPoint canvas, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(canvas), Controls().Canvas->mapToGlobal(QPointF(canvas)),
                          Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(Controls().Canvas, &event);
    }

    bool DarkAt(QPoint canvas) const { return qGray(Seen().pixel(canvas)) < 128; }
};

TEST_F(LiveStroke, KeepsItsOverlayWhenTheDisplayShowsTheStrokeBefore) {
    Controls().ToolButtons[0]->setChecked(true);
    Controls().RoughnessList->setCurrentIndex(0);  // every move is kept
    Press({20, 20});
    MoveTo({200, 20});
    Send(QEvent::MouseButtonRelease, {200, 20}, Qt::NoButton);
    Send(QEvent::MouseButtonPress, {20, 200}, Qt::LeftButton);
    Send(QEvent::MouseMove, {200, 200}, Qt::LeftButton);
    ASSERT_TRUE(Drawing());
    SettleDisplays();  // the first stroke's movie is handed over and shown
    EXPECT_TRUE(DarkAt({110, 20})) << "the finished stroke, on the display";
    EXPECT_TRUE(DarkAt({110, 200})) << "the stroke under way, on the overlay";
    Send(QEvent::MouseButtonRelease, {200, 200}, Qt::NoButton);
    SettleDisplays();
    EXPECT_TRUE(DarkAt({110, 20}));
    EXPECT_TRUE(DarkAt({110, 200}));
}

}  // namespace
}  // namespace nubiro::testing
