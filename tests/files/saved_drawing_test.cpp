// A drawing with erased lines is saved as it is shown: opened again, it is the drawing that never
// had those lines, its movie byte for byte the one before saving; the drawing in memory stays as
// it was.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/stroke.h"
#include "files/edit_file.h"
#include "files/work_text.h"
#include "support/fresh_program.h"
#include "support/temp_folder.h"
#include "swf/movie_writer.h"
#include "work_samples.h"

namespace nubiro {
namespace {

using testing::DocumentCopy;
using testing::StartFreshProgram;

struct Line {
    int x0, y0, x1, y1, width;
    std::int32_t colour;
};

// Straight lines, one segment each; lines 1 and 2 cross at (15, 20), 3 and 4 at the centre,
// so some pixels' owner cells name the later of two lines.
const std::vector<Line> Lines = {
    {10, 20, 20, 20, 1, 0},           {15, 15, 15, 25, 3, 0x0000FF},
    {0, 0, 399, 299, 12, 0xFFFFFF},   {399, 0, 0, 299, 3, 0x0000FF},
    {50, 250, 350, 250, 5, 0x00FF00}, {200, 10, 200, 290, 2, 0xFF0000},
};

void Draw(const Line& line) {
    StartStrokePoints(line.x0, line.y0);
    ComputeScale(CanvasWidth, CanvasHeight);
    FindOrAddStyle(line.width, line.colour);
    AppendStroke(line.x1, line.y1);
}

// Every line drawn, then the erased ones marked as the eraser leaves them.
void DrawAndErase(const std::set<int>& erased) {
    StartFreshProgram();
    for (const Line& line : Lines) Draw(line);
    for (const int k : erased) Erased[k] = true;
}

// The drawing that never had the erased lines, with the same style table: their pens were
// chosen, as in the other drawing, but nothing was drawn with them.
void DrawWithout(const std::set<int>& erased) {
    StartFreshProgram();
    for (int k = 1; k <= static_cast<int>(Lines.size()); ++k) {
        const Line& line = Lines[k - 1];
        if (erased.contains(k)) {
            FindOrAddStyle(line.width, line.colour);
        } else {
            Draw(line);
        }
    }
}

std::vector<std::uint8_t> Movie() {
    BuildMovie();
    std::vector<std::uint8_t> movie(MovieBuffer.begin(), MovieBuffer.begin() + MovieLength);
    std::fill_n(MovieBuffer.begin(), MovieLength, std::uint8_t{0});
    return movie;
}

std::vector<Segment> LiveSegments() {
    std::vector<Segment> live;
    for (std::int32_t k = 1; k < SegmentCount; ++k) {
        if (!Erased[k]) live.push_back(Segments[k]);
    }
    return live;
}

std::string SavedText(SavedSegments which = SavedSegments::Live) {
    std::string text;
    WriteWorkText(text, which);
    return text;
}

struct Case {
    const char* name;
    std::set<int> erased;
};

const std::vector<Case> Cases = {
    {"no erasure", {}},
    {"the first", {1}},
    {"the last", {6}},
    {"all", {1, 2, 3, 4, 5, 6}},
    {"interleaved", {2, 3, 5}},
    {"the later of two crossing lines", {2, 4}},
    {"the earlier of two crossing lines", {1, 3}},
};

TEST(SavedDrawing, OpensAsTheDrawingThatNeverHadTheErasedLines) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        DrawAndErase(c.erased);
        const std::vector<std::uint8_t> shown = Movie();
        const std::vector<Segment> live = LiveSegments();
        const auto before = DocumentCopy::Take();
        const std::string saved = SavedText();
        EXPECT_TRUE(before->Unchanged());
        // Pixels whose owner is erased, to check that the file names none of them.
        std::vector<std::array<int, 2>> erasedPixels;
        for (int x = 0; x <= MaxOwnerCoord; ++x) {
            for (int y = 0; y <= MaxOwnerCoord; ++y) {
                if (OwnerMap[x][y] > 0 && Erased[OwnerMap[x][y]]) erasedPixels.push_back({x, y});
            }
        }

        StartFreshProgram();
        ASSERT_TRUE(ReadWorkText(saved).ok);
        EXPECT_EQ(Movie(), shown);
        EXPECT_EQ(LiveSegments(), live);
        EXPECT_EQ(SegmentCount, static_cast<std::int32_t>(live.size()) + 1);
        for (const auto& [x, y] : erasedPixels) ASSERT_EQ(OwnerMap[x][y], 0) << x << ", " << y;
        const auto opened = DocumentCopy::Take();

        DrawWithout(c.erased);
        EXPECT_EQ(Movie(), shown);
        EXPECT_EQ(LiveSegments(), live);
        // Where the opened drawing names an owner, it is the one the drawing without the erased
        // lines names, or that pixel was drawn over by an erased line.
        for (int x = 0; x <= MaxOwnerCoord; ++x) {
            for (int y = 0; y <= MaxOwnerCoord; ++y) {
                const std::int32_t owner = opened->ownerMap[x][y];
                if (owner > 0) {
                    ASSERT_EQ(owner, OwnerMap[x][y]) << x << ", " << y;
                }
            }
        }
    }
}

TEST(SavedDrawing, WithoutErasuresTheTextIsTheOneThatHoldsEverySegment) {
    DrawAndErase({});
    EXPECT_EQ(SavedText(), SavedText(SavedSegments::All));
}

TEST(SavedDrawing, TheEditFileOpensAsShownAndTheDrawingInMemoryStays) {
    const testing::TempFolder folder;
    DrawAndErase({2, 3, 5});
    const std::vector<std::uint8_t> shown = Movie();
    const auto before = DocumentCopy::Take();
    const auto file = folder.path() / "drawing.nfla";
    ASSERT_TRUE(SaveEditFile(file).ok);
    EXPECT_TRUE(before->Unchanged());

    StartFreshProgram();
    ASSERT_TRUE(OpenEditFile(file).ok());
    EXPECT_EQ(Movie(), shown);
    EXPECT_EQ(SegmentCount, 4);
}

}  // namespace
}  // namespace nubiro
