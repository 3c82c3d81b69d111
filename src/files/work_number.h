// The lines of the work text: one decimal integer per line, with blanks around it, ended by CR LF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace nubiro {

// The longest line the writer writes: "-2147483648 " and CR LF.
constexpr std::size_t MaxWorkLineBytes = 14;

// Writes value at out in the writer's form, " 400 " or "-1 ", then CR LF; at most
// MaxWorkLineBytes bytes. Gives the position after the line.
char* PutWorkNumber(char* out, std::int32_t value);

// line without the blanks (spaces, tabs) at either end.
std::string_view TrimBlanks(std::string_view line);

// Numbers with more digits than fit in 64 bits are read as this magnitude, which lies outside
// every range a line may hold, so that they are refused like any other value out of range.
constexpr std::int64_t WorkNumberCeiling = 1'000'000'000'000'000;

// The integer on a line, ignoring blanks (spaces, tabs) around it: an optional sign and decimal
// digits. Nothing when the line holds anything else (an empty line, a fraction, an exponent).
std::optional<std::int64_t> ParseWorkNumber(std::string_view line);

// What a text coming in pieces gives next.
enum class TextPiece {
    More,    // a piece was appended
    End,     // the text has ended
    Failed,  // the text could not be read on: none of it counts
};

// Walks the lines of a text. A line ends with LF, with or without a CR before it; the last line
// may lack its ending.
class WorkLines {
  public:
    // Appends the next piece of a text to text.
    using MoreText = std::function<TextPiece(std::string& text)>;

    // A text held whole.
    explicit WorkLines(std::string_view text) : rest_(text) {}
    // A text read a piece at a time as lines are wanted, so that only the piece and the line
    // under way are held. After a failure the text has no more lines.
    explicit WorkLines(MoreText more) : more_(std::move(more)) {}

    // The next line without its ending, valid until the next call; false when the text has no
    // more lines.
    bool Next(std::string_view& line);

    enum class Number { Read, NotANumber, NoLine };
    // The next line, as Next gives it, and the number on it, as ParseWorkNumber reads it.
    Number NextNumber(std::string_view& line, std::int64_t& value);

    // Reads what is left of the text without walking it, so that a source that checks its data
    // as it ends (a gzip stream) has checked all of it; false when the source failed on the way.
    bool ReadToEnd();

    // How many lines Next has returned: the 1-based number of the last one.
    std::int64_t Count() const { return count_; }

  private:
    bool QuickNumber(std::string_view& line, std::int64_t& value);
    bool ReadMore();

    std::string_view rest_;  // what is left to walk: of the text, or the end of held_
    MoreText more_;
    std::string held_;
    std::int64_t count_ = 0;
    bool failed_ = false;
};

}  // namespace nubiro
