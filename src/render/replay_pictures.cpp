/*
 * Draws a movie's frames in consecutive batches, sharing each batch among the pool's threads. The
 * constructor fixes the batch size, and each DrawNext draws into the same pictures again, so a
 * caller must be done with one batch before asking for the next.
 */
#include "render/replay_pictures.h"

#include <algorithm>
#include <atomic>
#include <functional>

#include "render/movie_render.h"
#include "render/render_workers.h"
#include "swf/movie_reader.h"

namespace nubiro {

namespace {

// Pictures of frames drawn at once take at most this much memory, and at least one picture.
constexpr std::size_t BatchBytes = std::size_t{256} << 20;

}  // namespace

ReplayPictures::ReplayPictures(std::span<const std::uint8_t> movie, QSize size)
    : movie_(movie), size_(size) {
    const std::size_t pictureBytes =
        std::max<std::size_t>(std::size_t{4} * static_cast<std::size_t>(size.width()) *
                                  static_cast<std::size_t>(size.height()),
                              1);
    // A picture of 1000 by 1000 takes 4,000,000 bytes, so at most 67 are drawn at once, fewer on
    // fewer cores.
    const auto batch = std::clamp<std::size_t>(BatchBytes / pictureBytes, 1,
                                               static_cast<std::size_t>(RenderThreads(0)));
    pictures_.resize(batch);
}

bool ReplayPictures::DrawNext(std::uint32_t frames) {
    const std::uint32_t first = next_;
    // The comparison keeps the unsigned subtraction from wrapping once next_ is past the end; then
    // nothing is drawn and the result is true.
    drawn_ = std::min<std::size_t>(pictures_.size(), frames >= next_ ? frames - next_ + 1 : 0);
    next_ += static_cast<std::uint32_t>(drawn_);
    // One frame at a time draws on every core; several draw one a core.
    const int threads = drawn_ == 1 ? 0 : 1;
    std::atomic<std::size_t> taken{0};
    std::atomic<bool> failed{false};
    const std::function<void()> work = [&] {
        // Each index goes to one thread, so the pictures need no lock.
        for (std::size_t i = taken++; i < drawn_ && !failed; i = taken++) {
            const MovieReadResult read = ReadMovie(movie_, first + static_cast<std::uint32_t>(i));
            QImage& picture = pictures_[i];
            if (picture.size() != size_) picture = QImage(size_, QImage::Format_RGB32);
            if (!read.ok || picture.isNull() || !RenderMovieOver(read.movie, picture, threads)) {
                failed = true;
            }
        }
    };
    // One fewer helpers, as this thread draws too.
    RunOnWorkers(static_cast<int>(drawn_) - 1, work);
    return !failed;
}

}  // namespace nubiro
