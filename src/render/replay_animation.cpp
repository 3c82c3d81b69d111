/*
 * Reads frame 1 of the movie for its frame count, rate and stage size, then draws the frames in
 * batches and passes each picture with its start and end time to one encoder. Pictures must reach
 * the encoder in frame order, and Finish comes once, after the last of them. The first step to
 * fail ends the work with its own problem. The file version builds the replay in memory first and
 * touches the disk only with finished bytes.
 */
#include "render/replay_animation.h"

#include <cmath>
#include <memory>

#include "files/atomic_file.h"
#include "render/animation_encoders.h"
#include "render/movie_render.h"
#include "render/replay_pictures.h"
#include "swf/movie_reader.h"
#include "swf/replay_writer.h"

namespace nubiro {

namespace {

// When frame `frame` (from 1) of a movie at `rate` frames a second starts, in milliseconds.
std::int64_t FrameStartMs(std::uint32_t frame, double rate) {
    // Worked out from the frame number, not summed from rounded durations, so rounding errors do
    // not pile up: at 12 frames a second the starts are 0, 83, 167 and 250.
    return std::llround((frame - 1) * 1000.0 / rate);
}

// The encoder of the format; the GIF's palette is made from the finished drawing, before any
// frame is written.
FileResult MakeEncoder(std::span<const std::uint8_t> movie, std::uint32_t frames, QSize size,
                       AnimationFormat format, std::unique_ptr<AnimationEncoder>& encoder) {
    if (format == AnimationFormat::Webp) {
        encoder = MakeWebpEncoder(size);
    } else {
        const MovieReadResult end = ReadMovie(movie, frames);
        if (!end.ok) return FileResult::Failure(FileProblem::NotAMovie, {});
        QImage finished(size, QImage::Format_RGB32);
        if (finished.isNull() || !RenderMovieOver(end.movie, finished)) {
            return FileResult::Failure(FileProblem::TooComplexToDraw, {});
        }
        encoder = MakeGifEncoder(finished);
    }
    return encoder ? FileResult::Success()
                   : FileResult::Failure(FileProblem::CannotMakePicture, {});
}

}  // namespace

FileResult EncodeReplayAnimation(std::span<const std::uint8_t> movie, double scale,
                                 AnimationFormat format, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    const MovieReadResult first = ReadMovie(movie, 1);
    // Written as a negated comparison so that a NaN rate fails too; a rate of 0 would divide by
    // zero in FrameStartMs.
    if (!first.ok || first.movie.FrameCount < 1 || !(first.movie.FrameRate > 0)) {
        return FileResult::Failure(FileProblem::NotAMovie, {});
    }
    const std::uint32_t frames = first.movie.FrameCount;
    const double rate = first.movie.FrameRate;
    const QSize size = StageSize(first.movie, scale);
    if (size.width() > MaxAnimationSide || size.height() > MaxAnimationSide) {
        return FileResult::Failure(FileProblem::TooLarge, {});
    }
    std::unique_ptr<AnimationEncoder> encoder;
    if (FileResult made = MakeEncoder(movie, frames, size, format, encoder); !made.ok) return made;
    ReplayPictures pictures(movie, size);
    // Without a step of its own: frame advances once per picture in the inner loop, so it stays
    // right whatever size the batches have.
    for (std::uint32_t frame = 1; frame <= frames;) {
        if (!pictures.DrawNext(frames)) {
            return FileResult::Failure(FileProblem::TooComplexToDraw, {});
        }
        for (const QImage& picture : pictures.Pictures()) {
            const std::int64_t start = FrameStartMs(frame, rate);
            // The end uses the formula of the next frame's start, which leaves no gap or overlap.
            // The last frame has no next: at 12 frames a second, frame 3 of 3 runs from 167 to
            // 3167.
            const std::int64_t end =
                frame == frames ? start + HeldLastFrameMs : FrameStartMs(frame + 1, rate);
            if (!encoder->Add(picture, start, end)) {
                return FileResult::Failure(FileProblem::CannotMakePicture, {});
            }
            ++frame;
        }
    }
    if (!encoder->Finish(bytes)) return FileResult::Failure(FileProblem::CannotMakePicture, {});
    return FileResult::Success();
}

FileResult WriteReplayAnimationFile(const std::filesystem::path& path, AnimationFormat format,
                                    std::int32_t seconds, std::int32_t rate, double scale) {
    std::vector<std::uint8_t> movie;
    BuildReplayMovie(movie, seconds, rate);
    std::vector<std::uint8_t> bytes;
    if (FileResult encoded = EncodeReplayAnimation(movie, scale, format, bytes); !encoded.ok) {
        // Encoding fails without a path, so the file is named here.
        encoded.file = path;
        return encoded;
    }
    return ReplaceFile(path, bytes, FlushPolicy::ToDisk);
}

}  // namespace nubiro
