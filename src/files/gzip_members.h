// Deflate on every core: data cut into pieces of a fixed size, each made a gzip member of its own
// (RFC 1952 joins members one after another into one stream, as gzip and zcat read it) on worker
// threads, the members handed on in order. The workers get copies of the data only.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "files/byte_sink.h"

struct libdeflate_compressor;

namespace nubiro {

// The data each member holds, the last one less: large enough that a member's own dictionary
// costs nothing measurable (cut at 256 KiB to 2 MiB, the largest work text comes out within
// 0.1 % of one member's size), small enough that all cores share a large text evenly.
constexpr std::size_t GzipMemberBytes = std::size_t{1} << 19;

// A libdeflate compressor, freed with it.
struct FreeCompressor {
    void operator()(libdeflate_compressor* compressor) const;
};
using Compressor = std::unique_ptr<libdeflate_compressor, FreeCompressor>;

// header + the raw deflate of data + the member's CRC-32 and size; empty when it failed.
std::vector<std::uint8_t> GzipMember(libdeflate_compressor& compressor, std::string_view header,
                                     std::span<const std::uint8_t> data);

// Members compressed on threads of their own and handed to out in the order they were given.
// At most a few members per thread wait at once, so memory stays bounded whatever the data.
class MemberWorkers {
  public:
    // level is libdeflate's, checked by the caller; header goes before the first member only.
    MemberWorkers(int level, std::string header, ByteSink out);
    MemberWorkers(const MemberWorkers&) = delete;
    MemberWorkers& operator=(const MemberWorkers&) = delete;
    // Stops the threads; members not handed on yet are dropped.
    ~MemberWorkers();

    // data's bytes become the next member; data comes back empty, with the room of a member
    // already compressed when there is one, so that a long text reuses a few buffers. False
    // once a member or out has failed.
    bool Add(std::vector<std::uint8_t>& data);
    // Hands on every member still to come; false once a member or out has failed.
    bool Drain();

  private:
    struct Member {
        std::vector<std::uint8_t> data;
        std::vector<std::uint8_t> bytes;
        bool first = false;
        bool taken = false;
        bool done = false;
    };

    void Run(int level);
    bool HandOn(std::size_t leaving);

    std::string header_;
    ByteSink out_;
    std::size_t mostWaiting_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::shared_ptr<Member>> members_;   // in order; the front is the next handed on
    std::vector<std::vector<std::uint8_t>> spare_;  // emptied data buffers, room kept
    bool anyAdded_ = false;
    bool failed_ = false;
    bool stopping_ = false;
    std::vector<std::thread> threads_;  // last: they start once everything they use is there
};

}  // namespace nubiro
