/*
 * Builds SVG text by appending to a string the caller owns; nothing here clears it or closes the
 * svg element. A caller appends the head, then for each path opens the d attribute, feeds segments
 * to SvgPathData, closes the quote and adds the stroke attributes. SvgPathData remembers where the
 * last segment ended, and the spacing of a number depends on the character before it, so nothing
 * else may be appended between two segments of one path.
 */
#include "files/svg_markup.h"

#include <array>
#include <charconv>

#include "document/movie_reach.h"
#include "files/segments_by_style.h"

namespace nubiro {

namespace {

// Twips as pixels, exactly (twentieths are whole hundredths), in path data's shortest form:
// no leading zero, no trailing zeros, and no blank before a minus sign or after a command.
void AppendTwips(std::string& text, std::int64_t twips) {
    // Looks at the last character, so text must not be empty; Add sees to that by starting each
    // path with an m.
    if (twips >= 0 && text.back() != 'm') text += ' ';
    if (twips < 0) text += '-';
    const std::int64_t magnitude = twips < 0 ? -twips : twips;
    const std::int64_t whole = magnitude / TwipsPerPixel;
    // The remainder is 0 to 19 twips, so this is a multiple of 5 up to 95: 27 twips give 1 and 35,
    // written 1.35.
    const auto hundredths = static_cast<int>(magnitude % TwipsPerPixel * 5);
    // A zero before the point is dropped, so 10 twips become .5, but zero itself still needs its
    // digit.
    if (whole != 0 || hundredths == 0) AppendInteger(text, whole);
    if (hundredths == 0) return;
    text += '.';
    text += static_cast<char>('0' + hundredths / 10);
    if (hundredths % 10 != 0) text += '5';
}

void AppendHexByte(std::string& text, std::uint32_t byte) {
    constexpr std::string_view Digits = "0123456789abcdef";
    text += Digits[(byte >> 4) & 0xF];
    text += Digits[byte & 0xF];
}

// The movie keeps a colour's three low bytes: red, green, blue.
void AppendColour(std::string& text, std::int32_t colour) {
    const auto bits = static_cast<std::uint32_t>(colour);
    text += '#';
    AppendHexByte(text, bits & 0xFF);
    // The higher bytes need no mask here, as AppendHexByte looks at the low eight bits alone.
    AppendHexByte(text, bits >> 8);
    AppendHexByte(text, bits >> 16);
}

// Bytes of the UTF-8 sequence at the start of s when it is one character XML allows; 0 for a
// control character or bytes that are not UTF-8, which a file name may well hold.
std::size_t XmlCharacterLength(std::string_view s) {
    const auto lead = static_cast<unsigned char>(s[0]);
    if (lead < 0x80) return lead >= 0x20 ? 1 : 0;
    std::size_t length = 0;
    char32_t code = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of s is refused before the loop could read past it.
    if (s.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(s[i]);
        if ((next & 0xC0) != 0x80) return 0;
        code = code << 6 | (next & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // A code below least was spelled with more bytes than it needs: C0 AF decodes to 2F, under 80,
    // and is refused.
    if (code < least || code > 0x10FFFF || surrogate || code == 0xFFFE || code == 0xFFFF) return 0;
    return length;
}

// Markup characters escaped; each byte that is not part of an allowed character becomes U+FFFD.
void AppendXmlText(std::string& text, std::string_view s) {
    while (!s.empty()) {
        const std::size_t length = XmlCharacterLength(s);
        if (length == 0) {
            text += "\xEF\xBF\xBD";
            // Dropping one byte, not the length its lead announced, keeps a valid character that
            // follows a broken sequence.
            s.remove_prefix(1);
            continue;
        }
        // Quotes stay as they are, so the result suits element content, not an attribute value.
        switch (s[0]) {
            case '&':
                text += "&amp;";
                break;
            case '<':
                text += "&lt;";
                break;
            case '>':
                text += "&gt;";
                break;
            default:
                text.append(s.substr(0, length));
        }
        s.remove_prefix(length);
    }
}

void AppendSize(std::string& text) {
    text += "width=\"";
    AppendInteger(text, CanvasWidth);
    text += "\" height=\"";
    AppendInteger(text, CanvasHeight);
    text += '"';
}

}  // namespace

void AppendInteger(std::string& text, std::int64_t value) {
    // The longest 64-bit value takes 20 characters with its sign, so to_chars cannot run out of
    // room and its error goes unchecked.
    std::array<char, 24> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    text.append(digits.data(), end);
}

void SvgPathData::Add(const Segment& segment) {
    const Segment drawn = ClampedSegment(segment);
    const std::int64_t x = drawn.X;
    const std::int64_t y = drawn.Y;
    const std::int64_t dx = drawn.DX;
    const std::int64_t dy = drawn.DY;
    // Without the empty_ test, a first segment starting at the origin would match x_ and y_ and
    // leave the path without its opening move. Segments from 100,100 by 20,0 and from 120,100 by
    // 0,-10 share one move and give "m5 5 1 0 0-.5".
    if (empty_ || x != x_ || y != y_) {
        text_ += 'm';
        AppendTwips(text_, x - x_);
        AppendTwips(text_, y - y_);
        empty_ = false;
    }
    AppendTwips(text_, dx);
    AppendTwips(text_, dy);
    x_ = x + dx;
    y_ = y + dy;
}

void AppendStrokeAttributes(std::string& text, std::int32_t style) {
    text += " fill=\"none\" stroke=\"";
    // Style numbers start at 1 and the table at 0, so style must be at least 1.
    AppendColour(text, StyleColor[style - 1]);
    text += "\" stroke-width=\"";
    AppendInteger(text, DrawnWidth(style));
    text += "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"";
}

void AppendSvgHead(std::string& text, std::string_view title, std::string_view css) {
    text +=
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" ";
    AppendSize(text);
    text += " viewBox=\"0 0 ";
    AppendInteger(text, CanvasWidth);
    text += ' ';
    AppendInteger(text, CanvasHeight);
    text += "\">\n";
    if (!title.empty()) {
        text += "<title>";
        AppendXmlText(text, title);
        text += "</title>\n";
    }
    if (!css.empty()) {
        text += "<style type=\"text/css\">";
        // Unlike the title, css goes in unescaped, so it must hold no markup characters.
        text += css;
        text += "</style>\n";
    }
    // Comes before any path, so that the white canvas lies beneath the lines.
    text += "<rect ";
    AppendSize(text);
    text += " fill=\"#ffffff\"/>\n";
}

}  // namespace nubiro
