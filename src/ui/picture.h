// Picture: a box with a background colour and an optional sunken border. One that keeps its
// drawing holds a persistent image into which dots, lines and boxes are drawn; it survives
// repaints. Coordinates are pixels from the inside's top-left corner, and the pointer's press is
// reported in them.
#pragma once

#include <QFrame>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <cstdint>
#include <optional>
#include <vector>

#include "render/movie_render_union.h"

class QPainter;

namespace nubiro {

// A colour value (red + 256 × green + 65536 × blue) as a QColor.
QColor ColorOf(std::int32_t rgb);

class Picture : public QFrame {
    Q_OBJECT

  public:
    enum class Border { None, Sunken };
    // An overlay keeps its drawing on a clear image: where nothing is drawn, what lies under the
    // picture shows through.
    enum class Drawing { Kept, NotKept, Overlay };

    Picture(Border border, Drawing drawing, QWidget* parent);

    std::int32_t BackColor() const { return backColor_; }
    void SetBackColor(std::int32_t rgb);

    // The kept image, the size of the kept part of the inside, with every line drawn so far.
    const QImage& Image();

    // The part of the inside that the kept image holds, in the inside's pixels: all of it unless
    // told otherwise. Of a picture larger than the screen (a canvas enlarged) only the part in
    // sight needs keeping; what is drawn elsewhere is lost.
    QRect KeptPart() const;
    void SetKeptPart(std::optional<QRect> part);

    // The kept image back to the background colour, or clear for an overlay.
    void ClearDrawing();

    // Width in pixels of the dots and lines drawn from now on; at least a pixel of the screen.
    void SetDrawWidth(double width);

    // A dot of the draw width; `at` becomes the current drawing position, and the start of a
    // line of pieces drawn as the movie draws a stroke: anti-aliased, with round ends and joins,
    // and its pieces one shape, so that where they overlap nothing is laid on twice. The pieces
    // are laid into the image when it is next painted or read, those that came meanwhile
    // together: a pointer moves many times between two paints.
    void PlotDot(QPointF at, std::int32_t rgb);

    // A piece of that line from the current drawing position, which then moves to `to`.
    void LineTo(QPointF to, std::int32_t rgb);

    // A filled box with the two corners included.
    void FillBox(QPoint corner, QPoint oppositeCorner, std::int32_t rgb);

    // A box outlined over the kept drawing, in the inside's pixels; not part of the drawing.
    // An empty box shows none.
    void SetMark(QRect box);

  signals:
    void MouseDown(double x, double y, Qt::MouseButton button);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    // The bounds of some points, in the inside's pixels.
    struct Bounds {
        QPointF Low;
        QPointF High;
    };
    // A piece of the line to lay, and the image's pixels it reaches.
    struct Piece {
        StrokeFrame Frame;
        QRect Pixels;
    };

    QImage& Canvas();
    QPointF Inside(const QMouseEvent* event) const;
    double Reach() const;
    void StartLine();
    void StartPoints(QPointF at);
    void AddPoint(QPointF to);
    void KeepUnder(const QRect& pixels);
    void ShowPiece(QPointF from, QPointF to);
    void DrawPending();
    void DrawLineAround(const QRectF& part, std::int32_t rgb);
    void DrawMark(QPainter& painter) const;

    Drawing drawing_;
    std::int32_t backColor_ = 0;
    QImage image_;
    double drawWidth_ = 1;
    QPointF position_;
    std::vector<QPointF> line_;    // the points of the line under way, from its dot
    std::size_t drawnPoints_ = 0;  // of line_, those whose pieces are laid in the image
    std::int32_t lineColour_ = 0;
    // Of each run of LineBlock pieces of the line: a move passes over the far parts of a long line
    // a run at a time.
    std::vector<Bounds> lineBlocks_;
    QImage underLine_;  // as large as the image: inside underBox_, the image before the line's dot
    QRect underBox_;    // in the image's pixels
    std::vector<std::uint8_t> coverage_;  // of the pixels being laid again, kept for reuse
    std::vector<Piece> pieces_;           // laid again
    CoverageUnion union_;                 // of their coverage
    QRect mark_;
    std::optional<QRect> keptPart_;
};

}  // namespace nubiro
