/*
 * Turns 32-bit integers into lines of the work text and back, and hands out a text's lines one at
 * a time. The walk shrinks the view rest_ from the front; for a text in pieces, rest_ is the tail
 * of held_ and is set anew after each piece.
 */
#include "files/work_number.h"

#include <charconv>

namespace nubiro {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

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

// The lines walked are dropped from held_, and the next piece appended to what is left.
bool WorkLines::ReadMore() {
    held_.erase(0, held_.size() - rest_.size());
    const TextPiece piece = more_(held_);
    if (piece != TextPiece::More) more_ = nullptr;
    // Even a line already begun is dropped, so that a number cut short is not taken for a whole
    // one.
    if (piece == TextPiece::Failed) held_.clear();
    rest_ = held_;
    return piece == TextPiece::More;
}

}  // namespace nubiro
