#include "files/inflate_ahead.h"

#include <sched.h>

#include <algorithm>
#include <system_error>
#include <utility>

#include "files/gzip_members.h"

namespace nubiro {

namespace {

// Pieces inflated and waiting at most: enough that the reader never waits for a member the
// thread could have made, few enough that the memory they hold is small (4 × 512 KiB).
constexpr std::size_t MostAhead = 4;

// Whether this process may run on more than one processor (taskset, a container's share): on
// one, a thread of its own only adds switches and a copy of every piece.
bool SeveralProcessors() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    return sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) > 1;
}

}  // namespace

InflateAhead::InflateAhead(std::string_view compressed, std::size_t limit)
    : inflater_(compressed, limit) {
    if (!SeveralProcessors()) return;
    try {
        thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // No thread: Next inflates each piece itself.
    }
}

InflateAhead::~InflateAhead() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

bool InflateAhead::Next(std::span<const std::uint8_t>& piece) {
    if (!thread_.joinable()) {
        if (unread_.empty() && !inflater_.Next(unread_)) {
            result_ = inflater_.Result();
            return false;
        }
        piece = unread_.first(std::min(GzipMemberBytes, unread_.size()));
        unread_ = unread_.subspan(piece.size());
        return true;
    }
    std::unique_lock lock(mutex_);
    if (!reading_.empty()) {
        reading_.clear();
        spare_.push_back(std::move(reading_));
    }
    changed_.wait(lock, [this] { return !ready_.empty() || ended_; });
    if (ready_.empty()) {
        result_ = ending_;
        return false;
    }
    reading_ = std::move(ready_.front());
    ready_.pop_front();
    lock.unlock();
    changed_.notify_all();
    piece = reading_;
    return true;
}

// The inflater's pieces, cut to at most GzipMemberBytes (a stream of one member from another
// writer comes whole), handed on until the stream ends or the reader is gone.
void InflateAhead::Run() {
    std::span<const std::uint8_t> piece;
    bool handing = true;
    while (handing && inflater_.Next(piece)) {
        for (std::size_t at = 0; handing && at < piece.size(); at += GzipMemberBytes) {
            handing = Hand(piece.subspan(at, std::min(GzipMemberBytes, piece.size() - at)));
        }
    }
    {
        const std::lock_guard lock(mutex_);
        ended_ = true;
        ending_ = inflater_.Result();
    }
    changed_.notify_all();
}

// false once the reader is gone.
bool InflateAhead::Hand(std::span<const std::uint8_t> piece) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return ready_.size() < MostAhead || stopping_; });
    if (stopping_) return false;
    std::vector<std::uint8_t> bytes;
    if (!spare_.empty()) {
        bytes = std::move(spare_.back());
        spare_.pop_back();
    }
    lock.unlock();
    bytes.assign(piece.begin(), piece.end());
    lock.lock();
    ready_.push_back(std::move(bytes));
    lock.unlock();
    changed_.notify_all();
    return true;
}

}  // namespace nubiro
