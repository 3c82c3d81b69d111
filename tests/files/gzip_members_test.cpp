// The gzip writer cuts a long text into members compressed on every core: every reader, ours,
// gzip's and zcat's, joins them into the text again, the comment stays in the first header, and
// a failure anywhere is reported, never taken for a whole file.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "files/compression.h"
#include "files/edit_file.h"
#include "files/file_bytes.h"
#include "files/work_text.h"
#include "support/bytes.h"
#include "support/largest_document.h"
#include "support/temp_folder.h"

namespace nubiro {
namespace {

using testing::ReadText;
using testing::TempFolder;
using testing::WriteBytes;

// Lines of numbers, as unlike each other as work texts are.
std::string Numbers(std::size_t bytes) {
    std::mt19937 random(7);
    std::string text;
    while (text.size() < bytes) text += ' ' + std::to_string(random() % 20000) + " \r\n";
    text.resize(bytes);
    return text;
}

std::string Compressed(const std::string& text, const std::string& comment,
                       int level = EditFileLevel) {
    std::string out;
    GzipWriter gzip(level, comment, AppendingTo(out));
    gzip.Add(AsBytes(text));
    EXPECT_TRUE(gzip.Finish().ok);
    return out;
}

// Where each member of a gzip stream ends, as zlib finds them one after another.
std::vector<std::size_t> MemberEnds(const std::string& compressed) {
    std::vector<std::size_t> ends;
    std::size_t at = 0;
    std::string out(1 << 16, '\0');
    while (at < compressed.size()) {
        z_stream stream{};
        if (inflateInit2(&stream, 15 + 16) != Z_OK) return {};
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data() + at));
        stream.avail_in = static_cast<uInt>(compressed.size() - at);
        int status = Z_OK;
        while (status == Z_OK) {
            stream.next_out = reinterpret_cast<Bytef*>(out.data());
            stream.avail_out = static_cast<uInt>(out.size());
            status = inflate(&stream, Z_NO_FLUSH);
        }
        at += stream.total_in;
        inflateEnd(&stream);
        if (status != Z_STREAM_END) return {};
        ends.push_back(at);
    }
    return ends;
}

std::string OutputOf(const std::string& command) {
    const TempFolder folder;
    const auto out = folder.path() / "out";
    EXPECT_EQ(std::system((command + " > '" + out.string() + "'").c_str()), 0) << command;
    return ReadText(out);
}

TEST(GzipMembers, ALongTextBecomesMembersThatEveryReaderJoins) {
    constexpr std::uint8_t FlagComment = 0x10;
    const struct {
        std::size_t bytes;
        std::size_t members;
    } cases[] = {
        {0, 1},
        {1, 1},
        {GzipMemberBytes, 1},
        {GzipMemberBytes + 1, 2},
        {3 * GzipMemberBytes + 17, 4},
    };
    const TempFolder folder;
    const auto file = folder.path() / "text.nfla";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        const std::string text = Numbers(c.bytes);
        const std::string compressed = Compressed(text, "a note");
        const std::vector<std::size_t> ends = MemberEnds(compressed);
        ASSERT_EQ(ends.size(), c.members);
        EXPECT_EQ(ends.back(), compressed.size());
        EXPECT_EQ(compressed[3] & FlagComment, FlagComment);
        for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
            EXPECT_EQ(compressed[ends[i] + 3] & FlagComment, 0) << "member " << i + 2;
        }
        std::string note;
        ASSERT_TRUE(GzipComment(compressed, 100, note).ok);
        EXPECT_EQ(note, "a note");

        std::string read;
        ASSERT_TRUE(GzipDecode(compressed, text.size(), read).ok);
        EXPECT_TRUE(read == text);
        WriteBytes(file, compressed);
        EXPECT_TRUE(OutputOf("gzip -dc '" + file.string() + "'") == text);
        EXPECT_TRUE(OutputOf("zcat '" + file.string() + "'") == text);
    }
}

// The largest work text comes out as small as one member at libdeflate's default level would
// make it, within a twentieth.
TEST(GzipMembers, TheLargestWorkTextIsAsSmallAsOneMemberMakesIt) {
    testing::FillLargestDocument();
    std::string text;
    WriteWorkText(text);
    ASSERT_GT(text.size(), 8 * GzipMemberBytes);
    std::string edit;
    ASSERT_TRUE(EncodeEditFile(edit).ok);
    const std::string oneMember = testing::Gzip(text, {}, 6);
    EXPECT_LE(edit.size(), oneMember.size() * 21 / 20);
    EXPECT_GT(MemberEnds(edit).size(), 8u);
}

// Cut where a member ends, an edit file is still a whole gzip stream; the work text inside
// tells it is cut short.
TEST(GzipMembers, AnEditFileCutBetweenMembersIsRefusedByItsWorkText) {
    testing::FillLargestDocument();
    std::string edit;
    ASSERT_TRUE(EncodeEditFile(edit).ok);
    const std::vector<std::size_t> ends = MemberEnds(edit);
    ASSERT_GT(ends.size(), 2u);
    for (const std::size_t end : {ends[0], ends[ends.size() - 2]}) {
        std::string text;
        ASSERT_TRUE(DecodeEditFile(edit.substr(0, end), text).ok);
        EXPECT_FALSE(ReadWorkText(text).ok) << end;
    }
}

TEST(GzipMembers, AFailedWriteAnywhereIsReported) {
    const std::string text = Numbers(6 * GzipMemberBytes);
    for (const int failing : {0, 1, 4}) {
        SCOPED_TRACE(failing);
        int handed = 0;
        GzipWriter gzip(EditFileLevel, {},
                        [&](std::span<const std::uint8_t>) { return handed++ < failing; });
        for (std::size_t at = 0; at < text.size(); at += 4099) {
            gzip.Add(AsBytes(std::string_view(text).substr(at, 4099)));
        }
        EXPECT_FALSE(gzip.Finish().ok);
        EXPECT_EQ(handed, failing + 1);  // nothing more is handed on after the failure
    }
}

TEST(GzipMembers, LevelsLibdeflateHasNotAndCommentsWithZerosAreRefused) {
    const struct {
        int level;
        std::string comment;
    } cases[] = {{-1, ""}, {13, ""}, {EditFileLevel, std::string("a\0b", 3)}};
    for (const auto& c : cases) {
        std::string out;
        GzipWriter gzip(c.level, c.comment, AppendingTo(out));
        EXPECT_FALSE(gzip.Add(AsBytes(std::string_view("text"))));
        EXPECT_FALSE(gzip.Finish().ok) << c.level;
        EXPECT_TRUE(out.empty());
    }
}

}  // namespace
}  // namespace nubiro
