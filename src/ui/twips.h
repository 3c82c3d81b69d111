// Design positions are given in twips; the window works in pixels at 15 twips to a pixel.
#pragma once

#include <QRect>

namespace nubiro {

constexpr int DesignTwipsPerPixel = 15;

constexpr int Px(int twips) { return twips / DesignTwipsPerPixel; }

// A control's design rectangle: left, top, width and height in twips.
constexpr QRect DesignRect(int left, int top, int width, int height) {
    return {Px(left), Px(top), Px(width), Px(height)};
}

}  // namespace nubiro
