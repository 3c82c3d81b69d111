// Reading gzip streams: every stream reads as zlib alone reads it (the same text, the same
// refusal), whichever way each member takes, for the edit files of every writer there has been.
#include "files/gzip_inflater.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/compression.h"
#include "files/file_bytes.h"
#include "files/gzip_members.h"
#include "files/inflate_ahead.h"
#include "files/work_text.h"
#include "support/bytes.h"
#include "support/temp_folder.h"

namespace nubiro {
namespace {

using testing::Gzip;
using testing::ReadText;
using testing::TempFolder;
using testing::WriteBytes;

// What zlib alone makes of a stream: its members inflated one after another, as gzip -d does,
// with the failures told as the reader tells them.
FileResult ZlibAlone(std::string_view compressed, std::size_t limit, std::string& text) {
    text.clear();
    const auto failure = [&text](FileProblem problem) {
        text.clear();
        return FileResult::Failure(problem, {});
    };
    if (compressed.size() < 2 || compressed.substr(0, 2) != "\x1f\x8b") {
        return failure(FileProblem::NotGzip);
    }
    z_stream stream{};
    inflateInit2(&stream, 15 + 16);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    FileResult result = {true, {}};
    std::vector<char> out(4096);
    bool memberEnded = false;
    while (result.ok && !(memberEnded && stream.avail_in == 0)) {
        if (memberEnded) inflateReset(&stream);  // another member follows
        memberEnded = false;
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = static_cast<uInt>(out.size());
        const int status = inflate(&stream, Z_NO_FLUSH);
        text.append(out.data(), out.size() - stream.avail_out);
        if (text.size() > limit) {
            result = failure(FileProblem::TooLarge);
        } else if (status == Z_STREAM_END) {
            memberEnded = true;
        } else if (status == Z_BUF_ERROR) {
            result = failure(FileProblem::Truncated);  // the input ends inside a member
        } else if (status != Z_OK) {
            result = failure(FileProblem::Damaged);
        }
    }
    inflateEnd(&stream);
    return result;
}

// The whole text given to the program's own writer.
std::string Members(const std::string& text, const std::string& comment = {}) {
    std::string out;
    GzipWriter gzip(EditFileLevel, comment, AppendingTo(out));
    gzip.Add(AsBytes(text));
    EXPECT_TRUE(gzip.Finish().ok);
    return out;
}

// text through a gzip-compatible command reading standard input.
std::string ByTool(const std::string& text, const std::string& command) {
    const TempFolder folder;
    WriteBytes(folder.path() / "in", text);
    const std::string line = command + " < '" + (folder.path() / "in").string() + "' > '" +
                             (folder.path() / "out").string() + "'";
    EXPECT_EQ(std::system(line.c_str()), 0) << command;
    return ReadText(folder.path() / "out");
}

// One zlib member with every optional header field: extra data, a name, a comment and the
// header's CRC-16.
std::string WithEveryHeaderField(const std::string& text) {
    z_stream stream{};
    deflateInit2(&stream, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::string extra = "AB\x04\x00wxyz";
    std::string name = "drawing.nfla";
    std::string comment = "a comment";
    gz_header header{};
    header.extra = reinterpret_cast<Bytef*>(extra.data());
    header.extra_len = static_cast<uInt>(extra.size());
    header.name = reinterpret_cast<Bytef*>(name.data());
    header.comment = reinterpret_cast<Bytef*>(comment.data());
    header.hcrc = 1;
    header.os = 3;
    deflateSetHeader(&stream, &header);
    std::string out(deflateBound(&stream, text.size()) + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// A text like a work text, of size bytes.
std::string LinesOf(std::size_t size) {
    std::string text;
    for (std::uint32_t i = 0; text.size() < size; ++i) {
        text += " " + std::to_string(i * 2654435761u % 20000) + " \r\n";
    }
    text.resize(size);
    return text;
}

struct Written {
    const char* writer;
    std::string text;
    std::string bytes;
};

// Edit files as every writer makes them: the program before and after it wrote members of its
// own, standard tools, and what zlib can put in a header.
std::vector<Written> EveryWriter() {
    const std::string small = LinesOf(5000);
    const std::string large = LinesOf(3 * GzipMemberBytes + 17);
    return {
        {"one zlib member at level 2, as the program wrote before", large, Gzip(large, {}, 2)},
        {"a recovery copy of one member with its note", small, Gzip(small, "v1 erased 3", 2)},
        {"stored, level 0", small, Gzip(small, {}, 0)},
        {"the program's own members", large, Members(large)},
        {"the program's own members with a note", large, Members(large, "v1 erased")},
        {"members joined by cat, an empty one among them", small + large,
         Gzip(small) + Gzip("") + Members(large)},
        {"gzip, with the file's name", large, ByTool(large, "gzip -c")},
        {"gzip -n -9", small, ByTool(small, "gzip -n -9 -c")},
        {"libdeflate-gzip -6", large, ByTool(large, "libdeflate-gzip -6 -c")},
        {"extra field, name, comment and header CRC", small, WithEveryHeaderField(small)},
        {"an empty text", "", Gzip("")},
    };
}

TEST(GzipInflater, EveryWritersFilesGiveTheirText) {
    for (const Written& file : EveryWriter()) {
        std::string text;
        const FileResult read = GzipDecode(file.bytes, MaxWorkTextBytes, text);
        EXPECT_TRUE(read.ok) << file.writer;
        EXPECT_TRUE(text == file.text) << file.writer;
    }
}

// Cuts and flips over the whole of each file, including its later members.
TEST(GzipInflater, DamageIsRefusedAsZlibAloneRefusesIt) {
    for (const Written& file : EveryWriter()) {
        const std::string& good = file.bytes;
        std::vector<std::string> damaged;
        for (std::size_t i = 1; i < 16; ++i) {
            const std::size_t at = good.size() * i / 16;
            damaged.push_back(good.substr(0, at));
            std::string flipped = good;
            flipped[at] = static_cast<char>(flipped[at] ^ (1 << (i % 8)));
            damaged.push_back(flipped);
        }
        for (const std::size_t end : {1, 4, 5, 8})
            damaged.push_back(good.substr(0, good.size() - end));
        damaged.push_back(good + "\x1f");
        damaged.push_back(good + "\x1f\x8b");
        damaged.push_back(good + "junk");
        damaged.push_back(good + std::string(8, '\0'));
        for (std::size_t i = 0; i < damaged.size(); ++i) {
            std::string expected;
            std::string text;
            const FileResult zlib = ZlibAlone(damaged[i], MaxWorkTextBytes, expected);
            const FileResult read = GzipDecode(damaged[i], MaxWorkTextBytes, text);
            EXPECT_EQ(read.ok, zlib.ok) << file.writer << ", case " << i;
            EXPECT_EQ(read.problem, zlib.problem) << file.writer << ", case " << i;
            EXPECT_TRUE(text == expected) << file.writer << ", case " << i;
        }
    }
}

TEST(GzipInflater, WhatIsNoGzipIsToldSo) {
    for (const std::string input : {"", "\x1f", "plain text", "\x8b\x1f\x08"}) {
        std::string text;
        EXPECT_EQ(GzipDecode(input, 100, text).problem, FileProblem::NotGzip) << input;
    }
}

// The limit met exactly is accepted and one byte less refused, by either way of inflating: the
// program's members, and one member larger than they are.
TEST(GzipInflater, ALimitMetIsAcceptedAndOneByteLessRefused) {
    const std::string text = LinesOf(2 * GzipMemberBytes + 100);
    for (const std::string& bytes : {Members(text), Gzip(text)}) {
        std::string out;
        EXPECT_TRUE(GzipDecode(bytes, text.size(), out).ok);
        const FileResult over = GzipDecode(bytes, text.size() - 1, out);
        EXPECT_FALSE(over.ok);
        EXPECT_EQ(over.problem, FileProblem::TooLarge);
        EXPECT_TRUE(out.empty());
    }
}

// A trailer claiming four gigabytes in a file of a few dozen bytes, or none: refused like any
// other wrong size.
TEST(GzipInflater, ASizeClaimedInTheTrailerIsChecked) {
    for (const std::uint8_t claimed : {0xFF, 0x00}) {
        std::string bytes = Gzip("a short text");
        for (std::size_t i = bytes.size() - 4; i < bytes.size(); ++i) bytes[i] = claimed;
        std::string text;
        const FileResult read = GzipDecode(bytes, MaxWorkTextBytes, text);
        EXPECT_EQ(read.problem, FileProblem::Damaged);
    }
}

TEST(GzipInflater, PiecesComeInOrderAndEndWithTheStream) {
    const std::string text = LinesOf(3 * GzipMemberBytes);
    const std::string bytes = Members(text);
    GzipInflater gunzip(bytes, MaxWorkTextBytes);
    std::string joined;
    std::size_t pieces = 0;
    for (std::span<const std::uint8_t> piece; gunzip.Next(piece); ++pieces) {
        EXPECT_LE(piece.size(), GzipMemberBytes);
        joined.append(reinterpret_cast<const char*>(piece.data()), piece.size());
    }
    EXPECT_TRUE(gunzip.Result().ok);
    EXPECT_EQ(pieces, 3u);
    EXPECT_TRUE(joined == text);
    std::span<const std::uint8_t> after;
    EXPECT_FALSE(gunzip.Next(after));
    EXPECT_TRUE(gunzip.Result().ok);
}

// Every piece of a reader, joined, and its result; largest, the largest piece.
template <typename Inflater>
FileResult Joined(std::string_view bytes, std::size_t limit, std::string& text,
                  std::size_t& largest) {
    Inflater gunzip(bytes, limit);
    text.clear();
    largest = 0;
    for (std::span<const std::uint8_t> piece; gunzip.Next(piece);) {
        largest = std::max(largest, piece.size());
        text.append(reinterpret_cast<const char*>(piece.data()), piece.size());
    }
    return gunzip.Result();
}

// On its own thread, in pieces no larger than a member of the program's even from a stream of
// one member, the same text and the same refusal.
TEST(InflateAhead, GivesWhatInflatingOnTheReadersThreadGives) {
    for (const Written& file : EveryWriter()) {
        const std::string& good = file.bytes;
        for (const std::string& bytes : {good, good.substr(0, good.size() / 2),
                                         good.substr(0, good.size() - 3), good + "junk"}) {
            for (const std::size_t limit : {MaxWorkTextBytes, file.text.size() / 2}) {
                std::string expected;
                std::string ahead;
                std::size_t largest = 0;
                const FileResult alone = Joined<GzipInflater>(bytes, limit, expected, largest);
                const FileResult threaded = Joined<InflateAhead>(bytes, limit, ahead, largest);
                EXPECT_LE(largest, GzipMemberBytes) << file.writer;
                EXPECT_EQ(threaded.ok, alone.ok) << file.writer;
                EXPECT_EQ(threaded.problem, alone.problem) << file.writer;
                EXPECT_TRUE(ahead == expected) << file.writer;
            }
        }
    }
}

// A reader that stops after a piece or none, with the thread still inflating, ends it.
TEST(InflateAhead, AReaderThatStopsEarlyStopsTheThread) {
    const std::string bytes = Members(LinesOf(20 * GzipMemberBytes));
    for (const int taken : {0, 1, 3}) {
        InflateAhead gunzip(bytes, MaxWorkTextBytes);
        std::span<const std::uint8_t> piece;
        for (int i = 0; i < taken; ++i) ASSERT_TRUE(gunzip.Next(piece));
    }
}

// Held to one processor, the reader inflates each piece itself: the same text, in the same
// pieces.
TEST(InflateAhead, OnOneProcessorGivesTheSameText) {
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &before)) {
            CPU_SET(cpu, &one);
            break;
        }
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const std::string text = LinesOf(3 * GzipMemberBytes);
    for (const std::string& bytes : {Members(text), Gzip(text)}) {
        std::string ahead;
        std::size_t largest = 0;
        const FileResult read = Joined<InflateAhead>(bytes, MaxWorkTextBytes, ahead, largest);
        EXPECT_TRUE(read.ok);
        EXPECT_TRUE(ahead == text);
        EXPECT_LE(largest, GzipMemberBytes);
    }
    sched_setaffinity(0, sizeof before, &before);
}

}  // namespace
}  // namespace nubiro
