// The banner video: decoding one 512 x 512 frame on the decoder's thread
// (MPEG-4, scaled to RGBA), and handing a decoded frame to the texture on
// the main thread. The clip is generated at start, 512 x 512 at 24 frames a
// second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <thread>

#include <unistd.h>

#include "engine/render/Image.h"
#include "engine/video/VideoStream.h"
#include "tools/SampleVideo.h"

namespace {

const std::filesystem::path& Clip() {
    static const std::filesystem::path file = [] {
        auto path = std::filesystem::temp_directory_path() /
                    ("cuptoss-bench-video-" + std::to_string(::getpid()) + ".mp4");
        const std::string why = Tools::SampleVideo::Write(
            path, {.width = 512, .height = 512, .frames = 96, .framesPerSecond = 24});
        if (!why.empty()) throw std::runtime_error(why);
        return path;
    }();
    return file;
}

// Each iteration takes one frame as soon as the decoder has it: with the slot
// emptied at once, the time per frame is the decoder's time for one frame.
void DecodeFrame(benchmark::State& state) {
    engine::video::VideoStream stream(Clip());
    engine::render::Image target;
    while (!stream.TakeFrame(target)) std::this_thread::yield();
    for (auto _ : state) {
        while (!stream.TakeFrame(target)) std::this_thread::yield();
        benchmark::DoNotOptimize(target.pixels.data());
    }
    if (stream.Error()) state.SkipWithError(stream.Error()->c_str());
}
BENCHMARK(DecodeFrame)->Name("Video/DecodeFrame512")->UseRealTime()->Unit(benchmark::kMillisecond);

// The main thread's part: the frame that is ready goes into the texture
// (timed only once it is ready, so the wait for the decoder is left out).
void UploadFrame(benchmark::State& state) {
    engine::video::VideoStream stream(Clip());
    engine::render::Image target;
    for (auto _ : state) {
        while (true) {
            const auto start = std::chrono::steady_clock::now();
            const bool taken = stream.TakeFrame(target);
            const auto end = std::chrono::steady_clock::now();
            if (taken) {
                state.SetIterationTime(std::chrono::duration<double>(end - start).count());
                break;
            }
            std::this_thread::yield();
        }
        benchmark::DoNotOptimize(target.pixels.data());
    }
}
// A fixed count: each iteration also waits for a frame's decoding, which the manual time
// leaves out, so counting up to the usual half second of timed work would take minutes.
BENCHMARK(UploadFrame)
    ->Name("Video/UploadFrame512")
    ->UseManualTime()
    ->Iterations(400)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove(Clip());
    return 0;
}
