/*
 * Maps output formats to their names and back through one table, so that the words --format takes,
 * the extensions recognised and the usage text stay in step. FormatOfName cuts an output's name
 * down to its extension, looks that up with FormatNamed and holds the result against the caller's
 * choices.
 */
#include "output_format.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>

namespace nubiro::nfla {

namespace {

struct NamedFormat {
    OutputFormat format;
    std::string_view name;
};

// A new format is a row here and an entry in the formats of the commands that write it.
constexpr std::array<NamedFormat, 6> NamedFormats{{
    {OutputFormat::Swf, "swf"},
    {OutputFormat::Svg, "svg"},
    {OutputFormat::Png, "png"},
    {OutputFormat::Pdf, "pdf"},
    {OutputFormat::Webp, "webp"},
    {OutputFormat::Gif, "gif"},
}};

// This form of std::equal compares lengths too, so "sv" does not match "svg".
bool SameWord(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::string_view FormatName(OutputFormat format) {
    for (const NamedFormat& named : NamedFormats) {
        if (named.format == format) return named.name;
    }
    return {};
}

std::optional<OutputFormat> FormatNamed(std::string_view name) {
    for (const NamedFormat& named : NamedFormats) {
        if (SameWord(named.name, name)) return named.format;
    }
    return std::nullopt;
}

std::optional<OutputFormat> FormatOfName(const std::string& output,
                                         std::span<const OutputFormat> choices) {
    const std::string extension = std::filesystem::path(output).extension().string();
    // The extension comes with its dot: "out" and ".svg" give an empty one and "out." gives ".",
    // too short to name a format.
    if (extension.size() < 2) return std::nullopt;
    const auto named = FormatNamed(std::string_view(extension).substr(1));
    // A known format outside the choices is refused too: "a.gif" gives none when they are swf and
    // svg.
    if (!named || std::find(choices.begin(), choices.end(), *named) == choices.end()) {
        return std::nullopt;
    }
    return named;
}

std::string FormatChoices(std::span<const OutputFormat> choices) {
    std::string text;
    for (const OutputFormat format : choices) {
        if (!text.empty()) text += '|';
        text += FormatName(format);
    }
    return text;
}

}  // namespace nubiro::nfla
