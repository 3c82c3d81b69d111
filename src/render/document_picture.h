// The document as a picture drawn by the display's own renderer, and pictures as PNG files. The
// document's movie is built in memory and read back, so the picture is the one the movie
// shows; rec.swf and what the display shows stay as they are.
#pragma once

#include <QByteArray>
#include <QImage>
#include <filesystem>

#include "files/file_result.h"
#include "swf/movie_reader.h"

namespace nubiro {

// The current document's movie, read as the display reads rec.swf. The movie buffers are all
// zero again afterwards, as a written build leaves them.
MovieReadResult ReadDocumentMovie();

// The density a picture drawn `scale` times the canvas's size is written with: 96 dots per inch
// at 1, so that it prints at the canvas's size, whoever writes it and on whatever screen.
int PngDotsPerMetre(double scale);

// The picture as an 8-bit RGB PNG, by Qt's image writer, with the density of its scale.
FileResult EncodePng(const QImage& picture, double scale, QByteArray& png);

// The picture, drawn at the canvas's size, as a PNG file replacing the one at path as a whole,
// flushed to disk.
FileResult WritePngFile(const std::filesystem::path& path, const QImage& picture);

}  // namespace nubiro
