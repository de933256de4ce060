/*
 * Reads settings files through an AssetLibrary that stands alone, without an engine. One test
 * compares a file that fills the many field types of Everything with the values expected; the
 * other covers Validate, the check a type makes on its fields together after they are read.
 */
#include <gtest/gtest.h>

#include "tests/engine/assets/AssetTestTypes.h"

using namespace engine;
using namespace assets_test;

namespace {

TEST(SettingsTest, ReadsEveryKindOfField) {
    AssetLibrary assets(DataRoot());
    // Needed even for settings: the file names Templates/Ball, whose Probe component must be known
    // when it loads.
    RegisterTestComponents(assets.Components());
    const AssetPtr<Everything> e = assets.Load<Everything>("Settings/Everything");

    EXPECT_TRUE(e->flag);
    EXPECT_EQ(e->count, -42);
    EXPECT_FLOAT_EQ(e->speed, 2.5f);
    EXPECT_EQ(e->title, "Cups");
    EXPECT_EQ(e->size, glm::vec2(540, 960));
    EXPECT_EQ(e->offset, glm::vec3(1, -2, 3.5f));
    EXPECT_EQ(e->tint, glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
    // Hex channels are bytes over 255, so 128 becomes about 0.502.
    EXPECT_EQ(e->hexColour, glm::vec4(1.0f, 128 / 255.0f, 0.0f, 1.0f));
    EXPECT_EQ(e->hexColourAlpha, glm::vec4(0.0f, 1.0f, 0.0f, 128 / 255.0f));
    EXPECT_EQ(e->mode, Mode::City);
    EXPECT_EQ(e->counts, (std::vector<int>{3, 5}));
    EXPECT_EQ(e->names, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(e->range.min, 3);
    EXPECT_EQ(e->range.max, 5);
    ASSERT_EQ(e->ranges.size(), 2u);
    EXPECT_EQ(e->ranges[0].min, 1);
    EXPECT_EQ(e->ranges[0].max, 0);  // left out: the type's default
    EXPECT_EQ(e->ranges[1].max, 9);
    EXPECT_EQ(e->curve.keys, (std::vector<glm::vec2>{{0, 0}, {1, 0.5f}}));
    ASSERT_TRUE(e->prefab);
    EXPECT_EQ(e->prefab->Path(), "Templates/Ball");
    ASSERT_TRUE(e->tuning);
    EXPECT_FLOAT_EQ(e->tuning->reloadTime, 0.5f);
    ASSERT_EQ(e->tunings.size(), 2u);
    EXPECT_EQ(e->tunings[0], e->tuning);  // one asset per path
    EXPECT_FLOAT_EQ(e->tunings[1]->reloadTime, 2.0f);
    // Everything starts this member with a made Tuning, so null shows that the file cleared it.
    EXPECT_EQ(e->none, nullptr);
    EXPECT_FALSE(e->target);
    EXPECT_FLOAT_EQ(e->untouched, 7.0f);
    EXPECT_FLOAT_EQ(e->share, 2.0f);  // the ends of a range are in it
    EXPECT_EQ(e->lives, 10000);
    EXPECT_FLOAT_EQ(e->wait, 0.0f);
}

TEST(SettingsTest, ChecksWhatTheFieldsSayTogether) {
    TempAssets temp;
    // Equal ends pass, since Validate fails only when min > max; the 3 and 2 below do fail, and
    // the fault is put on max.
    temp.Write("Good", R"({"min": 2, "max": 2})");
    temp.Write("Swapped", R"({"min": 3, "max": 2})");
    AssetLibrary assets(temp.Root());
    EXPECT_EQ(assets.Load<Limits>("Good")->max, 2);
    try {
        assets.Load<Limits>("Swapped");
        FAIL() << "a swapped range was accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.File(), "Swapped.json");
        EXPECT_EQ(e.FieldName(), "max");
        EXPECT_FALSE(assets.IsLoaded("Swapped"));
    }
}

}  // namespace
