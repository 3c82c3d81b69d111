/*
 * Moves the point towards the pointer until the string is just taut.
 */
#include "ui/string_stabiliser.h"

#include <cmath>

namespace nubiro {

void StringStabiliser::Start(QPointF at, double length) {
    point_ = at;
    length_ = length;
}

bool StringStabiliser::Follow(QPointF pointer) {
    const QPointF pull = pointer - point_;
    const double distance = std::hypot(pull.x(), pull.y());
    if (distance <= length_ || distance == 0) return false;
    // Length 6, distance 10: the point moves 0.4 of the pull.
    point_ += pull * ((distance - length_) / distance);
    return true;
}

}  // namespace nubiro
