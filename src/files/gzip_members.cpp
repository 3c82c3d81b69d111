#include "files/gzip_members.h"

#include <libdeflate.h>

#include <algorithm>
#include <memory>
#include <system_error>
#include <utility>

#include "files/gzip_format.h"

namespace nubiro {

namespace {

// The header of every member after the first: deflate, no flags, no time, Unix.
constexpr std::uint8_t PlainHeader[] = {GzipMagic[0], GzipMagic[1], DeflateMethod, 0, 0, 0, 0, 0, 0,
                                        GzipUnix};
// Eight threads deflate the largest work text in a tenth of the time reading and writing its
// text take; more only add compressors to allocate and take CPU from a busy machine.
constexpr unsigned MostThreads = 8;
constexpr std::size_t WaitingAThread = 2;  // one compressed while the next is filled

void PutLittleEndian32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

unsigned ThreadCount() { return std::clamp(std::thread::hardware_concurrency(), 1u, MostThreads); }

}  // namespace

void FreeCompressor::operator()(libdeflate_compressor* compressor) const {
    libdeflate_free_compressor(compressor);
}

std::vector<std::uint8_t> GzipMember(libdeflate_compressor& compressor, std::string_view header,
                                     std::span<const std::uint8_t> data) {
    // Room for the worst case, left unzeroed: only the pages deflate writes are ever touched,
    // a seventh of them for a work text, where zeroing them all took a fifth of the save's
    // system time.
    const std::size_t bound = libdeflate_deflate_compress_bound(&compressor, data.size());
    const auto room = std::make_unique_for_overwrite<std::uint8_t[]>(bound);
    const std::size_t packed =
        libdeflate_deflate_compress(&compressor, data.data(), data.size(), room.get(), bound);
    if (packed == 0) return {};
    std::vector<std::uint8_t> member(header.size() + packed + TrailerBytes);
    std::copy(header.begin(), header.end(), member.begin());
    std::copy_n(room.get(), packed, member.begin() + static_cast<std::ptrdiff_t>(header.size()));
    std::uint8_t* trailer = member.data() + header.size() + packed;
    PutLittleEndian32(trailer, libdeflate_crc32(0, data.data(), data.size()));
    PutLittleEndian32(trailer + 4, static_cast<std::uint32_t>(data.size()));  // modulo 2^32
    return member;
}

MemberWorkers::MemberWorkers(int level, std::string header, ByteSink out)
    : header_(std::move(header)), out_(std::move(out)), mostWaiting_(WaitingAThread) {
    const unsigned count = ThreadCount();
    mostWaiting_ = WaitingAThread * count;
    threads_.reserve(count);
    try {
        for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this, level] { Run(level); });
    } catch (const std::system_error&) {
        // The threads the system gave do the work; with none, the stream fails as it would when
        // out fails, rather than the program ending.
    }
    failed_ = threads_.empty();
}

MemberWorkers::~MemberWorkers() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

bool MemberWorkers::Add(std::vector<std::uint8_t>& data) {
    {
        const std::lock_guard lock(mutex_);
        if (failed_) return false;
        auto member = std::make_shared<Member>();
        member->data = std::move(data);
        member->first = !anyAdded_;
        anyAdded_ = true;
        members_.push_back(std::move(member));
        data = {};
        if (!spare_.empty()) {
            data = std::move(spare_.back());
            spare_.pop_back();
        }
    }
    changed_.notify_all();
    return HandOn(mostWaiting_);
}

bool MemberWorkers::Drain() { return HandOn(0); }

// Finished members from the front go to out, on the adding thread, until no more than leaving
// members are still to come.
bool MemberWorkers::HandOn(std::size_t leaving) {
    std::unique_lock lock(mutex_);
    while (!failed_ && members_.size() > leaving) {
        changed_.wait(lock, [this] { return failed_ || members_.front()->done; });
        if (failed_) break;
        const std::shared_ptr<Member> member = std::move(members_.front());
        members_.pop_front();
        lock.unlock();
        const bool handedOn = !member->bytes.empty() && out_(member->bytes);
        lock.lock();
        if (!handedOn) failed_ = true;
    }
    if (failed_) changed_.notify_all();
    return !failed_;
}

void MemberWorkers::Run(int level) {
    const Compressor compressor(libdeflate_alloc_compressor(level));
    std::unique_lock lock(mutex_);
    for (;;) {
        std::shared_ptr<Member> member;
        changed_.wait(lock, [&] {
            if (stopping_) return true;
            const auto next = std::find_if(members_.begin(), members_.end(),
                                           [](const auto& m) { return !m->taken; });
            if (next != members_.end()) member = *next;
            return member != nullptr;
        });
        if (stopping_) return;
        member->taken = true;
        lock.unlock();
        if (compressor) {
            const std::string_view header =
                member->first ? std::string_view(header_)
                              : std::string_view(reinterpret_cast<const char*>(PlainHeader),
                                                 sizeof PlainHeader);
            member->bytes = GzipMember(*compressor, header, member->data);
        }
        member->data.clear();
        lock.lock();
        spare_.push_back(std::move(member->data));
        member->done = true;  // empty bytes: the member failed, and HandOn says so
        changed_.notify_all();
    }
}

}  // namespace nubiro
