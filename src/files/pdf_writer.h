// The document as a one-page vector PDF at the canvas's size, a pixel being 0.75 pt (96 to the
// inch): the white canvas and every line style's live segments as one stroked path with round
// caps and joins, stacked as the movie's display stacks them, the same lines as the SVG picture.
// It holds no text, so no fonts.
#pragma once

#include <filesystem>
#include <string_view>

#include "files/byte_sink.h"
#include "files/file_result.h"

namespace nubiro {

// The PDF of the current document handed to sink. title, the file's name, becomes the
// document's title; an empty one gives none. Fails with CannotMakePicture when the PDF library
// does, or with CannotWrite when the sink takes no more.
FileResult WritePdf(const ByteSink& sink, std::string_view title);

// Replaces the file at path by the PDF of the current document, as a whole and flushed to disk.
FileResult WritePdfFile(const std::filesystem::path& path, std::string_view title);

}  // namespace nubiro
