#include "swf/movie_writer.h"

#include <gtest/gtest.h>

#include "document/document.h"
#include "document/stroke.h"
#include "files/app_folder.h"
#include "support/fresh_program.h"
#include "support/temp_folder.h"

namespace nubiro {
namespace {

using testing::Hex;
using testing::ReadBytes;

class MovieWriterTest : public ::testing::Test {
protected:
    void SetUp() override { testing::StartFreshProgram(); }

    std::vector<std::uint8_t> Build() {
        BuildMovie();
        EXPECT_TRUE(WriteMovieFile());
        return ReadBytes((folder_.path() / "rec.swf").string());
    }

    void AddSegment(Segment segment) { Segments[SegmentCount++] = segment; }

    testing::TempFolder folder_;
};

const char* const BlankMovie =
    "46 57 53 05 3C 00 00 00 70 00 0F A0 00 00 BB 80"
    " 00 0A 01 00 43 02 FF FF FF BF 00 14 00 00 00 01"
    " 00 70 00 0F A0 00 00 BB 80 00 01 14 00 00 00 00"
    " 04 00 00 85 06 02 01 00 01 00 00 00";

const char* const OneSegmentMovie =
    "46 57 53 05 44 00 00 00 70 00 0F A0 00 00 BB 80"
    " 00 0A 01 00 43 02 FF FF FF BF 00 1C 00 00 00 01"
    " 00 70 00 0F A0 00 00 BB 80 00 01 14 00 00 00 00"
    " 04 25 8F A0 FA 03 CD F4 67 00 00 85 06 02 01 00"
    " 01 00 00 00";

TEST_F(MovieWriterTest, BlankDocumentGivesTheSixtyByteMovie) {
    EXPECT_EQ(Build(), Hex(BlankMovie));
}

TEST_F(MovieWriterTest, OneSegmentGivesTheSixtyEightByteMovie) {
    AddSegment({2000, 2000, 1000, -400, 1});
    EXPECT_EQ(Build(), Hex(OneSegmentMovie));
}

}  // namespace
}  // namespace nubiro
