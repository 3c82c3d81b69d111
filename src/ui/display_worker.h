// The display's work away from the window's thread: it builds the movie from a copy of the
// drawing, writes it as the movie file, reads it and draws its picture, so that the window never
// waits for any of that.
// Only the newest request counts: one that comes while the thread is busy replaces any other
// still waiting, whose file write is then never needed, and takes over its changed part.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "files/file_result.h"
#include "swf/movie_reader.h"
#include "swf/movie_writer.h"
#include "ui/display_tasks.h"

namespace nubiro {

struct DisplayRequest {
    std::uint64_t Version = 0;
    // The version that began the series of states this one belongs to, each of which can be
    // drawn over the picture of the one before. A replaced drawing or another view begins a new
    // series: a picture kept from an older one is never drawn over in part.
    std::uint64_t Series = 0;
    // With a drawing, its movie replaces File; without one the movie shown last is drawn again
    // (at a new size).
    std::optional<MovieDrawing> Drawing;
    std::filesystem::path File;  // kept with the drawing
    QSize DeviceSize;
    double Ratio = 1.0;
    // The picture is the part of a view of ViewSize (device pixels; DeviceSize when empty) whose
    // top-left corner lies at Offset in the view: the stage is scaled to the view.
    QSize ViewSize;
    QPoint Offset;
    // In device pixels, where the picture can differ from the one of the request before; none
    // for anywhere.
    std::optional<QRect> Changed;
};

struct DisplayResult {
    std::uint64_t Version = 0;
    std::uint64_t Series = 0;
    std::filesystem::path File;                  // empty when no file was written or read
    FileResult Written = FileResult::Success();  // the movie file, when the request had a drawing
    FileResult Drawn = FileResult::Success();    // reading and drawing: failed, no movie to show
    QImage Picture;
};

class DisplayWorker {
  public:
    // The work runs as tasks handed to tasks, which must take every task handed over until this
    // worker is gone. Ready is called from a task whenever a result can be taken.
    DisplayWorker(DisplayTasks& tasks, std::function<void()> ready);
    DisplayWorker(const DisplayWorker&) = delete;
    DisplayWorker& operator=(const DisplayWorker&) = delete;
    // Waits for what is still waiting, so that the movie file holds the newest movie.
    ~DisplayWorker();

    void Post(DisplayRequest request);
    // Returns once every request posted so far is carried out or overtaken.
    void Finish();
    // The newest result not yet taken.
    std::optional<DisplayResult> TakeResult();

  private:
    // One task: the request waiting then is carried out.
    void Turn();
    DisplayResult CarryOut(DisplayRequest& request);
    void Draw(const DisplayRequest& request, std::optional<Movie> movie, DisplayResult& result);
    bool Keeps(const Movie& after, const DisplayRequest& request) const;

    DisplayTasks& tasks_;
    std::function<void()> ready_;
    // Used by the tasks alone, one at a time.
    MovieWorkspace workspace_;
    std::optional<Movie> shown_;  // the movie drawn last
    QImage picture_;              // its picture; kept to draw only a changed part again
    QSize pictureView_;           // the view and the place in it that picture_ shows
    QPoint pictureOffset_;
    std::uint64_t pictureSeries_ = 0;
    bool pictureCurrent_ = false;  // picture_ shows the movie of the request before

    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<DisplayRequest> waiting_;
    std::optional<DisplayResult> result_;
    bool turnHanded_ = false;  // a task is handed over that will take waiting_
    bool busy_ = false;
};

}  // namespace nubiro
