// The viewport follows the window's size; the scroll bars move the canvas frame inside it.
#include <QScrollBar>
#include <algorithm>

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

}  // namespace

void Form1::LayOut() {
    const QSize client = client_->size();
    if (client.width() == 0) return;  // minimised
    // Below 100 × 60 the viewport keeps size 0 rather than a negative one.
    PicS->resize(std::max(0, client.width() - RightMargin),
                 std::max(0, client.height() - BottomMargin));
    PicB->move(HalfOf(PicS->width()) - HalfOf(CanvasWidth),
               HalfOf(PicS->height()) - HalfOf(CanvasHeight));
    HScroll1->setGeometry(ViewportLeft, PicS->height() + ViewportTop, PicS->width(),
                          HScroll1->height());
    VScroll1->setGeometry(PicS->width() + ViewportLeft, ViewportTop, VScroll1->width(),
                          PicS->height());
}

// A greater value moves the frame left (or up); the middle value is the canvas size.
void Form1::ScrollHorizontally(int value) {
    PicB->move(HalfOf(PicS->width()) + HalfOf(CanvasWidth) - value, PicB->y());
}

void Form1::ScrollVertically(int value) {
    PicB->move(PicB->x(), HalfOf(PicS->height()) + HalfOf(CanvasHeight) - value);
}

// Setting a scroll value runs its handler at once; the frame is centred again afterwards,
// whatever the handlers did.
void Form1::ApplyCanvasSize() {
    PicB->resize(CanvasWidth, CanvasHeight);
    Fla->Resize(CanvasWidth, CanvasHeight);
    PicM->resize(CanvasWidth, CanvasHeight);
    HScroll1->setMaximum(2 * CanvasWidth);
    VScroll1->setMaximum(2 * CanvasHeight);
    HScroll1->setValue(CanvasWidth);
    VScroll1->setValue(CanvasHeight);
    PicB->move(HalfOf(PicS->width()) - HalfOf(CanvasWidth), PicB->y());
    PicB->move(PicB->x(), HalfOf(PicS->height()) - HalfOf(CanvasHeight));
}

}  // namespace nubiro
