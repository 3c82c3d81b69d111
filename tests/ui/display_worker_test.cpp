// The display's worker driven request by request, held between them: what each request draws
// again of the picture it keeps, and that the picture it hands back is always the one a whole
// drawing of its movie gives.
#include "ui/display_worker.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTransform>
#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "held_tasks.h"
#include "render/movie_render.h"
#include "support/bytes.h"
#include "support/temp_folder.h"
#include "swf/movie_reader.h"

namespace nubiro::testing {
namespace {

constexpr int PenWidth = 6;
const QSize Canvas(400, 300);

// A line across the canvas, in pixels.
Segment LineAt(int x, int y, int toX, int toY) {
    return {x * 20, y * 20, (toX - x) * 20, (toY - y) * 20, 1};
}

const Segment First = LineAt(20, 20, 380, 40);
const Segment Second = LineAt(40, 250, 120, 180);
const Segment Third = LineAt(300, 260, 360, 200);
const Segment Fourth = LineAt(200, 100, 220, 160);
const Segment Fifth = LineAt(60, 120, 90, 130);

MovieDrawing DrawingOf(const std::vector<Segment>& segments) {
    MovieDrawing drawing;
    drawing.CanvasWidth = Canvas.width();
    drawing.CanvasHeight = Canvas.height();
    drawing.StyleWidth = {PenWidth};
    drawing.StyleColor = {0x203040};
    drawing.Segments = segments;
    return drawing;
}

// One request of a case: its drawing, the series it belongs to, whether its movie file can be
// written and where its picture lies in a view of twice the canvas's size (none: the canvas at
// 1:1). Its changed part is its last segment's, as after a stroke, or anywhere.
struct Step {
    std::vector<Segment> segments;
    bool changedByItsLastSegment = true;
    std::uint64_t series = 1;
    bool writable = true;
    std::optional<QPoint> offset;
    bool runAfter = true;  // the worker is let go after it; otherwise held until a later step
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class DisplayWorkerTest : public ::testing::TestWithParam<Case> {
  protected:
    void TearDown() override { tasks.RunAll(); }

    DisplayRequest RequestOf(const Step& step, std::uint64_t version) const {
        DisplayRequest request;
        request.Version = version;
        request.Series = step.series;
        request.Drawing = DrawingOf(step.segments);
        request.File =
            step.writable ? folder.path() / "rec.swf" : folder.path() / "gone" / "rec.swf";
        const double scale = step.offset ? 2.0 : 1.0;
        request.DeviceSize = step.offset ? QSize(300, 200) : Canvas;
        request.ViewSize = Canvas * scale;
        request.Offset = step.offset.value_or(QPoint());
        if (step.changedByItsLastSegment) {
            const Segment& s = step.segments.back();
            const double reach = PenWidth / 2.0 + 2.0;
            const QRectF line(QPointF(std::min(s.X, s.X + s.DX), std::min(s.Y, s.Y + s.DY)) / 20,
                              QPointF(std::max(s.X, s.X + s.DX), std::max(s.Y, s.Y + s.DY)) / 20);
            const QRectF grown = line.adjusted(-reach, -reach, reach, reach);
            request.Changed = QRectF(grown.topLeft() * scale, grown.bottomRight() * scale)
                                  .toAlignedRect()
                                  .translated(-request.Offset);
        }
        return request;
    }

    // The request's movie drawn whole, afresh, at its place in its view.
    static QImage DrawnWhole(const DisplayRequest& request) {
        MovieWorkspace workspace;
        const MovieReadResult read = ReadMovie(workspace.Build(*request.Drawing));
        EXPECT_TRUE(read.ok) << read.error;
        QImage picture(request.DeviceSize, QImage::Format_RGB32);
        const QTransform stage =
            ShowAllTransform(read.movie.Stage, request.ViewSize) *
            QTransform::fromTranslate(-request.Offset.x(), -request.Offset.y());
        EXPECT_TRUE(RenderMovieOver(read.movie, picture, stage));
        return picture;
    }

    TempFolder folder;
    HeldTasks tasks;
    int ready = 0;
    DisplayWorker worker{tasks, [this] { ++ready; }};
};

TEST_P(DisplayWorkerTest, EachPictureIsItsMovieDrawnWhole) {
    std::uint64_t version = 0;
    std::vector<DisplayRequest> posted;
    for (const Step& step : GetParam().steps) {
        posted.push_back(RequestOf(step, ++version));
        worker.Post(posted.back());
        if (!step.runAfter) continue;
        EXPECT_EQ(tasks.Held(), 1u) << "overtaken requests take no task of their own";
        tasks.RunAll();
        const std::optional<DisplayResult> result = worker.TakeResult();
        ASSERT_TRUE(result) << "version " << version;
        EXPECT_EQ(result->Version, version);
        EXPECT_EQ(result->Series, step.series);
        EXPECT_EQ(result->Written.ok, step.writable) << "version " << version;
        if (!step.writable) continue;
        ASSERT_TRUE(result->Drawn.ok);
        const QImage shown = result->Picture.convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(shown == DrawnWhole(posted.back())) << "version " << version;
    }
    EXPECT_FALSE(worker.TakeResult()) << "every result was taken";
}

const Case Cases[] = {
    {"strokes_one_by_one", {{{First}, false}, {{First, Second}}, {{First, Second, Third}}}},
    {"an_overtaken_request_whose_part_is_merged",
     {{{First}, false}, {{First, Second}, true, 1, true, {}, false}, {{First, Second, Third}}}},
    {"parts_merged_over_several_overtakes",
     {{{First}, false},
      {{First, Second}, true, 1, true, {}, false},
      {{First, Second, Third}, true, 1, true, {}, false},
      {{First, Second, Third, Fourth}, true, 1, true, {}, false},
      {{First, Second, Third, Fourth, Fifth}}}},
    {"a_failed_write_then_a_partial_draw",
     {{{First}, false}, {{First, Second}, true, 1, false}, {{First, Second, Third}}}},
    {"a_stroke_after_a_clear", {{{First, Second}, false}, {{Third}, true, 2}}},
    {"a_stroke_after_a_clear_overtakes_one_before",
     {{{First}, false}, {{First, Second}, true, 1, true, {}, false}, {{Third}, true, 2}}},
    {"a_view_offset_then_a_partial_draw",
     {{{First}, false, 1, true, QPoint(250, 200)},
      {{First, Fourth}, true, 1, true, QPoint(250, 200)},
      {{First, Fourth, Third}, true, 1, true, QPoint(100, 300)}}},
};

INSTANTIATE_TEST_SUITE_P(Requests, DisplayWorkerTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

// Each request with a drawing writes its movie; one overtaken before it started writes nothing,
// and the file holds the newest movie.
TEST(DisplayWorker, OvertakenRequestsWriteNothingAndTheFileHoldsTheNewest) {
    TempFolder folder;
    HeldTasks tasks;
    DisplayWorker worker(tasks, {});
    const auto post = [&](std::uint64_t version, const std::vector<Segment>& segments) {
        DisplayRequest request;
        request.Version = version;
        request.Drawing = DrawingOf(segments);
        request.File = folder.path() / "rec.swf";
        request.DeviceSize = Canvas;
        worker.Post(std::move(request));
    };
    post(1, {First});
    post(2, {First, Second});
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "rec.swf"));
    tasks.RunAll();
    MovieWorkspace workspace;
    const std::vector<std::uint8_t> newest = workspace.Build(DrawingOf({First, Second}));
    EXPECT_EQ(ReadBytes((folder.path() / "rec.swf").string()), newest);
    EXPECT_EQ(worker.TakeResult()->Version, 2u);
}

}  // namespace
}  // namespace nubiro::testing
