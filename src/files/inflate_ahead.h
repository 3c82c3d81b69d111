// A gzip stream inflated on a thread of its own, a few pieces ahead of its reader, so that
// inflating and reading the text overlap: opening the largest drawing takes the time of the
// slower of the two rather than of both (OpenLargest benchmarks).
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <span>
#include <string_view>
#include <thread>
#include <vector>

#include "files/file_result.h"
#include "files/gzip_inflater.h"

namespace nubiro {

class InflateAhead {
  public:
    // compressed must outlive the inflater. Without a thread to be had, or a second processor to
    // run it on, the stream is inflated on the reader's thread as each piece is asked for.
    InflateAhead(std::string_view compressed, std::size_t limit);
    InflateAhead(const InflateAhead&) = delete;
    InflateAhead& operator=(const InflateAhead&) = delete;
    // Stops the thread once the piece it is making is made.
    ~InflateAhead();

    // As GzipInflater's: the next piece, valid until the next call, of at most GzipMemberBytes
    // (a stream of one member from another writer is cut); false at the end or on a failure,
    // which Result tells from then on.
    bool Next(std::span<const std::uint8_t>& piece);
    const FileResult& Result() const { return result_; }

  private:
    void Run();
    bool Hand(std::span<const std::uint8_t> piece);

    GzipInflater inflater_;                 // the thread's alone while it runs
    std::span<const std::uint8_t> unread_;  // without the thread: what of its piece is left
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::vector<std::uint8_t>> ready_;   // inflated, in order, not yet read
    std::vector<std::vector<std::uint8_t>> spare_;  // read, their room kept for more
    std::vector<std::uint8_t> reading_;             // the piece Next gave last
    bool ended_ = false;
    bool stopping_ = false;
    FileResult ending_ = {true, {}};  // the inflater's result, once ended_
    FileResult result_ = {true, {}};  // the reader's copy
    std::thread thread_;              // last: it starts once everything it uses is there
};

}  // namespace nubiro
