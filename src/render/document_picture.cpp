#include "render/document_picture.h"

#include <QBuffer>
#include <QImageWriter>
#include <algorithm>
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

FileResult EncodePng(const QImage& picture, QByteArray& png) {
    png.clear();
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (rgb.isNull() || !writer.write(rgb)) {
        png.clear();
        return {false, "the picture could not be made: " + writer.errorString().toStdString()};
    }
    return {true, {}};
}

FileResult WritePngFile(const std::filesystem::path& path, const QImage& picture) {
    QByteArray png;
    if (FileResult encoded = EncodePng(picture, png); !encoded.ok) return encoded;
    const std::span<const std::uint8_t> bytes(
        reinterpret_cast<const std::uint8_t*>(png.constData()),
        static_cast<std::size_t>(png.size()));
    return ReplaceFile(path, bytes, FlushPolicy::ToDisk);
}

}  // namespace nubiro
