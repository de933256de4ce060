#include <gtest/gtest.h>

#include <filesystem>

#include <stb/stb_image.h>

#include "engine/core/Log.h"
#include "engine/render/PngFile.h"

using engine::render::Image;
using engine::render::WritePng;

namespace {

std::filesystem::path TempPath(const char* name) {
    return std::filesystem::temp_directory_path() /
           (std::string("cuptoss-png-") + std::to_string(::getpid()) + "-" + name);
}

}  // namespace

TEST(PngFileTest, WritesThePixelsAndReadsBackTheSame) {
    Image image(3, 2);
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
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
    std::filesystem::remove(path);
}

TEST(PngFileTest, FailsWithoutLeavingFilesForBadImagesAndPaths) {
    engine::LogCapture log;
    Image malformed(4, 4);
    malformed.pixels.resize(10);
    const auto path = TempPath("bad.png");
    EXPECT_FALSE(WritePng(Image(), path.string()));
    EXPECT_FALSE(WritePng(malformed, path.string()));
    EXPECT_FALSE(std::filesystem::exists(path));

    const auto missing = TempPath("no-such-dir") / "x.png";
    EXPECT_FALSE(WritePng(Image(2, 2), missing.string()));
    EXPECT_FALSE(std::filesystem::exists(missing.string() + ".tmp"));
    EXPECT_TRUE(log.Contains("Cannot write"));
}
