#include "swf/movie_read_inflate.h"

#include <zlib.h>

#include <algorithm>

namespace nubiro {

namespace {

constexpr std::size_t FirstChunk = std::size_t{1} << 16;

// Owns an inflate stream for the length of one decompression.
class Inflater {
  public:
    Inflater() { ready_ = inflateInit(&stream_) == Z_OK; }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    ~Inflater() {
        if (ready_) inflateEnd(&stream_);
    }

    bool ready() const { return ready_; }
    z_stream& stream() { return stream_; }

  private:
    z_stream stream_{};
    bool ready_ = false;
};

}  // namespace

std::string InflateMovie(std::span<const std::uint8_t> compressed, std::size_t limit,
                         std::vector<std::uint8_t>& out) {
    out.clear();
    Inflater inflater;
    if (!inflater.ready()) return "The decompressor could not be started.";
    z_stream& stream = inflater.stream();
    // Callers keep the input far below 4 GB, what zlib's counters hold.
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());
    // The output grows as it fills, so a large stated length costs nothing until data arrives.
    std::size_t produced = 0;
    for (;;) {
        if (produced == out.size()) {
            if (produced >= limit) break;
            out.resize(std::min(limit, std::max(FirstChunk, 2 * out.size())));
        }
        stream.next_out = out.data() + produced;
        stream.avail_out = static_cast<uInt>(out.size() - produced);
        const int status = inflate(&stream, Z_NO_FLUSH);
        produced = out.size() - stream.avail_out;
        if (status == Z_STREAM_END || status == Z_BUF_ERROR) break;  // done, or input ran out
        if (status != Z_OK) {
            out.clear();
            return "The movie's compressed data is damaged.";
        }
    }
    // Only ever shrinks: erase says so, where resize would let the compiler fear a huge fill.
    out.erase(out.begin() + static_cast<std::ptrdiff_t>(produced), out.end());
    return {};
}

}  // namespace nubiro
