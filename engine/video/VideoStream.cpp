#include "engine/video/VideoStream.h"

#include <memory>
#include <utility>

#include <fmt/format.h>

#include "engine/ui/ImageVersion.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace engine::video {
namespace {

// The demuxers of the containers a banner video comes in (MP4 and QuickTime, Matroska and WebM).
constexpr const char* kContainers = "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm";

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

struct FormatCloser {
    void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
struct CodecCloser {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFreer {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFreer {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct ScalerFreer {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};

// The FFmpeg state of one open file, thrown away with it.
struct Decoder {
    std::unique_ptr<AVFormatContext, FormatCloser> format;
    std::unique_ptr<AVCodecContext, CodecCloser> codec;
    std::unique_ptr<AVFrame, FrameFreer> frame{av_frame_alloc()};
    std::unique_ptr<AVPacket, PacketFreer> packet{av_packet_alloc()};
    std::unique_ptr<SwsContext, ScalerFreer> scaler;
    int stream = -1;
    double frameSeconds = 1.0 / 30.0;

    // Empty on success, else why the file cannot be played.
    std::string Open(const std::filesystem::path& file) {
        // The file comes from the network: only plain video containers are read, and only
        // from the file itself. A playlist or a concatenation list would otherwise have FFmpeg
        // open whatever other files or addresses it names.
        AVDictionary* options = nullptr;
        av_dict_set(&options, "format_whitelist", kContainers, 0);
        av_dict_set(&options, "protocol_whitelist", "file", 0);
        AVFormatContext* raw = nullptr;
        const int opened = avformat_open_input(&raw, file.c_str(), nullptr, &options);
        av_dict_free(&options);
        if (opened < 0) return "cannot open the video: " + AvError(opened);
        format.reset(raw);
        if (int e = avformat_find_stream_info(format.get(), nullptr); e < 0)
            return "cannot read the video: " + AvError(e);
        const AVCodec* decoder = nullptr;
        stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (stream < 0 || !decoder) return "the file holds no video it can decode";
        const AVStream* s = format->streams[stream];
        codec.reset(avcodec_alloc_context3(decoder));
        if (!codec || avcodec_parameters_to_context(codec.get(), s->codecpar) < 0 ||
            avcodec_open2(codec.get(), decoder, nullptr) < 0)
            return "cannot start the video decoder";
        if (codec->width <= 0 || codec->height <= 0) return "the video has no picture size";
        AVRational rate = s->avg_frame_rate.num > 0 ? s->avg_frame_rate : s->r_frame_rate;
        if (rate.num > 0 && rate.den > 0) {
            const double seconds = av_q2d(av_inv_q(rate));
            // A rate outside what a banner plays (1 to 120 frames a second) is a bad header.
            if (seconds >= 1.0 / 120.0 && seconds <= 1.0) frameSeconds = seconds;
        }
        return {};
    }

    // Scales the decoded frame into `out` (512 x 512 RGBA).
    bool Convert(std::vector<uint8_t>& out) {
        scaler.reset(sws_getCachedContext(scaler.release(), frame->width, frame->height,
                                          static_cast<AVPixelFormat>(frame->format),
                                          VideoStream::kSize, VideoStream::kSize, AV_PIX_FMT_RGBA,
                                          SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!scaler) return false;
        out.resize(static_cast<size_t>(VideoStream::kSize) * VideoStream::kSize * 4);
        uint8_t* planes[4] = {out.data(), nullptr, nullptr, nullptr};
        int strides[4] = {VideoStream::kSize * 4, 0, 0, 0};
        return sws_scale(scaler.get(), frame->data, frame->linesize, 0, frame->height, planes,
                         strides) == VideoStream::kSize;
    }

    // Back to the first frame for the next loop.
    bool Rewind() {
        if (av_seek_frame(format.get(), stream, 0, AVSEEK_FLAG_BACKWARD) < 0 &&
            avformat_seek_file(format.get(), -1, INT64_MIN, 0, 0, 0) < 0)
            return false;
        avcodec_flush_buffers(codec.get());
        return true;
    }
};

}  // namespace

VideoStream::VideoStream(std::filesystem::path file) : file_(std::move(file)) {
    // A bad file is reported once, through Error(); FFmpeg's own lines would only repeat it.
    av_log_set_level(AV_LOG_QUIET);
    thread_ = std::jthread([this](std::stop_token stop) { Run(stop); });
}

bool VideoStream::TakeFrame(render::Image& target) {
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock || !full_) return false;
    if (target.width != kSize || target.height != kSize) {
        target.width = kSize;
        target.height = kSize;
    }
    target.pixels.swap(slot_);
    full_ = false;
    lock.unlock();
    freed_.notify_one();
    ui::MarkChanged(target);
    return true;
}

std::optional<std::string> VideoStream::Error() const {
    if (!failed_.load(std::memory_order_acquire)) return std::nullopt;
    return error_;
}

void VideoStream::Fail(std::string message) {
    error_ = std::move(message);
    failed_.store(true, std::memory_order_release);
}

bool VideoStream::Publish(std::vector<uint8_t>& frame, std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    if (!freed_.wait(lock, stop, [this] { return !full_; })) return false;
    slot_.swap(frame);
    full_ = true;
    return true;
}

void VideoStream::Run(std::stop_token stop) {
    Decoder d;
    if (std::string why = d.Open(file_); !why.empty()) return Fail(std::move(why));
    frameSeconds_.store(d.frameSeconds, std::memory_order_relaxed);
    std::vector<uint8_t> frame;
    int framesThisPass = 0;
    bool draining = false;
    while (!stop.stop_requested()) {
        int got = avcodec_receive_frame(d.codec.get(), d.frame.get());
        if (got == 0) {
            const bool converted = d.Convert(frame);
            av_frame_unref(d.frame.get());
            if (!converted) return Fail("cannot convert the video's pictures");
            ++framesThisPass;
            if (!Publish(frame, stop)) return;
            continue;
        }
        if (got == AVERROR_EOF || (got == AVERROR(EAGAIN) && draining)) {
            // One pass through the file is over: loop, unless it held no picture at all.
            if (framesThisPass == 0) return Fail("the video holds no picture");
            if (!d.Rewind()) return Fail("cannot return to the video's start");
            framesThisPass = 0;
            draining = false;
            continue;
        }
        if (got != AVERROR(EAGAIN)) return Fail("cannot decode the video: " + AvError(got));
        int read = av_read_frame(d.format.get(), d.packet.get());
        if (read < 0) {
            // The end of the file (or a cut in it): drain what the decoder still holds.
            avcodec_send_packet(d.codec.get(), nullptr);
            draining = true;
            continue;
        }
        if (d.packet->stream_index == d.stream) {
            int sent = avcodec_send_packet(d.codec.get(), d.packet.get());
            // A damaged packet after good pictures is skipped; before any, the file is bad.
            if (sent < 0 && sent != AVERROR(EAGAIN) && framesThisPass == 0) {
                av_packet_unref(d.packet.get());
                return Fail("cannot decode the video: " + AvError(sent));
            }
        }
        av_packet_unref(d.packet.get());
    }
}

}  // namespace engine::video
