// The markup the SVG picture and the self-drawing replay share: numbers, path data of segments
// in twips, a line style's stroke, and the picture's head from the XML declaration to the white
// canvas.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "document/document.h"

namespace nubiro {

void AppendInteger(std::string& text, std::int64_t value);

// Segments as path data. Every segment is a relative line from its start; a move comes only
// where a segment does not start where the last one ended, and the pairs after a move are
// lines, so a freehand stroke is one move and then nothing but pairs. The first move of a path
// is taken from the origin, which makes it absolute as well.
class SvgPathData {
  public:
    explicit SvgPathData(std::string& text) : text_(text) {}

    void Add(const Segment& segment);

  private:
    std::string& text_;
    bool empty_ = true;
    std::int64_t x_ = 0;
    std::int64_t y_ = 0;
};

// The stroke of line style number style, as attributes, each after a blank.
void AppendStrokeAttributes(std::string& text, std::int32_t style);

// The XML declaration, the <svg> element of the canvas's size, the title (none when empty), a
// <style> element holding css (none when empty) and the white canvas.
void AppendSvgHead(std::string& text, std::string_view title, std::string_view css);

}  // namespace nubiro
