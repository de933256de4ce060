/*
 * Checks the PNG writer by writing images to the temporary folder and decoding them with
 * stb_image, an independent reader. The first tests compare pixels byte for byte; the later ones
 * check that a refused or failed write returns false and leaves nothing behind. PngTargetProblem
 * gives the reason a path is refused, and WritePng must refuse those same paths.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <stb/stb_image.h>

#include "engine/core/Log.h"
#include "engine/render/PngFile.h"

using engine::render::Image;
using engine::render::WritePng;

namespace {

// The process id keeps test processes running at the same time from using each other's files.
std::filesystem::path TempPath(const char* name) {
    return std::filesystem::temp_directory_path() /
           (std::string("cuptoss-png-") + std::to_string(::getpid()) + "-" + name);
}

}  // namespace

TEST(PngFileTest, WritesThePixelsAndReadsBackTheSame) {
    Image image(3, 2);
    // 3 x 2 pixels of 4 channels are 24 bytes, so the values run from 0 to 230 without wrapping.
    for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<uint8_t>(i * 10);
    const auto path = TempPath("ok.png");
    ASSERT_TRUE(WritePng(image, path.string()));
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_TRUE(std::equal(image.pixels.begin(), image.pixels.end(), data));
    stbi_image_free(data);
    // A successful write must not leave its temporary neighbour behind.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
    std::filesystem::remove(path);
}

TEST(PngFileTest, AFullFrameReadsBackExactly) {
    // Rows unlike the ones above them, with every byte value, so the row filter must undo exactly.
    Image image(540, 960);
    // A fixed start value makes the same picture on every run, so a failure can be repeated.
    uint32_t noise = 7;
    for (uint8_t& byte : image.pixels) {
        noise = noise * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator repeat after short
        // periods; the lowest byte would cycle every 256 steps.
        byte = static_cast<uint8_t>(noise >> 24);
    }
    const auto path = TempPath("frame.png");
    ASSERT_TRUE(WritePng(image, path.string()));
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr) << stbi_failure_reason();
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    EXPECT_EQ(n, 4);
    EXPECT_TRUE(std::equal(image.pixels.begin(), image.pixels.end(), data));
    stbi_image_free(data);
    std::filesystem::remove(path);
}

TEST(PngFileTest, FailsWithoutLeavingFilesForBadImagesAndPaths) {
    engine::LogCapture log;
    Image malformed(4, 4);
    // A 4 x 4 image needs 64 bytes, so 10 contradict its stated size.
    malformed.pixels.resize(10);
    const auto path = TempPath("bad.png");
    EXPECT_FALSE(WritePng(Image(), path.string()));
    EXPECT_FALSE(WritePng(malformed, path.string()));
    EXPECT_FALSE(std::filesystem::exists(path));

    // The parent folder does not exist, so the file cannot be created; the log must say so.
    const auto missing = TempPath("no-such-dir") / "x.png";
    EXPECT_FALSE(WritePng(Image(2, 2), missing.string()));
    EXPECT_FALSE(std::filesystem::exists(missing.string() + ".tmp"));
    EXPECT_TRUE(log.Contains("Cannot write"));
}

TEST(PngFileTest, NeverWritesThroughALinkAndRefusesTargetsThatAreNotPlainFiles) {
    engine::LogCapture log;
    const auto folder = TempPath("links");
    std::filesystem::create_directories(folder);
    const auto victim = folder / "victim.txt";
    { std::ofstream(victim) << "keep me"; }
    // Reads the file afresh on each call, so a write through a link would show up.
    auto victimText = [&] {
        std::ifstream in(victim);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };

    // Links planted where a temporary file could go are left alone.
    const auto png = folder / "shot.png";
    std::filesystem::create_symlink(victim, png.string() + ".tmp");
    ASSERT_TRUE(WritePng(Image(2, 2), png.string()));
    EXPECT_EQ(victimText(), "keep me");
    // symlink_status does not follow links, so this fails if the link itself had been moved into
    // place as the picture.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(png)));

    const auto link = folder / "link.png";
    std::filesystem::create_symlink(victim, link);
    const auto fifo = folder / "fifo.png";
    // A plain blocking open for writing on a pipe without a reader would hang, so the refusal has
    // to come before any such open.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::filesystem::path path;
        const char* problem;
    } refused[] = {{link, "it is a symbolic link"},
                   {fifo, "it exists and is not a regular file"},
                   {folder, "it is a folder"}};
    for (const auto& r : refused) {
        EXPECT_EQ(engine::render::PngTargetProblem(r.path.string()), r.problem) << r.path;
        EXPECT_FALSE(WritePng(Image(2, 2), r.path.string())) << r.path;
    }
    // The refused targets must also keep their kind: replacing the link or the pipe with a picture
    // would spare the victim's text but still destroy them.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo);
    EXPECT_EQ(victimText(), "keep me");
    // Only asked: a failure here must not cost the machine its /dev/null.
    EXPECT_EQ(engine::render::PngTargetProblem("/dev/null"), "it exists and is not a regular file");
    EXPECT_EQ(engine::render::PngTargetProblem(png.string()), "");
    EXPECT_EQ(engine::render::PngTargetProblem((folder / "new.png").string()), "");
    std::filesystem::remove_all(folder);
}
