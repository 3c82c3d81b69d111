#include "ui/display_worker.h"

#include <new>
#include <utility>

#include "files/atomic_file.h"
#include "render/movie_render.h"

namespace nubiro {

namespace {

bool SameStage(const MovieRect& a, const MovieRect& b) {
    return a.XMin == b.XMin && a.XMax == b.XMax && a.YMin == b.YMin && a.YMax == b.YMax;
}

bool SameColour(MovieColor a, MovieColor b) {
    return a.R == b.R && a.G == b.G && a.B == b.B && a.A == b.A;
}

// A request that takes a waiting one's place also takes over what that one would have done.
void TakeOver(DisplayRequest& newer, DisplayRequest& older) {
    if (!newer.Drawing) {
        newer.Drawing = std::move(older.Drawing);
        newer.File = std::move(older.File);
    }
    if (!newer.Changed || !older.Changed || newer.Series != older.Series ||
        newer.DeviceSize != older.DeviceSize) {
        newer.Changed.reset();
    } else {
        newer.Changed = newer.Changed->united(*older.Changed);
    }
}

}  // namespace

DisplayWorker::DisplayWorker(DisplayTasks& tasks, std::function<void()> ready)
    : tasks_(tasks), ready_(std::move(ready)) {}

DisplayWorker::~DisplayWorker() { Finish(); }

void DisplayWorker::Post(DisplayRequest request) {
    bool hand = false;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (waiting_) TakeOver(request, *waiting_);
        waiting_ = std::move(request);
        hand = !std::exchange(turnHanded_, true);
    }
    if (hand) tasks_.Hand([this] { Turn(); });
}

void DisplayWorker::Finish() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !waiting_ && !busy_; });
}

std::optional<DisplayResult> DisplayWorker::TakeResult() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(result_, std::nullopt);
}

// A task is handed over only while none is, and the one handed takes the request waiting when it
// runs: every task finds one.
void DisplayWorker::Turn() {
    std::unique_lock<std::mutex> lock(mutex_);
    turnHanded_ = false;
    if (!waiting_) return;
    DisplayRequest request = std::move(*waiting_);
    waiting_.reset();
    busy_ = true;
    lock.unlock();
    DisplayResult result;
    try {
        result = CarryOut(request);
    } catch (const std::bad_alloc&) {
        result = {request.Version,
                  request.Series,
                  request.File,
                  FileResult::Success(),
                  FileResult::Failure(FileProblem::TooComplexToDraw, request.File),
                  {}};
        shown_.reset();
        pictureCurrent_ = false;
    }
    lock.lock();
    busy_ = false;
    result_ = std::move(result);
    changed_.notify_all();
    // Under the lock: once Finish returns, no task touches this worker any more.
    if (ready_) ready_();
}

DisplayResult DisplayWorker::CarryOut(DisplayRequest& request) {
    DisplayResult result;
    result.Version = request.Version;
    result.Series = request.Series;
    result.File = request.File;
    if (!request.Drawing) {
        Draw(request, std::nullopt, result);
        return result;
    }
    const std::vector<std::uint8_t> bytes = workspace_.Build(*request.Drawing);
    result.Written = ReplaceFile(request.File, bytes, FlushPolicy::LeaveToSystem);
    if (!result.Written.ok) {
        // The picture kept on screen no longer matches the one before the next request.
        pictureCurrent_ = false;
        return result;
    }
    MovieReadResult read = ReadMovie(bytes);
    if (!read.ok) {
        result.Drawn = FileResult::Failure(FileProblem::NotAMovie, request.File);
        shown_.reset();
        pictureCurrent_ = false;
        return result;
    }
    Draw(request, std::move(read.movie), result);
    return result;
}

// The new movie, or the one shown when there is none, at the request's size; only the changed
// part is drawn again when the picture held shows the movie of the request before.
void DisplayWorker::Draw(const DisplayRequest& request, std::optional<Movie> movie,
                         DisplayResult& result) {
    const bool partial = movie && request.Changed && Keeps(*movie, request);
    if (movie) shown_ = std::move(movie);
    const auto refused = [&] {
        result.Drawn = FileResult::Failure(FileProblem::TooComplexToDraw, request.File);
        picture_ = QImage();
        pictureCurrent_ = false;
    };
    if (!shown_) {
        result.Drawn = FileResult::Failure(FileProblem::NotAMovie, request.File);
        pictureCurrent_ = false;
        return;
    }
    if (request.DeviceSize.isEmpty()) {
        pictureCurrent_ = false;
        return;
    }
    std::optional<QRect> clip;
    // A picture nobody else holds any more, as after the display is cleared, is drawn over whole
    // in place: its memory is reused rather than freed and taken afresh.
    const bool reusable = picture_.isDetached() && picture_.size() == request.DeviceSize;
    if (partial) {
        clip = request.Changed;
    } else if (!reusable) {
        picture_ = QImage(request.DeviceSize, QImage::Format_RGB32);
        if (picture_.isNull()) {
            refused();
            return;
        }
    }
    picture_.setDevicePixelRatio(request.Ratio);
    const QSize view = request.ViewSize.isEmpty() ? request.DeviceSize : request.ViewSize;
    const QTransform stage = ShowAllTransform(shown_->Stage, view) *
                             QTransform::fromTranslate(-request.Offset.x(), -request.Offset.y());
    pictureView_ = view;
    pictureOffset_ = request.Offset;
    pictureSeries_ = request.Series;
    if (!RenderMovieOver(*shown_, picture_, stage, 0, clip)) {
        refused();
        return;
    }
    pictureCurrent_ = true;
    result.Picture = picture_;
}

// The picture held can become the new movie's by drawing again where they differ: it shows the
// movie of the request before, of the same series, at this size, and the two share the stage, the
// background and the bands of a picture of lines alone.
bool DisplayWorker::Keeps(const Movie& after, const DisplayRequest& request) const {
    return pictureCurrent_ && pictureSeries_ == request.Series && shown_ && !picture_.isNull() &&
           picture_.size() == request.DeviceSize && picture_.devicePixelRatio() == request.Ratio &&
           pictureView_ == (request.ViewSize.isEmpty() ? request.DeviceSize : request.ViewSize) &&
           pictureOffset_ == request.Offset && SameStage(shown_->Stage, after.Stage) &&
           SameColour(shown_->Background, after.Background) && !DrawsFills(*shown_) &&
           !DrawsFills(after);
}

}  // namespace nubiro
