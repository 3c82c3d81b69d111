// Edit files and recovery copies are written in pieces, never held whole: their bytes stay those
// of compressing the whole work text at once, however the pieces are cut; and work texts read in
// pieces give the same document and the same refusals as read all at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/session.h"
#include "files/compression.h"
#include "files/edit_file.h"
#include "files/file_bytes.h"
#include "files/recovery_copy.h"
#include "files/recovery_writer.h"
#include "files/work_file.h"
#include "files/work_number.h"
#include "files/work_text.h"
#include "support/bytes.h"
#include "support/largest_document.h"
#include "support/temp_folder.h"
#include "work_samples.h"

namespace nubiro {
namespace {

using testing::ReadText;
using testing::TempFolder;
using testing::WorkTextNow;

// The whole text given to the gzip writer at once: the bytes every file must keep, however its
// text comes.
std::string AtOnce(const std::string& text, const std::string& comment = {},
                   int level = EditFileLevel) {
    std::string out;
    GzipWriter gzip(level, comment, AppendingTo(out));
    gzip.Add(AsBytes(text));
    EXPECT_TRUE(gzip.Finish().ok);
    return out;
}

// Pieces of size bytes, the last one shorter.
void InPieces(const std::string& bytes, std::size_t size,
              const std::function<void(std::span<const std::uint8_t>)>& take) {
    const std::span<const std::uint8_t> all = AsBytes(bytes);
    // Ten bytes in pieces of 4 arrive as 4, 4 and 2. Empty bytes give no call to take at all, so a
    // reader under test then goes straight to Finish.
    for (std::size_t at = 0; at < all.size(); at += size) {
        take(all.subspan(at, std::min(size, all.size() - at)));
    }
}

// A drawing of freehand strokes with an owner map of its own, whatever was drawn before.
void DrawFreehand(std::int32_t segments, std::int32_t pens) {
    testing::StartFreshProgram();
    testing::FillFreehandDocument(segments, pens);
    // Segments count from 1, and their starts are in twips, 20 to a pixel: X = 200 marks column
    // 10. Where two segments start in the same pixel, the later one stays as owner.
    for (std::int32_t k = 1; k < SegmentCount; ++k) {
        OwnerMap[Segments[k].X / 20][Segments[k].Y / 20] = k;
    }
}

// A drawing of three lines in two styles, the second erased.
void DrawThreeLinesOneErased() {
    // This restarts the program and leaves the example's own segment in place, so the lines below
    // are added after it.
    testing::DrawOneSegmentExample();
    for (const auto& [x, y, width] : {std::array{30, 40, 3}, {50, 60, 5}, {70, 80, 3}}) {
        StartStrokePoints(x, y);
        FindOrAddStyle(width, 255);
        AppendStroke(x + 40, y + 30);
    }
    // Erasing goes by the start in twips: 20 * 50 = 1000 matches only the line from pixel (50,
    // 60). The others start at X = 200, 600 and 1400, and their flags are set to false.
    for (std::int32_t k = 1; k < SegmentCount; ++k) Erased[k] = Segments[k].X == 20 * 50;
}

// draw returns nothing because it sets up the program's one global document; name labels the
// failures of that round.
struct Drawing {
    const char* name;
    std::function<void()> draw;
};

const std::vector<Drawing>& Drawings() {
    static const std::vector<Drawing> drawings = {
        {"blank", testing::StartFreshProgram},
        {"one segment", testing::DrawOneSegmentExample},
        {"three lines, one erased", DrawThreeLinesOneErased},
        {"largest", testing::FillLargestDocument},
    };
    return drawings;
}

TEST(StreamedFiles, EditFilesKeepTheBytesOfTheTextCompressedAtOnce) {
    for (const Drawing& drawing : Drawings()) {
        SCOPED_TRACE(drawing.name);
        const TempFolder folder;
        drawing.draw();
        std::string text;
        WriteWorkText(text);
        const std::string expected = AtOnce(text);
        std::string unpacked;
        ASSERT_TRUE(GzipDecode(expected, MaxWorkTextBytes, unpacked).ok);
        EXPECT_TRUE(unpacked == text);

        std::string encoded;
        ASSERT_TRUE(EncodeEditFile(encoded).ok);
        EXPECT_TRUE(encoded == expected);
        const auto edit = folder.path() / "drawing.nfla";
        ASSERT_TRUE(SaveEditFile(edit).ok);
        EXPECT_TRUE(ReadText(edit) == expected);
        EXPECT_TRUE(ReadText(WorkFilePath()) == text);

        std::filesystem::remove(WorkFilePath());
        testing::StartFreshProgram();
        ASSERT_TRUE(OpenEditFile(edit).ok());
        EXPECT_TRUE(ReadText(WorkFilePath()) == text);
        std::string reopened;
        WriteWorkText(reopened);
        EXPECT_TRUE(reopened == text);
    }
}

TEST(StreamedFiles, RecoveryCopiesKeepTheBytesOfTheTextCompressedAtOnce) {
    for (const Drawing& drawing : Drawings()) {
        SCOPED_TRACE(drawing.name);
        const TempFolder folder;
        drawing.draw();
        FilePath = "/home/user/drawing.nfla";
        RecoverySnapshot snapshot;
        TakeRecoveryDrawing(1700000123, snapshot);
        std::string text;
        WriteWorkText(text, SavedSegments::All);
        std::string bytes;
        ASSERT_TRUE(WriteRecoveryCopy(snapshot, AppendingTo(bytes)).ok);
        std::string note;
        ASSERT_TRUE(GzipComment(bytes, 1 << 20, note).ok);
        EXPECT_TRUE(note.starts_with("nubiro-flash recovery 1\ntime 1700000123\n"));
        EXPECT_TRUE(bytes == AtOnce(text, note));

        const auto copy = folder.path() / "copy.nfla";
        {
            RecoveryWriter writer(copy, [](const FileResult& written) { EXPECT_TRUE(written.ok); });
            writer.Write(snapshot);
            writer.Finish();
        }
        EXPECT_TRUE(ReadText(copy) == bytes);
    }
}

TEST(StreamedFiles, DeflateGivesTheSameBytesHoweverTheTextIsCut) {
    struct Case {
        std::function<void()> draw;
        std::vector<int> levels;
        std::vector<std::size_t> pieces;
    };
    const std::vector<Case> cases = {
        {[] { DrawFreehand(5000, 7); }, {0, 1, 5, 12}, {1, 7, 4099, 65536}},
        {testing::FillLargestDocument,
         {EditFileLevel},
         {4099, GzipMemberBytes - 1, GzipMemberBytes, (1 << 20) + 3}},
    };
    for (const Case& c : cases) {
        c.draw();
        std::string text;
        WriteWorkText(text);
        for (const int level : c.levels) {
            const std::string expected = AtOnce(text, "a note", level);
            for (const std::size_t size : c.pieces) {
                std::string streamed;
                GzipWriter gzip(level, "a note", AppendingTo(streamed));
                InPieces(text, size, [&gzip](auto piece) { ASSERT_TRUE(gzip.Add(piece)); });
                ASSERT_TRUE(gzip.Finish().ok);
                EXPECT_TRUE(streamed == expected)
                    << text.size() << " bytes at level " << level << " in pieces of " << size;
            }
        }
    }
}

// A text handed to WorkLines size bytes at a time; after failAfter pieces, a failure.
WorkLines LinesInPieces(const std::string& text, std::size_t size,
                        std::size_t failAfter = std::string::npos) {
    // The text is held by reference and must outlive the returned WorkLines; the position and
    // piece count live in the lambda itself. Ten characters at size 4 are appended as 4, 4 and 2,
    // and the fourth call gives End. Failure is tested before the end, so failAfter = 0 fails on
    // the first call.
    return WorkLines([&text, size, failAfter, at = std::size_t{0},
                      pieces = std::size_t{0}](std::string& held) mutable {
        if (pieces++ == failAfter) return TextPiece::Failed;
        if (at >= text.size()) return TextPiece::End;
        held.append(text, at, size);
        at += size;
        return TextPiece::More;
    });
}

TEST(StreamedFiles, ReadingInPiecesGivesWhatReadingWholeGives) {
    DrawFreehand(300, 3);
    const std::string good = WorkTextNow();
    // Lines far longer than any piece.
    std::string wideBlanks;
    // Each blank becomes 5000, so the line " 400 " grows to 10003 characters before its CR LF, and
    // even pieces of 4099 leave it unfinished twice.
    for (const char c : testing::WorkTextOf(testing::OneSegmentValues())) {
        wideBlanks += c == ' ' ? std::string(5000, ' ') : std::string(1, c);
    }
    const std::vector<std::string> texts = {
        good,
        good.substr(0, good.size() - 2),  // the last line without its ending
        good.substr(0, good.size() / 2),
        good.substr(0, 100) + "12x\r\n" + good.substr(100),
        "\n\r\n 1 \r\n",
        wideBlanks,
        "",
    };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Every read starts from the same document, here and in the inner loop, so what a refused
        // text leaves behind can be compared as well as what an accepted one loads.
        testing::DrawOneSegmentExample();
        const WorkReadResult whole = ReadWorkText(texts[i]);
        const std::string wholeDocument = WorkTextNow();
        for (const std::size_t size : {1, 2, 7, 4099}) {
            testing::DrawOneSegmentExample();
            const WorkReadResult read = ReadWorkText(LinesInPieces(texts[i], size));
            EXPECT_EQ(read.ok, whole.ok) << "text " << i << " in pieces of " << size;
            EXPECT_EQ(DescribeProblem(read), DescribeProblem(whole)) << "text " << i;
            EXPECT_TRUE(WorkTextNow() == wholeDocument) << "text " << i << " in pieces of " << size;
        }
    }
}

// Wherever the text stops coming, a failure to read on refuses it and changes nothing.
TEST(StreamedFiles, ATextThatFailsOnTheWayChangesNothing) {
    DrawFreehand(300, 3);
    const std::string text = WorkTextNow();
    // The document in memory differs from the text being read, so even a partly applied read would
    // show.
    testing::DrawOneSegmentExample();
    const std::string before = WorkTextNow();
    const std::size_t size = 1000;
    // Rounded up, so 2500 characters make 3 pieces. Failing after pieces - 1 then withholds just
    // the last one, and failing after 0 gives no text at all.
    const std::size_t pieces = (text.size() + size - 1) / size;
    for (const std::size_t failAfter : {std::size_t{0}, std::size_t{1}, pieces / 2, pieces - 1}) {
        const WorkReadResult read = ReadWorkText(LinesInPieces(text, size, failAfter));
        EXPECT_FALSE(read.ok) << failAfter;
        EXPECT_EQ(read.problem, WorkProblem::EndsEarly) << failAfter;
        EXPECT_TRUE(WorkTextNow() == before) << failAfter;
    }
}

// A source that fails once the text is whole, as a gzip stream whose last check fails after its
// data was handed on: refused, and nothing changes.
TEST(StreamedFiles, ATextWhoseSourceFailsAfterItsEndChangesNothing) {
    DrawFreehand(300, 3);
    const std::string text = WorkTextNow();
    testing::DrawOneSegmentExample();
    const std::string before = WorkTextNow();
    const std::size_t size = 1000;
    const std::size_t pieces = (text.size() + size - 1) / size;
    const WorkReadResult read = ReadWorkText(LinesInPieces(text, size, pieces));
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.problem, WorkProblem::Unreadable);
    EXPECT_TRUE(WorkTextNow() == before);
}

// Edit-file bytes read into the document as they inflate give what inflating them first and
// reading the text gives, and change nothing when either fails, wherever in the stream.
TEST(StreamedFiles, OpeningEditFileBytesAsTheyInflateGivesWhatInflatingFirstGives) {
    testing::FillLargestDocument();
    const std::string large = WorkTextNow();
    DrawFreehand(300, 3);
    const std::string small = WorkTextNow();
    const std::string ours = AtOnce(large);
    std::string badLastCrc =
        testing::Gzip(small);  // zlib's member: its data comes before its check
    badLastCrc[badLastCrc.size() - 6] ^= 0x40;
    std::string badFirstMember = ours;
    badFirstMember[ours.size() / 100] ^= 0x40;
    const std::vector<std::string> inputs = {
        ours,
        testing::Gzip(small, {}, 2),
        ours.substr(0, ours.size() - 3),
        ours.substr(0, ours.size() / 2),
        ours + "junk",
        ours + testing::Gzip("trailing lines\r\n"),
        badLastCrc,
        badFirstMember,
        testing::Gzip(small.substr(0, small.size() / 2)),
        "plain text",
    };
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        testing::DrawOneSegmentExample();
        std::string text;
        const FileResult inflated = DecodeEditFile(inputs[i], text);
        const WorkReadResult whole = inflated.ok ? ReadWorkText(text) : WorkReadResult{};
        const std::string expected = WorkTextNow();
        testing::DrawOneSegmentExample();
        const EditFileRead opened = OpenEditFileBytes(inputs[i]);
        EXPECT_EQ(opened.unpacked.ok, inflated.ok) << "input " << i;
        EXPECT_EQ(opened.unpacked.problem, inflated.problem) << "input " << i;
        EXPECT_EQ(opened.ok(), inflated.ok && whole.ok) << "input " << i;
        if (inflated.ok) {
            EXPECT_EQ(DescribeProblem(opened.read), DescribeProblem(whole)) << "input " << i;
        }
        EXPECT_TRUE(WorkTextNow() == expected) << "input " << i;
    }
}

}  // namespace
}  // namespace nubiro
