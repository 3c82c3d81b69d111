// The replay as an animated picture for chats, forums and web pages: the replay movie's frames as
// the renderer draws them, at a scale, as lossless WebP (libwebp's animation encoder) or as GIF
// (giflib, with one palette for the whole replay that libimagequant makes from the last frame).
// Both play once at the movie's frame rate and hold the last frame; a viewer that loops all the
// same shows it for HeldLastFrameMs before it starts again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "files/file_result.h"

namespace nubiro {

enum class AnimationFormat { Webp, Gif };

constexpr std::int32_t HeldLastFrameMs = 3000;

// Largest side of an animation's frames in pixels, as for the PNG pictures.
constexpr int MaxAnimationSide = 8192;

// The replay movie's frames, drawn at `scale` times its stage, as an animation into bytes.
// Fails as TooComplexToDraw when a frame is beyond what the renderer draws in time, as NotAMovie
// for a movie it cannot read and as CannotMakePicture when the encoder fails.
FileResult EncodeReplayAnimation(std::span<const std::uint8_t> movie, double scale,
                                 AnimationFormat format, std::vector<std::uint8_t>& bytes);

// The replay of the current document, `seconds` long at `rate` frames a second (both within the
// replay's limits), drawn at `scale`, replacing the file at path as a whole, flushed to disk.
FileResult WriteReplayAnimationFile(const std::filesystem::path& path, AnimationFormat format,
                                    std::int32_t seconds, std::int32_t rate, double scale);

}  // namespace nubiro
