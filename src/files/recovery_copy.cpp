/*
 * Carries a drawing through a gzip edit file and back, with its note in the header comment. On the
 * way out, TakeRecoveryDrawing fills a snapshot's drawing and note from the document, and
 * WriteRecoveryCopy then works from that snapshot. On the way back, DecodeRecoveryCopy fills the
 * work text and note, which RestoreRecoverySnapshot puts into the document. NoteText and ParseNote
 * must agree on the order and spelling of the lines.
 */
#include "files/recovery_copy.h"

#include <charconv>
#include <limits>

#include "document/document.h"
#include "document/session.h"
#include "files/compression.h"
#include "files/file_bytes.h"
#include "files/work_text.h"

namespace nubiro {

namespace {

// The note's lines: this first line, "time N", "erased N N ...", then "file " and the path to
// the end (a path may hold line breaks, never a zero byte).
constexpr std::string_view NoteTitle = "nubiro-flash recovery 1\n";
constexpr std::string_view TimeKey = "time ";
constexpr std::string_view ErasedKey = "erased";
constexpr std::string_view FileKey = "file ";

// The longest note: every segment erased, and the longest path a system allows.
constexpr std::size_t MaxNoteBytes = 256 + 7 * std::size_t{MaxSegmentIndex} + 65536;

// With segments 3 and 7 erased the second line is "erased 3 7"; with none it is "erased" alone,
// which ParseErased reads as an empty list. The path goes last and unterminated, since a line
// break in it could not be told from the end of a line.
std::string NoteText(const RecoveryNote& note) {
    std::string text(NoteTitle);
    text += TimeKey;
    text += std::to_string(note.time);
    text += '\n';
    text += ErasedKey;
    for (const std::int32_t k : note.erased) {
        text += ' ';
        text += std::to_string(k);
    }
    text += '\n';
    text += FileKey;
    text += note.filePath;
    return text;
}

// The text after key up to the end of its line; rest goes on after that line.
bool Line(std::string_view& rest, std::string_view key, std::string_view& value) {
    // For "time 12" and a line break, end is 7 and the key takes 5, so value is "12" and rest
    // loses 8 characters. A refusal leaves rest as it was.
    const std::size_t end = rest.find('\n');
    if (end == std::string_view::npos || !rest.starts_with(key)) return false;
    value = rest.substr(key.size(), end - key.size());
    rest.remove_prefix(end + 1);
    return true;
}

template <typename Number>
bool ParseNumber(std::string_view text, Number& number) {
    // from_chars stops at the first character that doesn't fit, so comparing end refuses "12x",
    // though number already holds 12 by then.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc{} && end == text.data() + text.size() && !text.empty();
}

bool ParseErased(std::string_view text, std::vector<std::int32_t>& erased) {
    erased.clear();
    std::int32_t previous = 0;
    while (!text.empty()) {
        if (text.front() != ' ') return false;
        text.remove_prefix(1);
        const std::size_t end = std::min(text.find(' '), text.size());
        std::int32_t k = 0;
        // Starting from previous = 0, this refuses zero, negatives, duplicates and descending
        // numbers; a doubled space fails too, as an empty number.
        if (!ParseNumber(text.substr(0, end), k) || k <= previous || k > MaxSegmentIndex) {
            return false;
        }
        erased.push_back(k);
        previous = k;
        text.remove_prefix(end);
    }
    return true;
}

bool ParseNote(std::string_view text, RecoveryNote& note) {
    if (!text.starts_with(NoteTitle)) return false;
    text.remove_prefix(NoteTitle.size());
    std::string_view time;
    std::string_view erased;
    if (!Line(text, TimeKey, time) || !ParseNumber(time, note.time)) return false;
    if (!Line(text, ErasedKey, erased) || !ParseErased(erased, note.erased)) return false;
    if (!text.starts_with(FileKey)) return false;
    note.filePath.assign(text.substr(FileKey.size()));
    return true;
}

}  // namespace

void TakeRecoveryDrawing(std::int64_t time, RecoverySnapshot& snapshot) {
    snapshot.workText.clear();
    snapshot.drawing = std::make_shared<const WorkCopy>(WorkCopy::OfTables());
    snapshot.note.time = time;
    snapshot.note.filePath = FilePath;
    snapshot.note.erased.clear();
    for (std::int32_t k = 1; k < SegmentCount && k <= MaxSegmentIndex; ++k) {
        if (Erased[k]) snapshot.note.erased.push_back(k);
    }
}

FileResult WriteRecoveryCopy(const RecoverySnapshot& snapshot, const ByteSink& sink) {
    if (!snapshot.drawing) return FileResult::Failure(FileProblem::Failed, {});
    GzipWriter gzip(EditFileLevel, NoteText(snapshot.note), sink);
    WriteWorkText([&gzip](std::span<const std::uint8_t> piece) { return gzip.Add(piece); },
                  SavedSegments::All, snapshot.drawing->Source());
    return gzip.Finish();
}

FileResult DecodeRecoveryCopy(std::string_view bytes, RecoverySnapshot& snapshot) {
    std::string comment;
    // The note is checked before the data is inflated, so an edit file without one is refused
    // early.
    if (FileResult read = GzipComment(bytes, MaxNoteBytes, comment); !read.ok) return read;
    if (!ParseNote(comment, snapshot.note))
        return FileResult::Failure(FileProblem::NoRecoveryNote, {});
    return GzipDecode(bytes, MaxWorkTextBytes, snapshot.workText);
}

WorkReadResult RestoreRecoverySnapshot(const RecoverySnapshot& snapshot) {
    WorkReadResult read = ReadWorkText(snapshot.workText);
    if (!read.ok) return read;
    // The marks follow the text because SegmentCount must be the restored drawing's; numbers at or
    // past it are skipped.
    for (const std::int32_t k : snapshot.note.erased) {
        if (k < SegmentCount) Erased[k] = true;
    }
    return read;
}

}  // namespace nubiro
