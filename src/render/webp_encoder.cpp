// Lossless WebP through libwebp's animation encoder, which keeps of each frame only the part
// that changed.
#include <webp/encode.h>
#include <webp/mux.h>

#include <algorithm>
#include <cstring>

#include "render/animation_encoders.h"

namespace nubiro {

namespace {

struct FreeEncoder {
    void operator()(WebPAnimEncoder* encoder) const { WebPAnimEncoderDelete(encoder); }
};

// Every frame is copied into the one picture_ buffer. A null encoder_ marks a failed construction,
// which MakeWebpEncoder turns into a null result.
class WebpEncoder final : public AnimationEncoder {
  public:
    explicit WebpEncoder(QSize size) {
        WebPAnimEncoderOptions options;
        if (!WebPAnimEncoderOptionsInit(&options) || !WebPConfigInit(&config_) ||
            !WebPPictureInit(&picture_)) {
            return;
        }
        options.anim_params.loop_count = 1;  // played once
        options.anim_params.bgcolor = 0xFFFFFFFF;
        // Mixed mode would let the encoder choose lossy compression for some frames.
        options.allow_mixed = 0;
        // Only the first frame whole: every other one is the part that changed.
        options.kmax = 0;
        encoder_.reset(WebPAnimEncoderNew(size.width(), size.height(), &options));
        // The fastest lossless effort: the frames' small changes compress well even so.
        if (!WebPConfigLosslessPreset(&config_, 5)) encoder_.reset();
        config_.exact = 1;
        // This and the size must be set before WebPPictureAlloc, which decides from them which
        // buffer to allocate and how large.
        picture_.use_argb = 1;
        picture_.width = size.width();
        picture_.height = size.height();
        if (!WebPPictureAlloc(&picture_)) encoder_.reset();
    }

    ~WebpEncoder() override { WebPPictureFree(&picture_); }
    WebpEncoder(const WebpEncoder&) = delete;
    WebpEncoder& operator=(const WebpEncoder&) = delete;

    bool Valid() const { return encoder_ != nullptr; }

    bool Add(const QImage& frame, std::int64_t startMs, std::int64_t endMs) override {
        // Both hold 0xAARRGGBB words.
        for (int row = 0; row < picture_.height; ++row) {
            // Rows are copied singly because the two images may pad them differently; argb_stride
            // counts pixels, not bytes. The frame must be at least as large as picture_, whose
            // size sets what is read.
            std::memcpy(picture_.argb + static_cast<std::ptrdiff_t>(row) * picture_.argb_stride,
                        frame.constScanLine(row), static_cast<std::size_t>(picture_.width) * 4);
        }
        // libwebp takes only start times, each ending the frame before, so the end matters for the
        // last frame alone.
        endMs_ = endMs;
        return WebPAnimEncoderAdd(encoder_.get(), &picture_, static_cast<int>(startMs), &config_) !=
               0;
    }

    bool Finish(std::vector<std::uint8_t>& bytes) override {
        WebPData data;
        WebPDataInit(&data);
        // Adding a null frame closes the sequence, and its time sets how long the last picture
        // shows: started at 167 and closed at 3167, it holds for 3000 ms.
        const bool made =
            WebPAnimEncoderAdd(encoder_.get(), nullptr, static_cast<int>(endMs_), nullptr) != 0 &&
            WebPAnimEncoderAssemble(encoder_.get(), &data) != 0;
        // The bytes belong to libwebp until cleared, so they are copied first. On failure the
        // caller's vector stays as it was.
        if (made) bytes.assign(data.bytes, data.bytes + data.size);
        WebPDataClear(&data);
        return made;
    }

  private:
    std::unique_ptr<WebPAnimEncoder, FreeEncoder> encoder_;
    WebPConfig config_{};
    WebPPicture picture_{};
    std::int64_t endMs_ = 0;
};

}  // namespace

std::unique_ptr<AnimationEncoder> MakeWebpEncoder(QSize size) {
    auto encoder = std::make_unique<WebpEncoder>(size);
    if (!encoder->Valid()) return nullptr;
    return encoder;
}

}  // namespace nubiro
