#include "files/work_number.h"

#include <bit>
#include <charconv>
#include <cstring>

namespace nubiro {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

constexpr std::uint64_t EveryByte(std::uint8_t value) { return 0x0101010101010101u * value; }

// How many digits start the eight bytes at text, and their value; 0 for none, and for eight,
// which may run on. Read at once rather than a byte at a time, whose loop would end at a
// different byte on every line and so mispredict.
std::ptrdiff_t EightDigits(const char* text, std::int64_t& value) {
    static_assert(std::endian::native == std::endian::little, "the first byte is the lowest");
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, text, sizeof bytes);
    // A byte is a digit when its high half is 3 and its low half at most 9.
    const std::uint64_t notDigit =
        ((bytes & EveryByte(0xF0)) ^ EveryByte(0x30)) |
        (((bytes & EveryByte(0x0F)) + EveryByte(0x06)) & EveryByte(0xF0));
    if (notDigit == 0) return 0;
    const int count = std::countr_zero(notDigit) / 8;
    if (count == 0) return 0;
    // The digits moved to the top bytes, zeros before them; then pairs, fours and eights of
    // digits joined by one multiplication each.
    std::uint64_t v = (bytes & EveryByte(0x0F)) << (8 * (8 - count));
    v = (v * (10 * 256 + 1)) >> 8 & 0x00FF00FF00FF00FFu;
    v = (v * (100 * 65536 + 1)) >> 16 & 0x0000FFFF0000FFFFu;
    v = (v * (10000 * (std::uint64_t{1} << 32) + 1)) >> 32;
    value = static_cast<std::int64_t>(v);
    return count;
}

}  // namespace

std::string_view TrimBlanks(std::string_view line) {
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
    return line;
}

char* PutWorkNumber(char* out, std::int32_t value) {
    // The blank takes the place of the minus sign, so the longest number needs 11 bytes; the
    // blank, CR and LF after it make up the 14 of MaxWorkLineBytes.
    if (value >= 0) *out++ = ' ';
    out = std::to_chars(out, out + MaxWorkLineBytes, value).ptr;
    *out++ = ' ';
    *out++ = '\r';
    *out++ = '\n';
    return out;
}

std::optional<std::int64_t> ParseWorkNumber(std::string_view line) {
    std::string_view text = TrimBlanks(line);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    std::int64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // Past the ceiling no digit is added, which keeps the product within 64 bits, yet the
        // remaining characters are still checked.
        if (magnitude < WorkNumberCeiling) magnitude = magnitude * 10 + (c - '0');
    }
    if (magnitude > WorkNumberCeiling) magnitude = WorkNumberCeiling;
    return negative ? -magnitude : magnitude;
}

bool WorkLines::Next(std::string_view& line) {
    std::size_t end = rest_.find('\n');
    // A line that runs past the piece held: the next piece is read, and only it searched.
    for (std::size_t searched = 0; end == std::string_view::npos && more_;) {
        searched = rest_.size();
        if (!ReadMore()) break;
        end = rest_.find('\n', searched);
    }
    if (rest_.empty()) return false;
    ++count_;
    if (end == std::string_view::npos) {
        line = rest_;
        rest_ = {};
    } else {
        line = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
    }
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
}

WorkLines::Number WorkLines::NextNumber(std::string_view& line, std::int64_t& value) {
    if (QuickNumber(line, value)) return Number::Read;
    if (!Next(line)) return Number::NoLine;
    const std::optional<std::int64_t> number = ParseWorkNumber(line);
    if (!number) return Number::NotANumber;
    value = *number;
    return Number::Read;
}

// A line exactly as the writer writes it, " 123 " or "-123 " and CR LF with at most seven
// digits, read with no branch on what it holds: nearly every line of a text the program wrote.
// Any other line, and the last few bytes of a text, are left to Next and ParseWorkNumber, with
// nothing taken.
bool WorkLines::QuickNumber(std::string_view& line, std::int64_t& value) {
    // A sign or blank, the eight bytes the digits are looked for in, then the four the ending is.
    constexpr std::size_t Reach = 1 + 8 + 4;
    if (rest_.size() < Reach) return false;
    const char* const begin = rest_.data();
    const bool negative = *begin == '-';
    const char* at = begin + static_cast<int>((*begin == ' ') | negative);
    std::int64_t magnitude = 0;
    const std::ptrdiff_t digits = EightDigits(at, magnitude);
    if (digits == 0) return false;
    at += digits;
    std::uint32_t ending = 0;
    std::memcpy(&ending, at, sizeof ending);
    if ((ending & 0xFFFFFFu) != (' ' | '\r' << 8 | '\n' << 16)) return false;
    line = std::string_view(begin, static_cast<std::size_t>(at + 1 - begin));
    value = negative ? -magnitude : magnitude;
    rest_.remove_prefix(static_cast<std::size_t>(at + 3 - begin));
    ++count_;
    return true;
}

// The lines walked are dropped from held_, and the next piece appended to what is left.
bool WorkLines::ReadMore() {
    held_.erase(0, held_.size() - rest_.size());
    const TextPiece piece = more_(held_);
    if (piece != TextPiece::More) more_ = nullptr;
    if (piece == TextPiece::Failed) {
        held_.clear();
        failed_ = true;
    }
    rest_ = held_;
    return piece == TextPiece::More;
}

bool WorkLines::ReadToEnd() {
    rest_ = {};
    while (more_) {
        held_.clear();
        ReadMore();
    }
    return !failed_;
}

}  // namespace nubiro
