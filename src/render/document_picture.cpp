#include "render/document_picture.h"

#include <QBuffer>
#include <QImageWriter>
#include <algorithm>
#include <cmath>
#include <span>

#include "files/atomic_file.h"
#include "swf/bit_writer.h"
#include "swf/movie_writer.h"

namespace nubiro {

MovieReadResult ReadDocumentMovie() {
    BuildMovie();
    MovieReadResult read = ReadMovie(
        std::span<const std::uint8_t>(MovieBuffer.data(), static_cast<std::size_t>(MovieLength)));
    std::fill_n(MovieBuffer.begin(), MovieLength, std::uint8_t{0});
    ClearBits();
    return read;
}

int PngDotsPerMetre(double scale) {
    constexpr double CanvasDotsPerInch = 96.0;
    constexpr double MetresPerInch = 0.0254;
    return static_cast<int>(std::lround(CanvasDotsPerInch * scale / MetresPerInch));
}

namespace {

// Pictures of more pixels than this are written quickly rather than small: the largest canvas
// (1000 x 1000) at four times its size.
constexpr qint64 FastPngPixels = qint64{16} << 20;

}  // namespace

FileResult EncodePng(const QImage& picture, double scale, QByteArray& png) {
    png.clear();
    QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    // A new image takes the screen's density, or a fixed guess without one: never the canvas's.
    rgb.setDotsPerMeterX(PngDotsPerMetre(scale));
    rgb.setDotsPerMeterY(PngDotsPerMetre(scale));
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // A very large picture is written at zlib's level 2 rather than its default: one of fine
    // detail 6,400 pixels a side takes a third of the time (3.4 s, not 10.9), its file 4-30 %
    // larger. Pictures of a canvas at everyday sizes keep the default's smaller files.
    if (static_cast<qint64>(rgb.width()) * rgb.height() > FastPngPixels) writer.setQuality(70);
    if (rgb.isNull() || !writer.write(rgb)) {
        png.clear();
        return FileResult::Failure(FileProblem::CannotMakePicture, {});
    }
    return {true, {}};
}

FileResult WritePngFile(const std::filesystem::path& path, const QImage& picture) {
    QByteArray png;
    if (FileResult encoded = EncodePng(picture, 1.0, png); !encoded.ok) return encoded;
    const std::span<const std::uint8_t> bytes(
        reinterpret_cast<const std::uint8_t*>(png.constData()),
        static_cast<std::size_t>(png.size()));
    return ReplaceFile(path, bytes, FlushPolicy::ToDisk);
}

}  // namespace nubiro
