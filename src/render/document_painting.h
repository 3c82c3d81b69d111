// The drawing painted as vector lines, for paper: the white canvas and every line style's live
// segments as one stroked path with round caps and joins, stacked as the SVG and PDF pictures
// stack them.
#pragma once

class QPainter;
class QRectF;

namespace nubiro {

// Paints the current document into target, a rectangle of the canvas's proportions, clipped to
// it.
void PaintDocument(QPainter& painter, const QRectF& target);

}  // namespace nubiro
