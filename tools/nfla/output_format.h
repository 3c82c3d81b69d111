// The kinds of file nfla writes, by the names --format takes and output names end in.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace nubiro::nfla {

enum class OutputFormat { Swf, Svg, Png, Pdf, Webp, Gif };

// The format's name, as --format takes it and as an output's extension has it ("svg").
std::string_view FormatName(OutputFormat format);

// The format a --format value names, in any case; none for another word.
std::optional<OutputFormat> FormatNamed(std::string_view name);

// The format among choices that the output's extension names ("out.SVG"); none for "-" and
// for a name ending in no extension among them.
std::optional<OutputFormat> FormatOfName(const std::string& output,
                                         std::span<const OutputFormat> choices);

// "swf|svg": the choices as the usage line writes them.
std::string FormatChoices(std::span<const OutputFormat> choices);

}  // namespace nubiro::nfla
