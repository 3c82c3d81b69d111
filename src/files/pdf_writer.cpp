#include "files/pdf_writer.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "document/document.h"
#include "document/movie_reach.h"
#include "files/atomic_file.h"
#include "files/segments_by_style.h"

namespace nubiro {

namespace {

constexpr double PointsPerPixel = 0.75;
constexpr double PointsPerTwip = PointsPerPixel / TwipsPerPixel;
constexpr int LastYear = 9999;

struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextRelease {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;
using Context = std::unique_ptr<cairo_t, ContextRelease>;

// Where cairo's bytes go; a sink that refused once is handed nothing more.
struct Stream {
    const ByteSink& sink;
    bool refused = false;
};

cairo_status_t HandOn(void* closure, const unsigned char* data, unsigned int length) {
    auto& stream = *static_cast<Stream*>(closure);
    if (!stream.refused) stream.refused = !stream.sink(std::span(data, length));
    return stream.refused ? CAIRO_STATUS_WRITE_ERROR : CAIRO_STATUS_SUCCESS;
}

// The movie keeps a colour's three low bytes: red, green, blue.
void SetColour(cairo_t* context, std::int32_t colour) {
    const auto bits = static_cast<std::uint32_t>(colour);
    cairo_set_source_rgb(context, (bits & 0xFF) / 255.0, (bits >> 8 & 0xFF) / 255.0,
                         (bits >> 16 & 0xFF) / 255.0);
}

// A point in twips as a point of the page. cairo gets page units with no scale of its own: with
// a scale it wraps every stroke in a matrix and transforms each point once more on the way out.
double OnPage(std::int64_t twips) { return static_cast<double>(twips) * PointsPerTwip; }

void StrokeStyle(cairo_t* context, const SegmentsByStyle& sorted, std::int32_t style) {
    TraceStyle(
        sorted, style,
        [context](std::int64_t x, std::int64_t y) { cairo_move_to(context, OnPage(x), OnPage(y)); },
        [context](std::int64_t x, std::int64_t y) {
            cairo_line_to(context, OnPage(x), OnPage(y));
        });
    SetColour(context, StyleColor[style - 1]);
    const double width = DrawnWidth(style) * PointsPerPixel;
    cairo_set_line_width(context, width);
    // The page holds the stroke operator itself; cairo uses the tolerance only for the box it
    // works out around each stroke (several times over), tracing a polygon pen along every
    // segment. At the pen's radius that pen has four corners, on both axes at the half width,
    // so the box is still the line's own, at a fraction of the default's work. From four times
    // the radius cairo would shrink the pen to a point and drop the line as empty.
    cairo_set_tolerance(context, width / 2);
    cairo_stroke(context);
}

// The canvas in points: white, then each style's lines, lower style numbers under higher ones.
void DrawDocument(cairo_t* context) {
    cairo_set_source_rgb(context, 1, 1, 1);
    cairo_rectangle(context, 0, 0, CanvasWidth * PointsPerPixel, CanvasHeight * PointsPerPixel);
    cairo_fill(context);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
    const std::int32_t styles = MovieStyleCount();
    const SegmentsByStyle sorted(styles);
    for (std::int32_t style = 1; style <= styles; ++style) {
        if (!sorted.Empty(style)) StrokeStyle(context, sorted, style);
    }
    cairo_show_page(context);
}

// The date a reproducible build asks every output to carry (SOURCE_DATE_EPOCH, seconds since
// 1970 in UTC), as cairo takes a date; none when it is unset or not such a number, or past the
// four-digit years a PDF date holds, and then the PDF carries the time it is made, as a user
// exporting a drawing expects.
std::optional<std::string> SourceDate() {
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    if (epoch == nullptr || *epoch < '0' || *epoch > '9') return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long long seconds = std::strtoll(epoch, &end, 10);
    const auto time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    if (errno != 0 || *end != '\0' || time != seconds || gmtime_r(&time, &parts) == nullptr ||
        parts.tm_year > LastYear - 1900) {
        return std::nullopt;
    }
    std::array<char, 32> text{};
    if (std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%SZ", &parts) == 0) {
        return std::nullopt;
    }
    return std::string(text.data());
}

}  // namespace

FileResult WritePdf(const ByteSink& sink, std::string_view title) {
    Stream stream{sink};
    const Surface surface(cairo_pdf_surface_create_for_stream(
        HandOn, &stream, CanvasWidth * PointsPerPixel, CanvasHeight * PointsPerPixel));
    if (!title.empty()) {
        cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE,
                                       std::string(title).c_str());
    }
    if (const std::optional<std::string> date = SourceDate()) {
        cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATE_DATE,
                                       date->c_str());
    }
    {
        const Context context(cairo_create(surface.get()));
        DrawDocument(context.get());
    }
    cairo_surface_finish(surface.get());
    if (stream.refused) return FileResult::Failure(FileProblem::CannotWrite, {});
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        return FileResult::Failure(FileProblem::CannotMakePicture, {});
    }
    return FileResult::Success();
}

FileResult WritePdfFile(const std::filesystem::path& path, std::string_view title) {
    return ReplaceFile(
        path, [title](const ByteSink& sink) { return WritePdf(sink, title); }, FlushPolicy::ToDisk);
}

}  // namespace nubiro
