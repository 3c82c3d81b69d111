#include "files/recovery_writer.h"

#include <utility>

#include "files/atomic_file.h"

namespace nubiro {

RecoveryWriter::RecoveryWriter(std::filesystem::path copy, WriteReport report)
    : copy_(std::move(copy)), report_(std::move(report)), thread_([this] { Run(); }) {}

RecoveryWriter::~RecoveryWriter() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void RecoveryWriter::Write(RecoverySnapshot snapshot) { Post({std::move(snapshot)}); }

void RecoveryWriter::Remove() { Post({std::nullopt}); }

void RecoveryWriter::Finish() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !waiting_ && !busy_; });
}

void RecoveryWriter::Post(Request request) {
    {
        const std::lock_guard lock(mutex_);
        waiting_ = std::move(request);
    }
    changed_.notify_all();
}

void RecoveryWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return waiting_ || stopping_; });
        if (!waiting_) return;  // stopping, with nothing left to do
        const Request request = std::move(*waiting_);
        waiting_.reset();
        busy_ = true;
        lock.unlock();
        CarryOut(request);
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

// A copy that cannot be written leaves the last good one in place, and the next change tries
// again; the report tells the window either way.
void RecoveryWriter::CarryOut(const Request& request) const {
    if (!request.snapshot) {
        std::error_code ignored;
        std::filesystem::remove(copy_, ignored);
        return;
    }
    // Written into the copy as it is compressed, so that the copy is never held whole.
    FileResult written = ReplaceFile(
        copy_,
        [&request](const ByteSink& sink) { return WriteRecoveryCopy(*request.snapshot, sink); },
        FlushPolicy::ToDisk);
    if (!written.ok && written.file.empty()) written.file = copy_;
    report_(written);
}

}  // namespace nubiro
