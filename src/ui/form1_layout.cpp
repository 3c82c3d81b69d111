// The viewport follows the window's size; the scroll bars move the canvas frame inside it. The
// frame has the canvas's size times the zoom, and so do the display and the overlay in it.
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "document/document.h"
#include "document/rounding.h"
#include "ui/fla.h"
#include "ui/form1.h"
#include "ui/picture.h"

namespace nubiro {

namespace {

// The viewport keeps its design place; the scroll bars stand along its lower and right edges.
constexpr int ViewportLeft = 80;
constexpr int ViewportTop = 40;
constexpr int RightMargin = 100;
constexpr int BottomMargin = 60;

// An arrow of a scroll bar and a notch of the wheel move the view a tenth of its size, a page
// step the whole of it.
void SetSteps(QScrollBar* bar, int viewSize) {
    bar->setSingleStep(std::max(1, viewSize / 10));
    bar->setPageStep(std::max(1, viewSize));
}

}  // namespace

QSize Form1::ViewSize() const {
    return {static_cast<int>(std::max(1L, std::lround(CanvasWidth * Zoom()))),
            static_cast<int>(std::max(1L, std::lround(CanvasHeight * Zoom())))};
}

void Form1::LayOut() {
    const QSize client = client_->size();
    if (client.width() == 0) return;  // minimised
    // Below 100 × 60 the viewport keeps size 0 rather than a negative one.
    PicS->resize(std::max(0, client.width() - RightMargin),
                 std::max(0, client.height() - BottomMargin));
    const QSize view = ViewSize();
    PicB->move(HalfOf(PicS->width()) - HalfOf(view.width()),
               HalfOf(PicS->height()) - HalfOf(view.height()));
    ShowVisiblePart();
    HScroll1->setGeometry(ViewportLeft, PicS->height() + ViewportTop, PicS->width(),
                          HScroll1->height());
    VScroll1->setGeometry(PicS->width() + ViewportLeft, ViewportTop, VScroll1->width(),
                          PicS->height());
    SetSteps(HScroll1, PicS->width());
    SetSteps(VScroll1, PicS->height());
}

// A greater value moves the frame left (or up); the middle value is the canvas size.
void Form1::ScrollHorizontally(int value) {
    PicB->move(HalfOf(PicS->width()) + HalfOf(ViewSize().width()) - value, PicB->y());
    ShowVisiblePart();
}

void Form1::ScrollVertically(int value) {
    PicB->move(PicB->x(), HalfOf(PicS->height()) + HalfOf(ViewSize().height()) - value);
    ShowVisiblePart();
}

// The display draws, and the overlay keeps, only the part of the frame the viewport shows.
void Form1::ShowVisiblePart() {
    const QRect part =
        QRect(-PicB->pos(), PicS->size()).intersected(QRect(QPoint(0, 0), ViewSize()));
    if (part == Fla->Part() && part == PicM->KeptPart()) return;
    Fla->ShowPart(part);
    PicM->SetKeptPart(part);
    ShowOverlayStrokes();
}

// The frame, the display, the overlay and the scroll bars' reach take the zoomed size.
void Form1::SizeView() {
    const QSize view = ViewSize();
    PicB->resize(view);
    Fla->Resize(view.width(), view.height());
    PicM->resize(view);
    HScroll1->setMaximum(2 * view.width());
    VScroll1->setMaximum(2 * view.height());
}

// Setting a scroll value runs its handler at once; the frame is centred again afterwards,
// whatever the handlers did.
void Form1::ApplyCanvasSize() {
    SizeView();
    const QSize view = ViewSize();
    HScroll1->setValue(view.width());
    VScroll1->setValue(view.height());
    PicB->move(HalfOf(PicS->width()) - HalfOf(view.width()), PicB->y());
    PicB->move(PicB->x(), HalfOf(PicS->height()) - HalfOf(view.height()));
    ShowVisiblePart();
}

}  // namespace nubiro
