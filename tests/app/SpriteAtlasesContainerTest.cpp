/*
 * Looks sprites up by name across an ordered list of atlases, first in containers put together in
 * code and then in containers read from JSON. The loading tests write their text to a temporary
 * folder and read it back through the asset library, so parsing, value checks and painting all run
 * on the way. A file that cannot be accepted shows itself as a ContentError, whose text is
 * searched for the cause and the file name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/SpriteAtlasesContainer.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/ui/Paint.h"
#include "tests/support/TempFolder.h"

using Core::Atlases::SpriteAtlasesContainer;

namespace {

// Gives all sprites of an atlas the same circle size. Two atlases made with different sides can
// then hold the same name, and the size of the sprite found tells which of them supplied it.
std::shared_ptr<const engine::ui::SpriteAtlas> Atlas(const char* name, int side,
                                                     std::initializer_list<const char*> sprites) {
    auto atlas = std::make_shared<engine::ui::SpriteAtlas>(name);
    for (const char* sprite : sprites) atlas->Add(sprite, engine::ui::paint::Circle(side));
    return atlas;
}

// Coin is in both atlases and comes back 16 wide, from the first in the list. Star is missing from
// the first, so the search goes on and returns the 32 wide one.
TEST(SpriteAtlasesContainerTest, TheEarlierAtlasWinsAName) {
    SpriteAtlasesContainer container;
    container.atlases = {Atlas("First", 16, {"Coin"}), Atlas("Second", 32, {"Coin", "Star"})};
    EXPECT_EQ(container.GetSprite("Coin").Size(), glm::vec2(16.0f));
    EXPECT_EQ(container.GetSprite("Star").Size(), glm::vec2(32.0f));
}

TEST(SpriteAtlasesContainerTest, ANameNoAtlasHoldsGetsANewBlankSpriteEveryTime) {
    SpriteAtlasesContainer container;
    container.atlases = {Atlas("First", 16, {"Coin"})};
    for (const SpriteAtlasesContainer& c : {container, SpriteAtlasesContainer{}}) {
        // Both sprites are kept alive until the comparison. If the first were released, its
        // texture's address could be used again for the second and the two would look the same.
        const engine::ui::Sprite a = c.GetSprite("Missing");
        const engine::ui::Sprite b = c.GetSprite("Missing");
        ASSERT_TRUE(a.texture);
        EXPECT_EQ(a.texture->width, 100);
        EXPECT_EQ(a.texture->height, 100);
        EXPECT_EQ(a.rect, glm::vec4(0.0f, 0.0f, 100.0f, 100.0f));
        EXPECT_EQ(a.pivot, glm::vec2(0.5f));
        EXPECT_NE(a.texture, b.texture) << "nothing is cached";
    }
}

class SpriteAtlasesAssetTest : public ::testing::Test {
protected:
    // The library lives only for this call, so the returned pointer is what keeps the container
    // alive for the test.
    std::shared_ptr<const SpriteAtlasesContainer> Load(const std::string& text) {
        testing_support::WriteText(dir / "Atlases.json", text);
        engine::AssetLibrary library(dir.path());
        return library.Load<SpriteAtlasesContainer>("Atlases");
    }
    testing_support::TempFolder dir;
};

// The border follows the corner radius, 12 for Panel, but is held to half the shorter side: Pill
// asks for 30 on a side of 20 and gets 10. Panel also appears in the second atlas as an 8 pixel
// circle, which the earlier atlas hides. A name may repeat between atlases though not within one.
TEST_F(SpriteAtlasesAssetTest, PaintedSpritesAreWhiteShapesSlicedAtTheirCornerRadius) {
    const auto container = Load(R"({"atlases": [
        {"name": "Ui", "sprites": [
            {"name": "Panel", "shape": "RoundedRect", "size": [64, 48], "radius": 12},
            {"name": "Pill", "shape": "RoundedRect", "size": [80, 20], "radius": 30},
            {"name": "Dot", "shape": "Circle", "size": [32, 32]}]},
        {"name": "More", "sprites": [{"name": "Panel", "shape": "Circle", "size": [8, 8]}]}]})");
    ASSERT_EQ(container->atlases.size(), 2u);
    const engine::ui::Sprite panel = container->GetSprite("Panel");
    EXPECT_EQ(panel.Size(), glm::vec2(64.0f, 48.0f));
    EXPECT_EQ(panel.border, glm::vec4(12.0f));
    EXPECT_EQ(container->GetSprite("Pill").border, glm::vec4(10.0f)) << "at most half a side";
    const engine::ui::Sprite dot = container->GetSprite("Dot");
    EXPECT_EQ(dot.Size(), glm::vec2(32.0f));
    // The middle of the dot is opaque white, its corner clear.
    const auto* page = dot.texture.get();
    // Pixels are addressed on the whole page, so the sprite's own corner is added first. Half of
    // 32 is 16, which lands in the middle of the dot.
    const uint8_t* middle =
        page->At(static_cast<int>(dot.rect.x) + 16, static_cast<int>(dot.rect.y) + 16);
    EXPECT_EQ(middle[0], 255);
    EXPECT_EQ(middle[3], 255);
    // The corner is about 22 pixels from the centre and the circle's radius is 16, so nothing is
    // painted there.
    EXPECT_EQ(page->At(static_cast<int>(dot.rect.x), static_cast<int>(dot.rect.y))[3], 0);
}

// Each list is placed in an otherwise valid atlas and has one fault. Several entries leave out
// shape or size, and the expected message still concerns only the bad value, so those two may be
// omitted while the name may not.
TEST_F(SpriteAtlasesAssetTest, SpritesThatCannotBePaintedRejectTheFile) {
    const struct {
        const char* sprites;
        const char* error;
    } cases[] = {
        {R"([{"name": "A", "shape": "Star"}])", "unknown value 'Star'"},
        {R"([{"name": "A", "size": [0, 10]}])", "each side must be from 1 to 1024 pixels"},
        {R"([{"name": "A", "size": [2048, 10]}])", "each side must be from 1 to 1024 pixels"},
        {R"([{"name": "A"}, {"name": "A"}])", "differ within an atlas ('A')"},
        {R"([{"size": [4, 4]}])", "must be given"},
        {R"([{"name": "A", "radius": -1}])", "radius': -1 is below 0"},
    };
    for (const auto& c : cases) {
        try {
            Load(std::string(R"({"atlases": [{"name": "Ui", "sprites": )") + c.sprites + "}]}");
            // Reached only when the load returns normally, which means the bad sprites were
            // accepted.
            ADD_FAILURE() << c.sprites;
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("Atlases.json"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
