// Animated GIF through giflib: one palette for the whole replay, made by libimagequant from the
// finished picture with white kept exact and no dithering, so the white canvas stays white and
// unchanged pixels keep their colour. After the first frame each holds only the box of pixels
// that changed, the unchanged ones in it transparent over the frame before.
#include <gif_lib.h>
#include <libimagequant.h>

#include <algorithm>
#include <array>
#include <unordered_map>

#include "render/animation_encoders.h"

namespace nubiro {

namespace {

// Entries take indices 0 to 254 at most, which leaves 255 free to mean "unchanged" without ever
// clashing with a colour.
constexpr int PaletteColours = 255;  // and one transparent index
constexpr GifPixelType Transparent = 255;

struct FreeAttributes {
    void operator()(liq_attr* a) const { liq_attr_destroy(a); }
};
struct FreeImage {
    void operator()(liq_image* i) const { liq_image_destroy(i); }
};
struct FreeResult {
    void operator()(liq_result* r) const { liq_result_destroy(r); }
};
using Attributes = std::unique_ptr<liq_attr, FreeAttributes>;
using QuantImage = std::unique_ptr<liq_image, FreeImage>;
using Quantized = std::unique_ptr<liq_result, FreeResult>;

// giflib's write callback: UserData is the vector given to EGifOpen, and returning the full length
// reports that nothing was cut short.
int AppendBytes(GifFileType* gif, const GifByteType* data, int length) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    bytes->insert(bytes->end(), data, data + length);
    return length;
}

// Rounds to the nearest hundredth of a second. Points in time are rounded, not durations, so
// errors don't add up: frames ending at 33, 66 and 100 ms end at 3, 7 and 10, lasting 3, 4 and 3,
// where three rounded durations would lose one.
std::int64_t Centiseconds(std::int64_t ms) { return (ms + 5) / 10; }

// The box of pixels that differ between the pictures; empty when none.
QRect ChangedBox(const QImage& now, const QImage& before) {
    int left = now.width();
    int right = -1;
    int first = -1;
    int last = -1;
    for (int row = 0; row < now.height(); ++row) {
        const auto* a = reinterpret_cast<const QRgb*>(now.constScanLine(row));
        const auto* b = reinterpret_cast<const QRgb*>(before.constScanLine(row));
        int x = 0;
        while (x < now.width() && a[x] == b[x]) ++x;
        // Past this check the row has a difference at x, so the scan from the right stops there at
        // the latest and needs no bound of its own.
        if (x == now.width()) continue;
        int end = now.width() - 1;
        while (a[end] == b[end]) --end;
        left = std::min(left, x);
        right = std::max(right, end);
        if (first < 0) first = row;
        last = row;
    }
    // Both corners are inclusive: differences in columns 3 to 5 give a box 3 wide.
    return first < 0 ? QRect() : QRect(QPoint(left, first), QPoint(right, last));
}

// One frame waiting for its end time: its box and its pixels' indices.
struct GifFrame {
    QRect box;
    std::vector<GifPixelType> pixels;
    std::int64_t startCs = 0;
    std::int64_t endCs = 0;
    bool first = false;
};

// Holds one frame back at all times: a frame's delay is written ahead of its pixels, and is known
// only once a later picture differs or the replay ends.
class GifEncoder final : public AnimationEncoder {
  public:
    // Any failure returns early with ready_ still false. The pixels of previous_ are not set here;
    // they are first read after the first Add has copied a whole picture into them.
    explicit GifEncoder(const QImage& finished) : previous_(finished.size(), QImage::Format_RGB32) {
        attributes_.reset(liq_attr_create());
        if (!attributes_ || previous_.isNull() ||
            liq_set_max_colors(attributes_.get(), PaletteColours) != LIQ_OK) {
            return;
        }
        // Must outlive image, which reads these pixels in place instead of copying them.
        const QImage rgba = finished.convertToFormat(QImage::Format_RGBA8888);
        const QuantImage image(liq_image_create_rgba(attributes_.get(), rgba.constBits(),
                                                     rgba.width(), rgba.height(), 0));
        liq_result* result = nullptr;
        if (!image || liq_image_add_fixed_color(image.get(), {255, 255, 255, 255}) != LIQ_OK ||
            liq_image_quantize(image.get(), attributes_.get(), &result) != LIQ_OK) {
            return;
        }
        quantized_.reset(result);
        liq_set_dithering_level(quantized_.get(), 0);
        int error = 0;
        // giflib keeps the address of bytes_, so the encoder must stay where it was made; copying
        // is deleted below.
        gif_ = EGifOpen(&bytes_, AppendBytes, &error);
        if (gif_ == nullptr) return;
        // Selects GIF89a, the version that has the graphics control extension carrying delays and
        // transparency.
        EGifSetGifVersion(gif_, true);
        const liq_palette* palette = liq_get_palette(quantized_.get());
        palette_.assign(palette->entries, palette->entries + std::min(palette->count, 255u));
        // A GIF colour table's size is a power of two, so it is filled up to 256; entries past the
        // palette stay black and no pixel is given their colour.
        std::array<GifColorType, 256> colours{};
        for (std::size_t i = 0; i < palette_.size(); ++i) {
            colours[i] = {palette_[i].r, palette_[i].g, palette_[i].b};
        }
        ColorMapObject* map = GifMakeMapObject(256, colours.data());
        ready_ = map != nullptr &&
                 EGifPutScreenDesc(gif_, finished.width(), finished.height(), 8, 0, map) == GIF_OK;
        // The screen descriptor took its own copy of the map.
        GifFreeMapObject(map);
    }

    // Closes a file that Finish never got to. Closing may still append to bytes_, which is alive
    // until this body ends.
    ~GifEncoder() override {
        if (gif_ != nullptr) EGifCloseFile(gif_, nullptr);
    }
    GifEncoder(const GifEncoder&) = delete;
    GifEncoder& operator=(const GifEncoder&) = delete;

    bool Valid() const { return ready_; }

    // Pictures must be 32-bit, of the finished picture's size and in time order.
    bool Add(const QImage& now, std::int64_t startMs, std::int64_t endMs) override {
        const QRect box = started_ ? ChangedBox(now, previous_) : now.rect();
        if (box.isEmpty()) {  // nothing to show: the frame before shows longer
            pending_.endCs = Centiseconds(endMs);
            return true;
        }
        // This picture differs, so the waiting frame's end time is final.
        if (started_ && !Write(pending_)) return false;
        pending_ = {box, {}, Centiseconds(startMs), Centiseconds(endMs), !started_};
        // Has to come before the copy below, as it compares against the picture before.
        Remap(now, pending_);
        // Outside the box the two pictures already agree, so copying the box makes previous_ equal
        // to now.
        for (int row = box.top(); row <= box.bottom(); ++row) {
            std::copy_n(reinterpret_cast<const QRgb*>(now.constScanLine(row)) + box.left(),
                        box.width(), reinterpret_cast<QRgb*>(previous_.scanLine(row)) + box.left());
        }
        started_ = true;
        return true;
    }

    bool Finish(std::vector<std::uint8_t>& bytes) override {
        if (!started_ || !Write(pending_)) return false;
        // Given up before closing, so that the destructor can't close it a second time.
        GifFileType* gif = gif_;
        gif_ = nullptr;
        if (EGifCloseFile(gif, nullptr) != GIF_OK) return false;
        // Taken only after closing, which appends the file's trailer; on failure the caller's
        // bytes are left alone.
        bytes = std::move(bytes_);
        return true;
    }

  private:
    // The palette's entry nearest to the colour, without dithering: white, which the palette
    // holds exactly, stays white.
    GifPixelType Nearest(QRgb colour) {
        // Each colour is searched for once, then looked up. On a tie the lower index wins.
        const auto known = nearest_.find(colour);
        if (known != nearest_.end()) return known->second;
        int best = 0;
        int bestDistance = INT32_MAX;
        for (std::size_t i = 0; i < palette_.size(); ++i) {
            const int r = qRed(colour) - palette_[i].r;
            const int g = qGreen(colour) - palette_[i].g;
            const int b = qBlue(colour) - palette_[i].b;
            const int distance = r * r + g * g + b * b;
            if (distance < bestDistance) {
                best = static_cast<int>(i);
                bestDistance = distance;
            }
        }
        const auto index = static_cast<GifPixelType>(best);
        nearest_.emplace(colour, index);
        return index;
    }

    // The box's indices; after the first frame, pixels the frame left as they were are
    // transparent.
    void Remap(const QImage& now, GifFrame& frame) {
        const QRect& box = frame.box;
        frame.pixels.resize(static_cast<std::size_t>(box.width()) * box.height());
        for (int y = 0; y < box.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(now.constScanLine(box.top() + y));
            const auto* b = reinterpret_cast<const QRgb*>(previous_.constScanLine(box.top() + y));
            GifPixelType* out = frame.pixels.data() + static_cast<std::size_t>(y) * box.width();
            for (int x = box.left(); x <= box.right(); ++x) {
                // The alpha byte is forced to opaque, so one colour has one entry in nearest_.
                out[x - box.left()] =
                    !frame.first && a[x] == b[x] ? Transparent : Nearest(a[x] | 0xFF000000u);
            }
        }
    }

    // The control extension applies to the image that follows it, so it goes first, then the
    // descriptor, then exactly the box's rows.
    bool Write(GifFrame& frame) {
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSE_DO_NOT;
        control.UserInputFlag = false;
        // The format stores the delay in 16 bits, so a frame lasts at most 65,535 hundredths,
        // about 11 minutes.
        control.DelayTime =
            static_cast<int>(std::clamp<std::int64_t>(frame.endCs - frame.startCs, 0, 65535));
        control.TransparentColor = frame.first ? NO_TRANSPARENT_COLOR : Transparent;
        std::array<GifByteType, 4> extension{};
        EGifGCBToExtension(&control, extension.data());
        if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, extension.data()) != GIF_OK ||
            EGifPutImageDesc(gif_, frame.box.left(), frame.box.top(), frame.box.width(),
                             frame.box.height(), false, nullptr) != GIF_OK) {
            return false;
        }
        for (int y = 0; y < frame.box.height(); ++y) {
            if (EGifPutLine(gif_,
                            frame.pixels.data() + static_cast<std::size_t>(y) * frame.box.width(),
                            frame.box.width()) != GIF_OK) {
                return false;
            }
        }
        return true;
    }

    Attributes attributes_;
    Quantized quantized_;
    std::vector<liq_color> palette_;
    std::unordered_map<QRgb, GifPixelType> nearest_;
    GifFileType* gif_ = nullptr;
    std::vector<std::uint8_t> bytes_;
    // The last differing picture in its own colours, not the palette's, so that rounding to the
    // palette never counts as a change.
    QImage previous_;
    GifFrame pending_;
    bool started_ = false;
    bool ready_ = false;
};

}  // namespace

// Null when any step of setting up failed, so an encoder that is returned can take pictures.
std::unique_ptr<AnimationEncoder> MakeGifEncoder(const QImage& finished) {
    auto encoder = std::make_unique<GifEncoder>(finished);
    if (!encoder->Valid()) return nullptr;
    return encoder;
}

}  // namespace nubiro
