// nfla replay: the replay of an edit file's drawing, as the window's "再生を出力(フラッシュ)",
// "再生を出力(SVG)", "再生を出力(WebP)" and "再生を出力(GIF)" write it: an animated movie, a
// self-drawing SVG picture or an animated WebP or GIF picture, that draws the live segments in
// the order they were drawn.
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"
#include "document/document.h"
#include "document/replay_order.h"
#include "files/svg_replay_writer.h"
#include "picture_output.h"
#include "render/replay_animation.h"
#include "swf/replay_writer.h"
#include "tool_io.h"

namespace nubiro::nfla {

namespace {

constexpr OptionSyntax SecondsOption{"seconds", "S"};
constexpr OptionSyntax RateOption{"fps", "F"};
constexpr std::array Options{SecondsOption, RateOption, ScaleOption};
constexpr std::array Formats{OutputFormat::Swf, OutputFormat::Svg, OutputFormat::Webp,
                             OutputFormat::Gif};

// The formats made by drawing the replay into pixels. The other two stay vectors, so --scale is
// refused for them.
bool Animated(OutputFormat format) {
    return format == OutputFormat::Webp || format == OutputFormat::Gif;
}

// The defaults set here stand for options left out, because ReadWhole succeeds without touching
// its value when the option is not given.
struct ReplayArguments {
    std::int32_t seconds = DefaultReplaySeconds;
    std::int32_t rate = DefaultReplayRate;
    PictureArguments picture;  // the operands and the scale
};

// A number too big for 32 bits comes back as an error, and "2.5" stops at the point and fails the
// end check. A number out of range has already been stored in value when false is returned, so the
// caller must give up then.
bool ParseWhole(std::string_view text, std::int32_t low, std::int32_t high, std::int32_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && value >= low &&
           value <= high;
}

// The option's whole number into value when given; false when it is out of low..high.
bool ReadWhole(const ParsedArguments& args, const OptionSyntax& option, std::int32_t low,
               std::int32_t high, std::int32_t& value) {
    const std::string* text = args.Value(option.name);
    return text == nullptr || ParseWhole(*text, low, high, value);
}

std::string RangeText(const OptionSyntax& option, std::int32_t low, std::int32_t high) {
    return "--" + std::string(option.name) + " wants a whole number from " + std::to_string(low) +
           " to " + std::to_string(high);
}

// The options, or ExitUsage after a message.
std::optional<int> ReadReplayArguments(const ParsedArguments& args, ReplayArguments& parsed) {
    if (!ReadWhole(args, SecondsOption, MinReplaySeconds, MaxReplaySeconds, parsed.seconds)) {
        return UsageError(args.command,
                          RangeText(SecondsOption, MinReplaySeconds, MaxReplaySeconds));
    }
    if (!ReadWhole(args, RateOption, MinReplayRate, MaxReplayRate, parsed.rate)) {
        return UsageError(args.command, RangeText(RateOption, MinReplayRate, MaxReplayRate));
    }
    // What counts is that --fps was given, not its value: even the default rate is refused for
    // SVG. The range was checked above, so a bad number is told as such first, whatever the
    // format.
    if (args.format == OutputFormat::Svg && args.Value(RateOption.name) != nullptr) {
        return UsageError(args.command, "an SVG replay takes --seconds only");
    }
    // ReadPictureArguments would take a scale for any format, and the movie and SVG branches of
    // Replay never read it; refusing it here keeps it from being dropped in silence.
    if (!Animated(args.format) && args.Value(ScaleOption.name) != nullptr) {
        return UsageError(args.command, "only a WebP or GIF replay takes --scale");
    }
    return ReadPictureArguments(args, parsed.picture);
}

// The replay movie drawn frame by frame as an animated picture.
int WriteAnimation(const ParsedArguments& args, const ReplayArguments& parsed) {
    const std::string& input = parsed.picture.input;
    // Needs the drawing opened first, since the canvas size is the document's. Halves round up: a
    // 301 x 200 canvas at scale 0.5 gives 151 x 100.
    const QSize size(static_cast<int>(std::lround(CanvasWidth * parsed.picture.scale)),
                     static_cast<int>(std::lround(CanvasHeight * parsed.picture.scale)));
    // Comes before the movie is built or a frame drawn. A canvas 550 wide at scale 16 would be
    // 8800 pixels, over the 8192 limit, and stops here.
    if (const auto refused = RefuseLargePicture(input, size)) return *refused;
    std::vector<std::uint8_t> movie;
    BuildReplayMovie(movie, parsed.seconds, parsed.rate);
    std::vector<std::uint8_t> animation;
    // Whatever is not GIF is encoded as WebP, which holds because Replay sends only the formats
    // Animated accepts. A third animated format needs its own case here as well.
    const FileResult made = EncodeReplayAnimation(
        movie, parsed.picture.scale,
        args.format == OutputFormat::Gif ? AnimationFormat::Gif : AnimationFormat::Webp, animation);
    if (!made.ok) {
        // A drawing too complex is put down to the input; other failures are told against the
        // output.
        return made.problem == FileProblem::TooComplexToDraw
                   ? Fail(input, made)
                   : FailOutput(parsed.picture.output, made);
    }
    const std::string_view bytes(reinterpret_cast<const char*>(animation.data()), animation.size());
    return WriteOutput(parsed.picture.output, bytes) ? ExitOk : ExitFailure;
}

// Settles the options before opening the drawing, so a usage error costs no file work. The format
// then picks the path: an animated picture, an SVG text or, failing those, a movie. Each builds
// its whole result in memory and calls WriteOutput last.
int Replay(const ParsedArguments& args) {
    ReplayArguments parsed;
    if (const auto exit = ReadReplayArguments(args, parsed)) return *exit;
    const std::string& input = args.operands[0];
    const std::string& output = args.operands[1];
    if (!OpenDrawingFor(input, output)) return ExitFailure;
    if (Animated(args.format)) return WriteAnimation(args, parsed);
    if (args.format == OutputFormat::Svg) {
        std::string svg;
        WriteSvgReplayText(svg, DrawingTitle(input), parsed.seconds);
        return WriteOutput(output, svg) ? ExitOk : ExitFailure;
    }
    std::vector<std::uint8_t> movie;
    // Swf is the one format of Formats left here; another added there without a branch above would
    // be given movie bytes.
    BuildReplayMovie(movie, parsed.seconds, parsed.rate);
    const std::string_view bytes(reinterpret_cast<const char*>(movie.data()), movie.size());
    return WriteOutput(output, bytes) ? ExitOk : ExitFailure;
}

}  // namespace

// The ranges and defaults in the help are typed out, not built from the constants the options are
// checked against, so a changed limit or default has to be changed in this text too.
const Command ReplayCommand{
    "replay",
    "IN.nfla OUT",
    Options,
    Formats,
    "write a movie, SVG, WebP or GIF that replays the drawing's making",
    "Writes a movie that draws the drawing's lines in the order they were drawn,\n"
    "over S seconds (1 to 600, default 10) at F frames a second (1 to 60,\n"
    "default 12), and holds the finished drawing; as an SVG picture, one that a\n"
    "browser draws in the same way, 12 steps a second; as an animated WebP\n"
    "(lossless) or GIF picture, the movie's frames drawn K times the canvas's\n"
    "size (0 < K <= 64, default 1), played once, the last frame held. The format\n"
    "is --format's, else the one OUT's name ends in, else swf.\n",
    Replay};

}  // namespace nubiro::nfla
