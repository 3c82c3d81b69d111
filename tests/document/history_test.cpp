// Document steps recorded while they run and exchanged with the tables: every kind of step,
// undone and redone back and forth, leaves the tables exactly as they were, and the movie of an
// undone step is the movie of a document that never had it.
#include "document/history.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/headless_window.h"
#include "document/session.h"
#include "document/stroke.h"
#include "support/fresh_program.h"
#include "swf/movie_writer.h"

namespace nubiro {
namespace {

// Every table in full, to compare one state of the document with another.
struct DocumentState {
    std::int32_t canvasWidth = 0;
    std::int32_t canvasHeight = 0;
    std::vector<Segment> segments;
    // The tables are kept whole, past this count too, so a step that leaves a stray entry beyond
    // the end shows as a difference.
    std::int32_t segmentCount = 0;
    std::vector<bool> erased;
    std::vector<OwnerColumn> owners;
    std::vector<std::uint8_t> styleWidth;
    std::vector<std::int32_t> styleColor;
    std::int32_t styleTop = 0;
    std::int32_t currentStyle = 0;
    std::vector<Rgb> palette;
    std::int32_t paletteIndex = 0;
    std::string filePath;
    std::string fileName;
    bool operator==(const DocumentState&) const = default;
};

// The members are filled by position, so the order here must follow the struct's; a table added to
// one must be added to the other, or the comparisons pass it over.
DocumentState StateNow() {
    return {CanvasWidth,
            CanvasHeight,
            {Segments.begin(), Segments.end()},
            SegmentCount,
            std::vector<bool>(Erased.begin(), Erased.end()),
            {OwnerMap.begin(), OwnerMap.end()},
            {StyleWidth.begin(), StyleWidth.end()},
            {StyleColor.begin(), StyleColor.end()},
            StyleTop,
            CurrentStyle,
            {Palette.begin(), Palette.end()},
            PaletteIndex,
            FilePath,
            FileName};
}

std::vector<std::uint8_t> Movie() {
    BuildMovie();
    std::vector<std::uint8_t> movie(MovieBuffer.begin(), MovieBuffer.begin() + MovieLength);
    // MovieBuffer is shared by every build: cleared, it leaves the next, perhaps shorter, movie
    // nothing of this one.
    std::fill(MovieBuffer.begin(), MovieBuffer.end(), 0);
    return movie;
}

struct Pen {
    std::int32_t width = 1;
    std::int32_t colour = 0;
};

// A stroke as the window finishes it: points recorded (the table continued whenever full),
// the pen's style found or added, the segments appended.
void DrawStroke(const std::vector<StrokePoint>& points, Pen pen = {}) {
    // The first point starts the stroke and the last goes to AppendStroke, so a stroke of two
    // points records no move. A failed ASSERT leaves only this helper, and the calling test goes
    // on.
    StartStrokePoints(points.front().X, points.front().Y);
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        MoveCounter = 1;
        ASSERT_TRUE(RecordMove(points[i].X, points[i].Y, 0));
        if (StrokePointsFull()) {
            ASSERT_TRUE(FindOrAddStyle(pen.width, pen.colour));
            ASSERT_TRUE(FlushStrokePoints());
        }
    }
    ASSERT_TRUE(FindOrAddStyle(pen.width, pen.colour));
    ASSERT_TRUE(AppendStroke(points.back().X, points.back().Y));
}

void Erase(const std::vector<StrokePoint>& moves, Pen pen = {}) {
    StartStrokePoints(moves.front().X, moves.front().Y);
    // The style is sought after the erasing, so an eraser that meets no line can still change the
    // style table.
    for (const StrokePoint& move : moves) EraseAt(move.X, move.Y);
    ASSERT_TRUE(FindOrAddStyle(pen.width, pen.colour));
}

std::optional<DocumentStep> Recorded(StepKind kind, const std::function<void()>& change) {
    BeginStep(kind);
    change();
    return EndStep();
}

// A zig-zag of `moves` points along y = 50..60, one pixel apart in x.
std::vector<StrokePoint> ZigZag(int moves) {
    std::vector<StrokePoint> points;
    for (int i = 0; i <= moves; ++i) {
        // Every 300 points x starts again at 10 and y goes down 3, with i % 2 for the teeth: i =
        // 301 gives (11, 54).
        points.push_back({10.0 + i % 300, 50.0 + (i / 300) * 3 + i % 2});
    }
    return points;
}

class HistoryTest : public ::testing::Test {
  protected:
    // Tests also call this in mid-run to get back to the two lines, so it must start from a fresh
    // program and not add to what is there.
    void SetUp() override {
        testing::StartFreshProgram();
        ScaleX = 20.0;
        ScaleY = 20.0;
        DrawStroke({{20, 20}, {120, 20}});           // segment 1
        DrawStroke({{70, 0}, {70, 100}}, {3, 255});  // segment 2 crosses it at (70, 20)
    }
    // Recording state outlives a test: one that stops on a failed ASSERT before its step ends must
    // not leave that step open for the next.
    void TearDown() override { CancelStep(); }
};

struct StepCase {
    const char* name;
    StepKind kind;
    std::function<void()> before;  // unrecorded, on top of the two lines
    std::function<void()> step;
};

const std::vector<StepCase> StepCases = {
    {"freehand with a new pen over both lines, crossing itself", StepKind::Freehand, [] {},
     [] {
         // Both diagonals pass (70, 20), where the two lines cross, so the stroke meets both lines
         // and itself at one point.
         DrawStroke({{60, 10}, {80, 30}, {80, 10}, {60, 30}, {75, 5}}, {5, 65280});
     }},
    {"straight line with a pen already in the table", StepKind::Straight, [] {},
     [] {
         DrawStroke({{0, 20}, {200, 20}});
     }},
    {"freehand long enough to fill the point table twice", StepKind::Freehand, [] {},
     [] { DrawStroke(ZigZag(2500)); }},
    {"eraser over both lines, one already erased", StepKind::Eraser,
     [] {
         Erase({{68, 0}});
     },
     [] {
         Erase({{15, 15}, {65, 15}});
     }},
    {"eraser click with a new pen adds only its style", StepKind::Eraser, [] {},
     [] {
         Erase({{300, 250}}, {2, 16711680});
     }},
    {"stroke over entries left beyond the tables' ends, as after an open", StepKind::Freehand,
     [] {
         // Two lines and two styles leave segment 3 and style 2 as the next free entries. The
         // stroke writes over these leftovers, and undo must bring them back, not zeros.
         Segments[3] = {1, 2, 3, 4, 1};
         Segments[9] = {5, 6, 7, 8, 2};
         StyleWidth[2] = 9;
         StyleColor[2] = 12345;
     },
     [] {
         DrawStroke({{5, 5}, {9, 9}, {30, 40}, {2, 90}}, {4, 4});
     }},
    {"size change whose rebuild adds the pen's style", StepKind::Size, [] {},
     [] {
         CanvasWidth = 640;
         CanvasHeight = 200;
         ASSERT_TRUE(FindOrAddStyle(7, 7));
     }},
    {"clear of a drawing with its own palette and file", StepKind::Clear,
     [] {
         // Each of these is something ResetDocument puts back to its start, so undo has to restore
         // them all, the file's name included.
         Erase({{15, 15}});
         Palette[12] = {1, 2, 3};
         PaletteIndex = 12;
         StyleWidth[0] = 6;
         CanvasWidth = 900;
         FilePath = "/home/user/a.nfla";
         FileName = "a.nfla";
     },
     [] {
         HeadlessWindow window;
         ResetDocument(window);
     }},
};

TEST_F(HistoryTest, EveryKindOfStepGoesBackAndForthExactly) {
    const DocumentState start = StateNow();
    for (const StepCase& c : StepCases) {
        SCOPED_TRACE(c.name);
        c.before();
        const DocumentState before = StateNow();
        std::optional<DocumentStep> step = Recorded(c.kind, c.step);
        ASSERT_TRUE(step.has_value());
        EXPECT_EQ(step->Kind, c.kind);
        const DocumentState after = StateNow();
        // A case that changed nothing would pass the rounds below without testing them.
        ASSERT_NE(after, before);
        // Undo and redo exchange the step's contents with the tables, so later rounds show whether
        // a used step still holds the right values.
        for (int round = 0; round < 3; ++round) {
            UndoStep(*step);
            EXPECT_EQ(StateNow(), before) << "undo " << round;
            RedoStep(*step);
            EXPECT_EQ(StateNow(), after) << "redo " << round;
        }
        // Back to the two lines for the next case.
        SetUp();
        ASSERT_EQ(StateNow(), start);
    }
}

TEST_F(HistoryTest, StepsTakenBackInTurnLeaveTheMovieOfADocumentThatNeverHadThem) {
    std::vector<DocumentStep> steps;
    // movies[i] is the movie before steps[i], and movies[i + 1] the one after it.
    std::vector<std::vector<std::uint8_t>> movies = {Movie()};
    auto record = [&](StepKind kind, const std::function<void()>& change) {
        std::optional<DocumentStep> step = Recorded(kind, change);
        ASSERT_TRUE(step.has_value());
        steps.push_back(std::move(*step));
        movies.push_back(Movie());
    };
    record(StepKind::Freehand, [] { DrawStroke({{10, 200}, {50, 210}, {90, 190}}, {2, 255}); });
    record(StepKind::Eraser, [] { Erase({{65, 15}}, {8, 99}); });
    record(StepKind::Straight, [] { DrawStroke({{0, 0}, {399, 299}}, {12, 65535}); });
    record(StepKind::Clear, [] {
        HeadlessWindow window;
        ResetDocument(window);
    });
    record(StepKind::Freehand, [] { DrawStroke({{30, 30}, {31, 35}}, {2, 255}); });

    // Runs down from the last step and ends at 1, so step 0, the first stroke, stays done: of five
    // steps, 4, 3, 2 and 1 are undone.
    for (std::size_t i = steps.size(); i-- > 1;) {
        UndoStep(steps[i]);
        EXPECT_EQ(Movie(), movies[i]) << "after undoing step " << i;
    }
    // Built afresh, the document that only ever had the two lines and the first stroke.
    const DocumentState undone = StateNow();
    SetUp();
    DrawStroke({{10, 200}, {50, 210}, {90, 190}}, {2, 255});
    EXPECT_EQ(StateNow(), undone);
    EXPECT_EQ(Movie(), movies[1]);

    // The step was recorded on the earlier document and is undone on the rebuilt one, which works
    // because the two are equal.
    UndoStep(steps[0]);
    EXPECT_EQ(Movie(), movies[0]);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        RedoStep(steps[i]);
        EXPECT_EQ(Movie(), movies[i + 1]) << "after redoing step " << i;
    }
}

TEST_F(HistoryTest, AStepThatChangesNothingIsNoStep) {
    // The default pen is in the table already and the two points are the same, so neither a style
    // nor a segment is added.
    EXPECT_FALSE(Recorded(StepKind::Freehand, [] { DrawStroke({{40, 40}, {40, 40}}); }));
    EXPECT_FALSE(Recorded(StepKind::Eraser, [] { Erase({{300, 250}}); }));
    EXPECT_FALSE(Recorded(StepKind::Size, [] {}));
    // The fixture's two lines would make a clear a real change; a blank document has nothing to
    // clear.
    testing::StartFreshProgram();
    EXPECT_FALSE(Recorded(StepKind::Clear, [] {
        HeadlessWindow window;
        ResetDocument(window);
    }));
}

TEST_F(HistoryTest, ACancelledStepPutsBackWhatItDidSoFar) {
    const DocumentState before = StateNow();
    BeginStep(StepKind::Freehand);
    StartStrokePoints(0, 90);
    for (int i = 1; i <= 1500; ++i) {
        MoveCounter = 1;
        RecordMove(i % 400, 90 + i % 3, 0);
        if (StrokePointsFull()) {
            FindOrAddStyle(2, 2);
            FlushStrokePoints();
        }
    }
    EraseAt(15, 15);
    // More than 1000 segments show that the full point table was flushed to the document in
    // mid-stroke, so the cancel has real entries to take out.
    ASSERT_GT(SegmentCount, 1000);
    ASSERT_TRUE(StepUnderWay());
    CancelStep();
    EXPECT_FALSE(StepUnderWay());
    EXPECT_EQ(StateNow(), before);
}

// A stroke's step keeps what the stroke changed, whatever the size of the drawing, so that every
// stroke of the largest drawing can be kept.
TEST_F(HistoryTest, AFullDrawingIsUndoneStrokeByStroke) {
    testing::StartFreshProgram();
    const DocumentState blank = StateNow();
    std::vector<DocumentStep> steps;
    std::size_t bytes = 0;
    for (std::int32_t k = 1; k <= MaxSegmentIndex; ++k) {
        // Starts stay within 389 and 289 and each line adds 10 and 7, so the ends stay on the 400
        // by 300 canvas: k = 391 runs from (1, 1) to (11, 8).
        const double x = k % 390;
        const double y = (k / 390) % 290;
        std::optional<DocumentStep> step = Recorded(StepKind::Straight, [=] {
            DrawStroke({{x, y}, {x + 10, y + 7}});
        });
        ASSERT_TRUE(step.has_value());
        bytes += StepBytes(*step);
        steps.push_back(std::move(*step));
    }
    ASSERT_EQ(SegmentCount, MaxSegmentIndex + 1);
    // The last step is recorded with the tables at their fullest, so its size shows that a step
    // does not grow with the drawing.
    EXPECT_LT(StepBytes(steps.back()), 512u);
    EXPECT_LT(bytes, std::size_t{64} << 20);
    for (std::size_t i = steps.size(); i-- > 0;) UndoStep(steps[i]);
    EXPECT_EQ(StateNow(), blank);
}

}  // namespace
}  // namespace nubiro
