// nfla replay: the replay of an edit file's drawing, as the window's "再生を出力(フラッシュ)" and
// "再生を出力(SVG)" write it: an animated movie, or a self-drawing SVG picture when the output's
// name ends in .svg, that draws the live segments in the order they were drawn.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"
#include "document/replay_order.h"
#include "files/svg_replay_writer.h"
#include "swf/replay_writer.h"
#include "tool_io.h"

namespace nubiro::nfla {

namespace {

constexpr std::string_view Usage =
    "nfla replay IN.nfla OUT.swf [--seconds S] [--fps F] | IN.nfla OUT.svg [--seconds S]";

// The defaults stand for options that are not given. rateGiven is kept apart from rate because
// "--fps 12" may equal the default and must still be noticed for an SVG output.
struct ReplayArguments {
    std::string input;
    std::string output;
    std::int32_t seconds = DefaultReplaySeconds;
    std::int32_t rate = DefaultReplayRate;
    bool rateGiven = false;
};

// Only the last extension counts, in either case: "a.SVG" is an SVG, "a.svg.swf" is not. "-" has
// no extension, so standard output gets the movie. The lambda takes unsigned char because tolower
// is undefined for negative values, which the bytes of a UTF-8 name can be as plain char.
bool NamesSvg(const std::string& output) {
    std::string extension = std::filesystem::path(output).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".svg";
}

// The text must be a plain whole number to its end: "12.5" stops at the point and is refused, as
// are "+5" and the empty text. A number too big for 32 bits comes back as an error from
// from_chars, so it cannot wrap into the range. value may already hold an out-of-range number when
// this gives false.
bool ParseWhole(std::string_view text, std::int32_t low, std::int32_t high, std::int32_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && value >= low &&
           value <= high;
}

int OptionError(const char* option, std::int32_t low, std::int32_t high) {
    std::fprintf(stderr, "nfla replay: %s wants a whole number from %d to %d\n", option, low, high);
    return ExitUsage;
}

// An empty result means parsed is complete; otherwise the caller returns the status, and parsed
// may be half filled.
std::optional<int> ParseReplayArguments(const Arguments& args, ReplayArguments& parsed) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::printf(
            "usage: %.*s\n"
            "Writes a movie that draws the drawing's lines in the order they were drawn,\n"
            "over S seconds (1 to 600, default 10) at F frames a second (1 to 60,\n"
            "default 12), and holds the finished drawing; for an output named *.svg, an\n"
            "SVG picture that a browser draws in the same way, 12 steps a second.\n",
            static_cast<int>(Usage.size()), Usage.data());
        return ExitOk;
    }
    std::vector<std::string> positional;
    // Options may stand before, between or after the two names, and a repeated option's last value
    // wins. The ++i inside each branch steps over the value so that it is not taken for a file
    // name.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool valued = i + 1 < args.size();
        if (args[i] == "--seconds" && valued) {
            if (!ParseWhole(args[++i], MinReplaySeconds, MaxReplaySeconds, parsed.seconds)) {
                return OptionError("--seconds", MinReplaySeconds, MaxReplaySeconds);
            }
        } else if (args[i] == "--fps" && valued) {
            if (!ParseWhole(args[++i], MinReplayRate, MaxReplayRate, parsed.rate)) {
                return OptionError("--fps", MinReplayRate, MaxReplayRate);
            }
            parsed.rateGiven = true;
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 2) {
        std::fprintf(stderr, "usage: %.*s\n", static_cast<int>(Usage.size()), Usage.data());
        return ExitUsage;
    }
    parsed.input = positional[0];
    parsed.output = positional[1];
    // This has to wait until the loop is over, since --fps may come before the output name that
    // decides the format.
    if (parsed.rateGiven && NamesSvg(parsed.output)) {
        std::fputs("nfla replay: an SVG replay takes --seconds only\n", stderr);
        return ExitUsage;
    }
    return std::nullopt;
}

}  // namespace

int ReplayCommand(const Arguments& args) {
    ReplayArguments parsed;
    if (const auto exit = ParseReplayArguments(args, parsed)) return *exit;
    if (!DistinctFiles(parsed.input, parsed.output)) return ExitFailure;
    std::string text;
    // The text is not handed on: OpenWorkText reads it into the shared document, and the two
    // writers below take no drawing as an argument. They must therefore run after it has
    // succeeded.
    if (!ReadEditFile(parsed.input, text) || !OpenWorkText(parsed.input, text)) {
        return ExitFailure;
    }
    if (NamesSvg(parsed.output)) {
        // The title is the last part of the path, "cat.nfla" for "art/cat.nfla"; standard input
        // has no name to give.
        const std::string title =
            parsed.input == "-" ? "" : std::filesystem::path(parsed.input).filename();
        std::string svg;
        WriteSvgReplayText(svg, title, parsed.seconds);
        return WriteOutput(parsed.output, svg) ? ExitOk : ExitFailure;
    }
    std::vector<std::uint8_t> movie;
    BuildReplayMovie(movie, parsed.seconds, parsed.rate);
    // The view carries its own length, so zero bytes in the movie do not end it early. It points
    // into movie, which must stay unchanged until the write is done.
    const std::string_view bytes(reinterpret_cast<const char*>(movie.data()), movie.size());
    return WriteOutput(parsed.output, bytes) ? ExitOk : ExitFailure;
}

}  // namespace nubiro::nfla
