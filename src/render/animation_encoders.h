// The encoders behind the replay's animated pictures: each takes the replay's frames in turn,
// with the times each shows from and until, and gives the file's bytes at the end.
#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>
#include <memory>
#include <vector>

namespace nubiro {

class AnimationEncoder {
  public:
    virtual ~AnimationEncoder() = default;
    // The next frame, shown from startMs until endMs; false when it fails.
    virtual bool Add(const QImage& frame, std::int64_t startMs, std::int64_t endMs) = 0;
    // The file, played once; false when it fails.
    virtual bool Finish(std::vector<std::uint8_t>& bytes) = 0;
};

// Lossless animated WebP of frames of this size; none when the library cannot start.
std::unique_ptr<AnimationEncoder> MakeWebpEncoder(QSize size);

// Animated GIF of frames of the finished picture's size, in one palette made from it; none when
// the palette cannot be made.
std::unique_ptr<AnimationEncoder> MakeGifEncoder(const QImage& finished);

}  // namespace nubiro
