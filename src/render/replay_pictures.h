// The replay movie's frames drawn at a scale, each exactly as the renderer draws that frame read
// alone (what `nfla render --frame N --scale K` writes). Frames are drawn several at once, each
// on a thread of its own, as many as the cores and the memory for their pictures allow.
#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>
#include <span>
#include <vector>

namespace nubiro {

class ReplayPictures {
  public:
    // The movie is kept by reference and must outlive this; frames of `size` pixels.
    ReplayPictures(std::span<const std::uint8_t> movie, QSize size);

    // Draws the next frames of the movie's `frames`, from frame 1 on, into Pictures(): as many
    // as are drawn at once, fewer at the movie's end. False when a frame cannot be read or is too
    // complex to draw.
    bool DrawNext(std::uint32_t frames);

    // The frames the last DrawNext drew, in order.
    std::span<const QImage> Pictures() const { return {pictures_.data(), drawn_}; }

  private:
    std::span<const std::uint8_t> movie_;
    QSize size_;
    std::vector<QImage> pictures_;
    std::size_t drawn_ = 0;
    std::uint32_t next_ = 1;
};

}  // namespace nubiro
