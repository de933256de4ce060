/*
 * Encodes generated pictures into an mp4 file with FFmpeg. Each picture is painted into one reused
 * YUV frame and sent to the encoder, and the packets that are ready go to the muxer before the
 * next picture is painted. One struct owns the FFmpeg objects, so an early return releases them.
 * The encoder must be open before the stream copies its parameters, the header comes before
 * packets, and a flush comes before the trailer.
 */
#include "tools/SampleVideo.h"

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace Tools {
namespace {

struct Output {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    // The free calls accept null, so this works after a failure at any step. The file is closed
    // first, while the context holding its handle still exists.
    ~Output() {
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        if (format && format->pb) avio_closep(&format->pb);
        avformat_free_context(format);
    }
};

// Luma 16..235 and chroma around 128 as in studio-range YUV.
void Paint(AVFrame& f, int index, int frames) {
    // With width 256 and 12 frames, frame 6 has its band at x 128 to 159.
    const int band = f.width * index / (frames > 0 ? frames : 1);
    const int shade = SampleVideo::Shade(index);
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            const bool marker = x < f.width / 2 && y < f.height / 2;
            const bool inBand = x >= band && x < band + f.width / 8;
            // Rows are stepped by linesize, which padding can make larger than the width. The
            // marker is tested first, so the band passing through leaves its shade readable.
            f.data[0][y * f.linesize[0] + x] =
                static_cast<uint8_t>(marker   ? shade
                                     : inBand ? 220
                                              : 60 + y * 100 / f.height);
        }
    // Chroma planes have half the size in both directions, so the same marker quarter ends at a
    // quarter of the luma width and height.
    for (int y = 0; y < f.height / 2; ++y)
        for (int x = 0; x < f.width / 2; ++x) {
            const bool marker = x < f.width / 4 && y < f.height / 4;
            f.data[1][y * f.linesize[1] + x] = static_cast<uint8_t>(marker ? 128 : 160);
            f.data[2][y * f.linesize[2] + x] = static_cast<uint8_t>(marker ? 128 : 90);
        }
}

// One frame may yield no packet or several. A null frame starts the flush.
std::string Drain(Output& out, const AVFrame* frame) {
    if (avcodec_send_frame(out.codec, frame) < 0) return "the encoder refused a frame";
    while (true) {
        const int got = avcodec_receive_packet(out.codec, out.packet);
        // EAGAIN means the encoder wants more input and EOF that the flush is complete; both are
        // success.
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return {};
        if (got < 0) return "the encoder failed";
        // Writing the header may change the stream's time base. If it were 1/12288, pts 1 at 24
        // frames per second would become 512.
        av_packet_rescale_ts(out.packet, out.codec->time_base, out.format->streams[0]->time_base);
        out.packet->stream_index = 0;
        if (av_interleaved_write_frame(out.format, out.packet) < 0) return "cannot write a frame";
    }
}

}  // namespace

std::string SampleVideo::Write(const std::filesystem::path& file,
                               const SampleVideoOptions& options) {
    Output out;
    if (avformat_alloc_output_context2(&out.format, nullptr, "mp4", file.c_str()) < 0)
        return "no mp4 writer";
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!encoder) return "no MPEG-4 encoder";
    AVStream* stream = avformat_new_stream(out.format, nullptr);
    out.codec = avcodec_alloc_context3(encoder);
    if (!stream || !out.codec) return "out of memory";
    out.codec->width = options.width;
    out.codec->height = options.height;
    out.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    out.codec->time_base = AVRational{1, options.framesPerSecond};
    out.codec->framerate = AVRational{options.framesPerSecond, 1};
    out.codec->gop_size = 6;
    out.codec->bit_rate = 800000;
    // This flag must be set before the encoder opens.
    if (out.format->oformat->flags & AVFMT_GLOBALHEADER)
        out.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(out.codec, encoder, nullptr) < 0) return "cannot start the encoder";
    avcodec_parameters_from_context(stream->codecpar, out.codec);
    stream->time_base = out.codec->time_base;
    stream->avg_frame_rate = out.codec->framerate;
    if (avio_open(&out.format->pb, file.c_str(), AVIO_FLAG_WRITE) < 0)
        return "cannot create " + file.string();
    if (avformat_write_header(out.format, nullptr) < 0) return "cannot write the header";
    out.frame = av_frame_alloc();
    out.packet = av_packet_alloc();
    out.frame->format = out.codec->pix_fmt;
    out.frame->width = options.width;
    out.frame->height = options.height;
    if (av_frame_get_buffer(out.frame, 0) < 0) return "out of memory";
    for (int i = 0; i < options.frames; ++i) {
        // The encoder may still hold the previous picture's buffer; this gives the frame a fresh
        // one in that case.
        if (av_frame_make_writable(out.frame) < 0) return "out of memory";
        Paint(*out.frame, i, options.frames);
        out.frame->pts = i;
        if (std::string why = Drain(out, out.frame); !why.empty()) return why;
    }
    // Without this flush, frames the encoder has delayed would be missing.
    if (std::string why = Drain(out, nullptr); !why.empty()) return why;
    if (av_write_trailer(out.format) < 0) return "cannot finish the file";
    return {};
}

}  // namespace Tools
