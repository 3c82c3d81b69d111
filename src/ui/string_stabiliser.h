// The stabiliser: the line's point is pulled behind the pointer on a string of a fixed length,
// so that the pointer's shaking within that length never reaches the line.
#pragma once

#include <QPointF>

namespace nubiro {

// Canvas pixels of string for each level of the stabiliser.
constexpr double StringPixelsPerLevel = 3;

class StringStabiliser {
  public:
    // The line starts at the pointer; a string of length 0 follows it exactly.
    void Start(QPointF at, double length);
    // Where the line's point is once the pointer is at `pointer`; false while the pointer is
    // within the string's length of it, and the point does not move.
    bool Follow(QPointF pointer);
    QPointF Point() const { return point_; }

  private:
    QPointF point_;
    double length_ = 0;
};

}  // namespace nubiro
