#include "ui/recovery_session.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <algorithm>
#include <chrono>
#include <string>
#include <system_error>
#include <utility>

#include "files/app_folder.h"
#include "ui/session_lock.h"

namespace nubiro {

namespace {

// Soon enough that a copy is on disk about a second after a change, with time to write it.
constexpr std::chrono::milliseconds CopyDelay(500);

constexpr const char* CopyExtension = ".nfla";
constexpr const char* LockExtension = ".lock";

std::string NewSessionId() {
    return std::to_string(QCoreApplication::applicationPid()) + "-" +
           std::to_string(QRandomGenerator::global()->generate());
}

std::filesystem::path LockOf(const std::filesystem::path& copy) {
    auto lock = copy;
    return lock.replace_extension(LockExtension);
}

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A session that ended badly before its first copy leaves its lock alone; taking it over
// removes it.
void RemoveAbandonedLock(const std::filesystem::path& lock) {
    auto copy = lock;
    std::error_code error;
    if (std::filesystem::exists(copy.replace_extension(CopyExtension), error)) return;
    if (auto taken = TakeSessionLock(lock)) taken->unlock();
}

}  // namespace

std::filesystem::path RecoveryFolder() {
    const auto data = UserDataFolder();
    return data.empty() ? data : data / "recovery";
}

RecoverySession::RecoverySession(CopyReport report) : report_(std::move(report)) {
    timer_.setSingleShot(true);
    timer_.setInterval(CopyDelay);
    QObject::connect(&timer_, &QTimer::timeout, [this] { TakeCopy(); });
    const auto folder = RecoveryFolder();
    if (folder.empty()) {
        unavailable_ = FileResult::Failure(FileProblem::NoDataFolder, {});
        return;
    }
    std::error_code error;
    if (!std::filesystem::create_directories(folder, error) && error) {
        unavailable_ = FileResult::Failure(FileProblem::CannotCreate, folder, error.value());
        return;
    }
    const auto copy = folder / (NewSessionId() + CopyExtension);
    lock_ = TakeSessionLock(LockOf(copy));
    if (!lock_) {
        unavailable_ = FileResult::Failure(FileProblem::CannotLock, LockOf(copy));
        return;
    }
    // The report crosses to the window's thread under the session's own lock, and wakes it by
    // a timer started there: no object of ours is handed across inside the toolkit's queue.
    reportTimer_.setSingleShot(true);
    QObject::connect(&reportTimer_, &QTimer::timeout, [this] { PassOnReport(); });
    writer_ = std::make_unique<RecoveryWriter>(copy, [this](const FileResult& written) {
        {
            const std::lock_guard lock(reportMutex_);
            reportPending_ = written;
        }
        QMetaObject::invokeMethod(&reportTimer_, "start", Qt::QueuedConnection);
    });
}

void RecoverySession::PassOnReport() {
    std::optional<FileResult> written;
    {
        const std::lock_guard lock(reportMutex_);
        written = std::exchange(reportPending_, std::nullopt);
    }
    if (written) report_(*written);
}

RecoverySession::~RecoverySession() {
    if (!writer_) return;
    writer_->Remove();
    writer_.reset();  // carries the removal out before the lock goes
    lock_.reset();
}

void RecoverySession::Changed() {
    if (!writer_) {
        report_(unavailable_);
    } else if (!timer_.isActive()) {
        timer_.start();
    }
}

void RecoverySession::Saved() {
    timer_.stop();
    if (writer_) writer_->Remove();
}

// The work text is taken here, on the window's thread, where the document lives; compressing
// and writing happen on the writer's thread.
void RecoverySession::TakeCopy() {
    RecoverySnapshot snapshot;
    TakeRecoveryDrawing(Now(), snapshot);
    writer_->Write(std::move(snapshot));
}

std::vector<LeftoverCopy> RecoverySession::Leftovers() const {
    std::vector<std::pair<std::filesystem::file_time_type, LeftoverCopy>> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(RecoveryFolder(), error)) {
        const auto& path = entry.path();
        if (path.extension() == LockExtension) {
            RemoveAbandonedLock(path);
            continue;
        }
        if (path.extension() != CopyExtension || !entry.is_regular_file(error)) continue;
        if (writer_ && path == writer_->CopyPath()) continue;
        if (auto lock = TakeSessionLock(LockOf(path))) {
            found.emplace_back(entry.last_write_time(error), LeftoverCopy{path, std::move(lock)});
        }
    }
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<LeftoverCopy> copies;
    copies.reserve(found.size());
    for (auto& [time, copy] : found) copies.push_back(std::move(copy));
    return copies;
}

}  // namespace nubiro
