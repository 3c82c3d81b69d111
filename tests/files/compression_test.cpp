// Edit files: gzip streams that standard tools read, refused when damaged, and never a
// half-written file in place of a good one.
#include "files/compression.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "files/file_bytes.h"
#include "support/bytes.h"
#include "support/temp_folder.h"
#include "work_samples.h"

namespace nubiro {
namespace {

using testing::OneSegmentValues;
using testing::ReadText;
using testing::TempFolder;
using testing::WorkTextOf;
using testing::WriteBytes;

// A directory iterator gives names in no set order, so they are sorted to compare with a fixed
// list. Comparing the whole folder also shows up any temporary file left behind.
std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Makes the gzip stream in memory, so that tests can cut, flip or join its bytes before decoding;
// the level is the edit files' own unless given.
std::string Compressed(const std::string& text, int level = EditFileLevel) {
    return testing::Gzip(text, {}, level);
}

// Later passes write over the edit file and the text of the pass before, so replacing an existing
// file is tested along with the levels.
TEST(Compression, FilesRoundTripAtEveryLevel) {
    const TempFolder folder;
    const auto work = folder.path() / "work";
    const auto edit = folder.path() / "drawing.nfla";
    const auto back = folder.path() / "back";
    const std::string text = WorkTextOf(OneSegmentValues());
    WriteBytes(work, text);
    for (const int level : {0, 1, EditFileLevel, 12}) {
        ASSERT_TRUE(Compression(work, edit, level).ok) << level;
        ASSERT_TRUE(DeCompression(edit, back).ok) << level;
        EXPECT_EQ(ReadText(back), text) << level;
    }
    EXPECT_EQ(FolderNames(folder.path()),
              (std::vector<std::string>{"back", "drawing.nfla", "work"}));
}

TEST(Compression, EditFileIsAGzipStreamThatStandardToolsRead) {
    const TempFolder folder;
    const auto edit = folder.path() / "drawing.nfla";
    const std::string text = WorkTextOf(OneSegmentValues());
    WriteBytes(folder.path() / "work", text);
    ASSERT_TRUE(Compression(folder.path() / "work", edit, EditFileLevel).ok);
    const std::string bytes = ReadText(edit);
    // A gzip member has at least a 10-byte header and an 8-byte trailer, hence 18.
    ASSERT_GE(bytes.size(), 18u);
    EXPECT_EQ(bytes.substr(0, 3), "\x1f\x8b\x08");  // gzip magic, deflate

    const std::string command =
        "gzip -dc '" + edit.string() + "' > '" + (folder.path() / "by-gzip").string() + "'";
    // gzip checks the trailer's CRC and length itself and exits with 0 only if both fit the text.
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadText(folder.path() / "by-gzip"), text);
}

// The empty member in the middle must add nothing and yet not end the decoding. The joined text is
// 6 + 6 = 12 bytes, well under the bound of 100.
TEST(Compression, MembersOneAfterAnotherAreJoinedAsStandardToolsDo) {
    std::string text;
    ASSERT_TRUE(
        GzipDecode(Compressed("first ") + Compressed("") + Compressed("second"), 100, text).ok);
    EXPECT_EQ(text, "first second");
}

TEST(Compression, EveryTruncationIsRefused) {
    const std::string compressed = Compressed(WorkTextOf(OneSegmentValues()));
    for (std::size_t size = 0; size < compressed.size(); ++size) {
        // Filled beforehand, so that the check for an empty text shows that a refused decode
        // clears it.
        std::string text = "left over";
        const FileResult decoded = GzipDecode(compressed.substr(0, size), 1 << 20, text);
        EXPECT_FALSE(decoded.ok) << size;
        EXPECT_NE(decoded.problem, FileProblem::None) << size;
        EXPECT_TRUE(text.empty()) << size;
    }
}

// CRC-32 catches every single-bit error in the data and the length check every one in the
// size; only the header's time, flags and system bytes carry no check.
TEST(Compression, NoSingleBitFlipGivesADifferentText) {
    const std::string original = WorkTextOf(OneSegmentValues());
    const std::string compressed = Compressed(original);
    int refused = 0;
    for (std::size_t bit = 0; bit < 8 * compressed.size(); ++bit) {
        std::string flipped = compressed;
        // Bits count from the lowest of each byte: bit 83 is in byte 10, where 1 << 3 flips the 8.
        flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
        std::string text;
        if (GzipDecode(flipped, 1 << 20, text).ok) {
            // A flip may be accepted, as in the header's time, but then the text must be
            // unchanged.
            EXPECT_EQ(text, original) << "bit " << bit;
        } else {
            ++refused;
        }
    }
    // The header takes 10 bytes, so a stream of 100 bytes has 720 bits after it and needs at least
    // 721 refusals. Even if all flips after the header are refused, one in the header must be too,
    // such as in the magic.
    EXPECT_GT(refused, static_cast<int>(8 * (compressed.size() - 10)));
}

// Gives deflate data in zlib's wrapping: a 2-byte header and another checksum in place of gzip's.
// compressBound is the largest size the result can have; compress2 reads size as the room
// available and sets it to the length used, to which the string is then cut.
std::string ZlibStream(const std::string& text) {
    std::string out(compressBound(text.size()), '\0');
    uLongf size = out.size();
    compress2(reinterpret_cast<Bytef*>(out.data()), &size,
              reinterpret_cast<const Bytef*>(text.data()), text.size(), 2);
    out.resize(size);
    return out;
}

TEST(Compression, WhatIsNoGzipStreamIsRefused) {
    const std::string work = WorkTextOf(OneSegmentValues());
    // The lengths passed to std::string keep the zero bytes, at which a plain literal would end.
    // In the fifth input the first six 0xff bytes complete the header and the next one opens a
    // block of the reserved type 3. The sixth has sound deflate data, its zlib header cut off,
    // under method 7 instead of 8. The last is a whole member followed by bytes that start no
    // other member.
    const std::string inputs[] = {
        "",
        "\x1f",
        work,
        ZlibStream(work),
        std::string("\x1f\x8b\x08\x00", 4) + std::string(20, '\xff'),
        std::string("\x1f\x8b\x07\x00\x00\x00\x00\x00\x00\x03", 10) + ZlibStream(work).substr(2),
        Compressed(work) + "trailing junk",
    };
    for (const std::string& input : inputs) {
        std::string text;
        EXPECT_FALSE(GzipDecode(input, 1 << 20, text).ok) << input.size() << " bytes";
    }
}

TEST(Compression, DecompressionStopsAtTheBound) {
    const std::string text(100000, ' ');
    const std::string compressed = Compressed(text, 9);
    std::string out;
    // The bound is inclusive and counts the decoded text: 100000 bytes pass at 100000 and are
    // refused at 99999. The refused call gets out still holding the text, which it must clear.
    EXPECT_TRUE(GzipDecode(compressed, text.size(), out).ok);
    EXPECT_EQ(out, text);
    const FileResult bomb = GzipDecode(compressed, text.size() - 1, out);
    EXPECT_FALSE(bomb.ok);
    EXPECT_EQ(bomb.problem, FileProblem::TooLarge);
    EXPECT_TRUE(out.empty());
}

TEST(Compression, DamagedEditFileLeavesTheDestinationAlone) {
    const TempFolder folder;
    const auto edit = folder.path() / "drawing.nfla";
    const auto work = folder.path() / "work";
    const std::string compressed = Compressed(WorkTextOf(OneSegmentValues()));
    for (const std::string& damaged :
         {compressed.substr(0, compressed.size() / 2), std::string("plain text"), std::string()}) {
        WriteBytes(edit, damaged);
        WriteBytes(work, "the old work");
        // The work file must survive whether the stream breaks off halfway, never was gzip or is
        // empty, and no partial file may stay beside it.
        EXPECT_FALSE(DeCompression(edit, work).ok);
        EXPECT_EQ(ReadText(work), "the old work");
        EXPECT_EQ(FolderNames(folder.path()), (std::vector<std::string>{"drawing.nfla", "work"}));
    }
    EXPECT_FALSE(DeCompression(folder.path() / "missing.nfla", work).ok);
    EXPECT_EQ(ReadText(work), "the old work");
}

TEST(Compression, FailuresAreReportedAndLeaveTheOldFile) {
    const TempFolder folder;
    const auto edit = folder.path() / "drawing.nfla";
    WriteBytes(edit, "the old edit file");
    WriteBytes(folder.path() / "work", WorkTextOf(OneSegmentValues()));

    const FileResult missing = Compression(folder.path() / "missing", edit, EditFileLevel);
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.problem, FileProblem::CannotOpen);
    // The result names the file that failed, here the source and not the destination, and carries
    // the errno value.
    EXPECT_EQ(missing.file, folder.path() / "missing");
    EXPECT_EQ(missing.systemError, ENOENT);
    EXPECT_FALSE(Compression(folder.path() / "work", edit, 13).ok);  // no such level
    // The folder "no" does not exist, so here it is the destination that cannot be made.
    EXPECT_FALSE(Compression(folder.path() / "work", folder.path() / "no/folder.nfla", 2).ok);
    EXPECT_EQ(ReadText(edit), "the old edit file");
    EXPECT_EQ(FolderNames(folder.path()), (std::vector<std::string>{"drawing.nfla", "work"}));
}

// Files may grow to a few bytes only while it lives, so that every write beyond them fails (as on
// a full disk), whoever the tests run as.
class FileSizeLimit {
  public:
    // The old limit is read first for the destructor to put back. SIGXFSZ must be ignored before
    // the limit falls, since by default it ends the process; ignored, the write fails with EFBIG
    // instead. Only the soft limit changes, as an ordinary process could not raise a lowered hard
    // limit again.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        previousHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // A copy would restore the limit a second time, perhaps while the other object still relies on
    // it.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    // The limit goes back before the handler, so no write meets the low limit with the signal's
    // default action in force.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        signal(SIGXFSZ, previousHandler_);
    }

  private:
    rlimit previous_{};
    sighandler_t previousHandler_ = SIG_DFL;
};

TEST(Compression, FailedWritesLeaveTheOldFileIntact) {
    const TempFolder folder;
    const auto edit = folder.path() / "drawing.nfla";
    const auto work = folder.path() / "work";
    const std::string text = WorkTextOf(OneSegmentValues());
    WriteBytes(work, text);
    const std::string compressed = Compressed(text);
    // A sound stream, written before the limit applies, so that DeCompression below fails in
    // writing its output and not in reading.
    WriteBytes(folder.path() / "edit.gz", compressed);
    WriteBytes(edit, "old");
    {
        // The limit holds for the whole process, so it is kept to this block. Eight bytes are
        // fewer than the smallest gzip stream, which makes Compression fail whatever the text.
        const FileSizeLimit limit(8);
        const FileResult saved = Compression(work, edit, EditFileLevel);
        EXPECT_FALSE(saved.ok);
        // The file reported is the destination the caller named, whatever name the bytes were
        // being written under.
        EXPECT_EQ(saved.file, edit);
        EXPECT_EQ(saved.problem, FileProblem::CannotWrite);
        EXPECT_EQ(saved.systemError, EFBIG);
        EXPECT_FALSE(DeCompression(folder.path() / "edit.gz", work).ok);
    }
    EXPECT_EQ(ReadText(edit), "old");
    EXPECT_EQ(ReadText(work), text);
    EXPECT_EQ(FolderNames(folder.path()),
              (std::vector<std::string>{"drawing.nfla", "edit.gz", "work"}));
}

TEST(FileBytes, ReadingStopsAtTheLimit) {
    const TempFolder folder;
    WriteBytes(folder.path() / "ten", "0123456789");
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(folder.path() / "ten", 10, bytes).ok);
    EXPECT_EQ(bytes, "0123456789");
    // A file one byte over the limit is refused as a whole: bytes comes back empty, not with the
    // first nine.
    EXPECT_FALSE(ReadFileBytes(folder.path() / "ten", 9, bytes).ok);
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(ReadFileBytes(folder.path(), 9, bytes).ok);   // a folder
    // The device never reports an end, so only counting the bytes read can stop this.
    EXPECT_FALSE(ReadFileBytes("/dev/zero", 1000, bytes).ok);  // endless
}

TEST(FileBytes, APipeWithNoWriterIsRefusedWithoutWaiting) {
    const TempFolder folder;
    const auto pipe = folder.path() / "drawing.nfla";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::string bytes;
    // A plain open of a pipe for reading waits until a writer opens it, so a reader that did that
    // would hang the test here instead of failing it.
    const FileResult read = ReadFileBytes(pipe, 1000, bytes);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.problem, FileProblem::NotAnOrdinaryFile);
    EXPECT_EQ(read.file, pipe);
}

}  // namespace
}  // namespace nubiro
