// Picture: the box, its kept image and the pointer events in the inside's pixels.
#include "ui/picture.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "render/movie_render_blend.h"
#include "render/movie_render_coverage.h"

namespace nubiro {

QColor ColorOf(std::int32_t rgb) {
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

Picture::Picture(Border border, Drawing drawing, QWidget* parent)
    : QFrame(parent), drawing_(drawing) {
    if (border == Border::Sunken) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(2);
    }
}

void Picture::SetBackColor(std::int32_t rgb) {
    backColor_ = rgb;
    update();
}

namespace {

// An opaque colour with a coverage laid on a premultiplied pixel that may be clear: shown over
// what lies under the overlay it looks as Blend would have laid it there.
QRgb OverClear(QRgb colour, QRgb under, std::uint32_t level) {
    const QRgb mixed = Blend(colour, under, level);
    const std::uint32_t alpha = (255 * level + qAlpha(under) * (255 - level) + 127) / 255;
    const auto channel = [alpha](int value) { return std::min<std::uint32_t>(value, alpha); };
    return qRgba(static_cast<int>(channel(qRed(mixed))), static_cast<int>(channel(qGreen(mixed))),
                 static_cast<int>(channel(qBlue(mixed))), static_cast<int>(alpha));
}

}  // namespace

// Pieces not yet laid are dropped with the rest.
void Picture::ClearDrawing() {
    drawnPoints_ = line_.size();
    Canvas().fill(drawing_ == Drawing::Overlay ? QColor(Qt::transparent) : ColorOf(backColor_));
    update();
}

double Picture::Reach() const { return std::max(drawWidth_, 1.0) / 2 + 2; }

const QImage& Picture::Image() {
    DrawPending();
    return Canvas();
}

// The pieces so far keep the width they were given.
void Picture::SetDrawWidth(double width) {
    if (width != drawWidth_) DrawPending();
    drawWidth_ = width;
}

void Picture::PlotDot(QPointF at, std::int32_t rgb) {
    DrawPending();
    StartLine();
    StartPoints(at);
    lineColour_ = rgb;
    ShowPiece(at, at);
    position_ = at;
}

void Picture::LineTo(QPointF to, std::int32_t rgb) {
    if (line_.empty()) {  // no dot started it: the line starts where the last one ended
        DrawPending();
        StartLine();
        StartPoints(position_);
        lineColour_ = rgb;
    } else if (rgb != lineColour_) {
        DrawPending();
        lineColour_ = rgb;
    }
    AddPoint(to);
    ShowPiece(position_, to);
    position_ = to;
}

// The piece's part of the widget is painted again, which lays the piece.
void Picture::ShowPiece(QPointF from, QPointF to) {
    const double reach = Reach();
    const QRectF part = QRectF(from, to).normalized().adjusted(-reach, -reach, reach, reach);
    update(part.toAlignedRect().translated(contentsRect().topLeft()));
}

namespace {

// Pieces of the line in each of its blocks.
constexpr std::size_t LineBlock = 32;

}  // namespace

void Picture::StartPoints(QPointF at) {
    line_.assign({at});
    lineBlocks_.clear();
    drawnPoints_ = 0;
}

// The piece to `to` joins the last block, or starts a new one.
void Picture::AddPoint(QPointF to) {
    const QPointF from = line_.back();
    line_.push_back(to);
    const Bounds piece{{std::min(from.x(), to.x()), std::min(from.y(), to.y())},
                       {std::max(from.x(), to.x()), std::max(from.y(), to.y())}};
    if ((line_.size() - 2) % LineBlock == 0) {
        lineBlocks_.push_back(piece);
        return;
    }
    Bounds& block = lineBlocks_.back();
    block.Low = {std::min(block.Low.x(), piece.Low.x()), std::min(block.Low.y(), piece.Low.y())};
    block.High = {std::max(block.High.x(), piece.High.x()),
                  std::max(block.High.y(), piece.High.y())};
}

void Picture::StartLine() { underBox_ = QRect(); }

namespace {

// The pixels of `from` in columns left..right of row y, into the same place of `to`.
void CopyRowPart(const QImage& from, QImage& to, int y, int left, int right) {
    if (right < left) return;
    std::memcpy(to.scanLine(y) + 4 * static_cast<std::size_t>(left),
                from.constScanLine(y) + 4 * static_cast<std::size_t>(left),
                4 * static_cast<std::size_t>(right - left + 1));
}

// The box grown to hold pixels, with room to spare on each side it had to grow (every side of a
// new one): half its size and a little more, so that a line going on the same way seldom grows
// it again.
QRect GrownBox(const QRect& box, const QRect& pixels) {
    const bool fresh = box.isNull();
    const QRect wanted = fresh ? pixels : box.united(pixels);
    const int dx = wanted.width() / 2 + 16;
    const int dy = wanted.height() / 2 + 16;
    return wanted.adjusted(fresh || pixels.left() < box.left() ? -dx : 0,
                           fresh || pixels.top() < box.top() ? -dy : 0,
                           fresh || pixels.right() > box.right() ? dx : 0,
                           fresh || pixels.bottom() > box.bottom() ? dy : 0);
}

}  // namespace

// What lay under the line is kept for the pixels the line has reached so far, in a box that
// grows with it, with room to spare: starting a line costs next to nothing on a large canvas.
// Outside the box the line has not touched the kept image, so it still shows what lay under.
// The copy is as large as the image and made once, for every line after: a box that grows takes
// only the pixels it did not hold.
void Picture::KeepUnder(const QRect& pixels) {
    if (underBox_.contains(pixels)) return;
    const QImage& image = Canvas();
    if (underLine_.size() != image.size() || underLine_.format() != image.format()) {
        QImage fresh(image.size(), image.format());
        if (!fresh.rect().contains(underBox_)) StartLine();  // the image was made anew meanwhile
        for (int y = underBox_.top(); !underBox_.isNull() && y <= underBox_.bottom(); ++y) {
            CopyRowPart(underLine_, fresh, y, underBox_.left(), underBox_.right());
        }
        underLine_ = std::move(fresh);
    }
    const QRect grown = GrownBox(underBox_, pixels).intersected(image.rect());
    for (int y = grown.top(); y <= grown.bottom(); ++y) {
        if (underBox_.isNull() || y < underBox_.top() || y > underBox_.bottom()) {
            CopyRowPart(image, underLine_, y, grown.left(), grown.right());
        } else {
            CopyRowPart(image, underLine_, y, grown.left(), underBox_.left() - 1);
            CopyRowPart(image, underLine_, y, underBox_.right() + 1, grown.right());
        }
    }
    underBox_ = grown;
}

// The pieces that came since the line was last laid, from the point before them.
void Picture::DrawPending() {
    if (drawnPoints_ >= line_.size()) return;
    const std::size_t first = drawnPoints_ == 0 ? 0 : drawnPoints_ - 1;
    QPointF low = line_[first];
    QPointF high = low;
    for (std::size_t k = first + 1; k < line_.size(); ++k) {
        low = {std::min(low.x(), line_[k].x()), std::min(low.y(), line_[k].y())};
        high = {std::max(high.x(), line_[k].x()), std::max(high.y(), line_[k].y())};
    }
    drawnPoints_ = line_.size();
    const double reach = Reach();
    DrawLineAround(QRectF(low, high).adjusted(-reach, -reach, reach, reach), lineColour_);
}

// The part of the line near the new pieces is laid again over what lay under it, with the
// renderer's own coverage and blending, so that it is the movie's line to the level: the pieces
// cover the union of their areas, as a run of the movie's strokes does. Only the pieces that reach
// that part are worked out, each over its own pixels, which keeps a move cheap on a long line.
void Picture::DrawLineAround(const QRectF& part, std::int32_t rgb) {
    QImage& image = Canvas();
    const double ratio = devicePixelRatioF();
    const double reach = Reach();
    // The image's pixels: the kept part's top-left corner is its origin.
    const QPointF origin = QPointF(KeptPart().topLeft()) * ratio;
    const auto pixelsOf = [&](const QRectF& box) {
        return QRectF(box.topLeft() * ratio - origin, box.bottomRight() * ratio - origin)
            .toAlignedRect();
    };
    const QRect pixels = pixelsOf(part).intersected(image.rect());
    if (pixels.isEmpty()) return;
    KeepUnder(pixels);
    const std::size_t stride = static_cast<std::size_t>(image.width()) + CoverageGroup;
    coverage_.assign(stride * static_cast<std::size_t>(pixels.height()), 0);
    const MarkingKernel cover = FastestKernels().markingKernel;
    union_.Start(coverage_.data(), coverage_.size(), image.width());
    // Half the width, at least half a pixel of the screen, and the ramp's half pixel.
    const float edge = static_cast<float>(std::max(drawWidth_ * ratio, 1.0) / 2 + 0.5);
    // Plain comparisons: this runs for many pieces at every move.
    const auto reaches = [&](QPointF low, QPointF high) {
        return low.x() - reach < part.right() && part.left() < high.x() + reach &&
               low.y() - reach < part.bottom() && part.top() < high.y() + reach;
    };
    const auto lay = [&](QPointF a, QPointF b) {
        if (!reaches({std::min(a.x(), b.x()), std::min(a.y(), b.y())},
                     {std::max(a.x(), b.x()), std::max(a.y(), b.y())})) {
            return;
        }
        const QRect reached =
            pixelsOf(QRectF(a, b).normalized().adjusted(-reach, -reach, reach, reach))
                .intersected(pixels);
        if (reached.isEmpty()) return;
        const QPointF v = (b - a) * ratio;
        const double length2 = QPointF::dotProduct(v, v);
        const StrokeFrame frame{static_cast<float>(a.x() * ratio - origin.x()),
                                static_cast<float>(a.y() * ratio - origin.y()),
                                static_cast<float>(v.x()),
                                static_cast<float>(v.y()),
                                length2 > 0 ? static_cast<float>(1 / length2) : 0.0f,
                                edge};
        pieces_.push_back({frame, reached});
    };
    pieces_.clear();
    if (line_.size() == 1) lay(line_.front(), line_.front());
    for (std::size_t block = 0; block < lineBlocks_.size(); ++block) {
        if (!reaches(lineBlocks_[block].Low, lineBlocks_[block].High)) continue;
        const std::size_t end = std::min(line_.size() - 1, (block + 1) * LineBlock);
        for (std::size_t i = block * LineBlock; i < end; ++i) lay(line_[i], line_[i + 1]);
    }
    for (const Piece& piece : pieces_) {
        const QRect& at = piece.Pixels;
        std::uint8_t* rows =
            coverage_.data() + static_cast<std::size_t>(at.top() - pixels.top()) * stride;
        cover(piece.Frame, at.top(), at.bottom(), at.left(), at.right(), rows, stride,
              union_.Add(piece.Frame));
    }
    union_.Join();
    const QRgb colour = ColorOf(rgb).rgb();
    const bool overlay = drawing_ == Drawing::Overlay;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        const std::uint8_t* levels =
            coverage_.data() + static_cast<std::size_t>(y - pixels.top()) * stride;
        const auto* under = reinterpret_cast<const QRgb*>(underLine_.constScanLine(y));
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QRgb below = under[x];
            row[x] = levels[x] == 0     ? below
                     : levels[x] == 255 ? colour
                     : overlay          ? OverClear(colour, below, levels[x])
                                        : Blend(colour, below, levels[x]);
        }
    }
}

void Picture::FillBox(QPoint corner, QPoint oppositeCorner, std::int32_t rgb) {
    DrawPending();
    QPainter painter(&Canvas());
    painter.translate(-KeptPart().topLeft());
    painter.fillRect(QRect(corner, oppositeCorner).normalized(), ColorOf(rgb));
    update();
}

void Picture::paintEvent(QPaintEvent*) {
    DrawPending();
    QPainter painter(this);
    if (drawing_ != Drawing::Overlay) painter.fillRect(contentsRect(), ColorOf(backColor_));
    if (drawing_ != Drawing::NotKept) {
        painter.drawImage(contentsRect().topLeft() + KeptPart().topLeft(), Canvas());
    }
    if (!mark_.isEmpty()) DrawMark(painter);
    drawFrame(&painter);
}

// Black at the box's edge with white just inside it, so that it shows on any colour.
void Picture::DrawMark(QPainter& painter) const {
    const QRect box = mark_.translated(contentsRect().topLeft());
    painter.setPen(Qt::black);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::white);
    painter.drawRect(box.adjusted(1, 1, -2, -2));
}

void Picture::SetMark(QRect box) {
    mark_ = box;
    update();
}

// The kept image follows the inside's size (a hidden widget hears of its resizes only when it is
// shown, so the size is checked at every use) and keeps what was drawn at its top-left corner.
// It has the screen's own pixels, so what is drawn in it is as sharp as the screen shows;
// drawing in it is done in the widget's pixels all the same.
QRect Picture::KeptPart() const {
    const QRect inside(QPoint(0, 0), contentsRect().size());
    return keptPart_ ? keptPart_->intersected(inside) : inside;
}

void Picture::SetKeptPart(std::optional<QRect> part) {
    DrawPending();
    keptPart_ = part;
    update();
}

QImage& Picture::Canvas() {
    const double ratio = devicePixelRatioF();
    const QSize inside = KeptPart().size();
    const QSize device(static_cast<int>(std::lround(inside.width() * ratio)),
                       static_cast<int>(std::lround(inside.height() * ratio)));
    if (image_.size() != device || image_.devicePixelRatio() != ratio) {
        const bool overlay = drawing_ == Drawing::Overlay;
        QImage resized(device,
                       overlay ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        resized.setDevicePixelRatio(ratio);
        resized.fill(overlay ? QColor(Qt::transparent) : ColorOf(backColor_));
        if (!image_.isNull()) QPainter(&resized).drawImage(0, 0, image_);
        image_ = std::move(resized);
    }
    return image_;
}

QPointF Picture::Inside(const QMouseEvent* event) const {
    return event->position() - QPointF(contentsRect().topLeft());
}

void Picture::mousePressEvent(QMouseEvent* event) {
    const QPointF at = Inside(event);
    emit MouseDown(at.x(), at.y(), event->button());
}

// The moves and the release after a press are taken here too and go no further.
void Picture::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

void Picture::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

}  // namespace nubiro
