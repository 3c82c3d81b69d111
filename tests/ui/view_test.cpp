// The view of the canvas: the wheel's scrolling and the scroll bars' steps.
#include <QScrollBar>
#include <QWheelEvent>

#include "ui/fla.h"
#include "window_fixture.h"

namespace nubiro::testing {
namespace {

class View : public WindowTest {
  protected:
    // One turn of the wheel over a point of the widget; angle in eighths of a degree, as the
    // event gives it (120 a notch, positive away from the user).
    void Wheel(QWidget* widget, QPoint at, QPoint angle, Qt::KeyboardModifiers keys = {}) {
        QWheelEvent event(QPointF(at), QPointF(widget->mapToGlobal(at)), QPoint(), angle,
                          Qt::NoButton, keys, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &event);
    }

    QPoint Scroll() const { return {form->HScroll1->value(), form->VScroll1->value()}; }
};

TEST_F(View, TheWheelScrollsATenthOfTheViewANotch) {
    ASSERT_EQ(form->PicS->size(), QSize(500, 400));
    const QPoint middle = Scroll();
    const QPoint frame = form->PicB->pos();
    struct Turn {
        QWidget* over;
        QPoint angle;
        Qt::KeyboardModifiers keys;
        QPoint moved;  // of the scroll values
    };
    const std::vector<Turn> turns = {
        {form->Fla, {0, -120}, {}, {0, 40}},  // towards the user: further down
        {form->Fla, {0, 240}, {}, {0, -80}},
        {form->PicS, {0, -120}, {}, {0, 40}},  // the grey round the canvas too
        {form->Fla, {0, -120}, Qt::ShiftModifier, {50, 0}},
        {form->Fla, {-120, 0}, {}, {50, 0}},  // a wheel that turns across
        {form->Fla, {0, -60}, {}, {0, 20}},   // half a notch
        {form->HScroll1, {0, -120}, {}, {50, 0}},
        {form->VScroll1, {0, -120}, {}, {0, 40}},
    };
    for (const Turn& turn : turns) {
        const QPoint before = Scroll();
        Wheel(turn.over, {5, 5}, turn.angle, turn.keys);
        EXPECT_EQ(Scroll() - before, turn.moved) << turn.angle.x() << ", " << turn.angle.y();
    }
    // The frame follows the values, and the ends hold.
    EXPECT_EQ(form->PicB->pos(), frame - (Scroll() - middle));
    for (int i = 0; i < 30; ++i) Wheel(form->Fla, {5, 5}, {0, -120});
    EXPECT_EQ(form->VScroll1->value(), form->VScroll1->maximum());
}

TEST_F(View, ArrowsAndPagesOfTheScrollBarsSuitTheViewSize) {
    EXPECT_EQ(form->HScroll1->singleStep(), 50);
    EXPECT_EQ(form->HScroll1->pageStep(), 500);
    EXPECT_EQ(form->VScroll1->singleStep(), 40);
    EXPECT_EQ(form->VScroll1->pageStep(), 400);
    form->resize(form->width() + 300, form->height() + 100);
    QApplication::processEvents();
    EXPECT_EQ(form->HScroll1->singleStep(), 80);
    EXPECT_EQ(form->VScroll1->pageStep(), 500);
}

}  // namespace
}  // namespace nubiro::testing
