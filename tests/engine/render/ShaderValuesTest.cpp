/*
 * Checks the table of named shader values and the rule that makes a material transparent. Names
 * are first turned into integer ids; the value setters take the name while the getters take the
 * id, so both sides must meet on the same id. A version number lets a reader tell whether the
 * table has changed since it last looked.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/ShaderValues.h"

using namespace engine::render;

TEST(ShaderValuesTest, NamesInternToStableDistinctIds) {
    const int fog = ShaderProperty::Id("_FogColor");
    EXPECT_EQ(ShaderProperty::Id("_FogColor"), fog);
    EXPECT_NE(ShaderProperty::Id("_FogStart"), fog);
    EXPECT_EQ(ShaderProperty::Name(fog), "_FogColor");
    // Ids outside the interned range throw at both ends instead of giving back an empty name.
    EXPECT_THROW(ShaderProperty::Name(-1), std::out_of_range);
    EXPECT_THROW(ShaderProperty::Name(1 << 30), std::out_of_range);
}

TEST(ShaderValuesTest, ValuesReadBackByTypeAndNumbersCrossBetweenIntAndFloat) {
    ShaderValues v;
    v.SetColor("_ShadowColor", {0.1f, 0.2f, 0.3f, 1.0f});
    v.SetFloat("_FogStart", 0.25f);
    v.SetInt("_LutColors", 16);
    const int shadow = ShaderProperty::Id("_ShadowColor");
    EXPECT_EQ(v.GetColor(shadow), glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_FALSE(v.GetFloat(shadow));  // a colour is not a number
    EXPECT_EQ(v.GetFloat(ShaderProperty::Id("_FogStart")), 0.25f);
    // Reading 0.25 as an int drops the fraction and gives 0, while in the other direction 16
    // becomes 16.0.
    EXPECT_EQ(v.GetInt(ShaderProperty::Id("_FogStart")), 0);
    EXPECT_EQ(v.GetFloat(ShaderProperty::Id("_LutColors")), 16.0f);
    EXPECT_FALSE(v.GetColor(ShaderProperty::Id("_Missing")));

    // Setting a name again with another type replaces the value.
    v.SetInt("_ShadowColor", 3);
    EXPECT_FALSE(v.GetColor(shadow));
    EXPECT_EQ(v.GetInt(shadow), 3);
    // Still three: the replaced colour kept its single entry, and looking up _Missing added none.
    EXPECT_EQ(v.Values().size(), 3u);
}

TEST(ShaderValuesTest, TexturesAndKeywordsSetAndUnset) {
    ShaderValues v;
    const uint64_t start = v.Version();
    auto lut = std::make_shared<Image>(4, 2);
    v.SetTexture("_ColorGrade_LUT", lut);
    EXPECT_EQ(v.GetTexture(ShaderProperty::Id("_ColorGrade_LUT")), lut);
    // A null texture removes the entry, so Has turns false rather than reporting a held null.
    v.SetTexture("_ColorGrade_LUT", nullptr);
    EXPECT_FALSE(v.Has(ShaderProperty::Id("_ColorGrade_LUT")));

    v.EnableKeyword("SCREENSPACE_FOG");
    v.EnableKeyword("SCREENSPACE_FOG");
    EXPECT_TRUE(v.IsKeywordEnabled("SCREENSPACE_FOG"));
    const uint64_t afterEnable = v.Version();
    v.EnableKeyword("SCREENSPACE_FOG");  // no change, no new version
    EXPECT_EQ(v.Version(), afterEnable);
    v.DisableKeyword("SCREENSPACE_FOG");
    EXPECT_FALSE(v.IsKeywordEnabled("SCREENSPACE_FOG"));
    EXPECT_GT(v.Version(), start);
}

TEST(MaterialTest, FadingBelowFullAlphaMakesAnyMaterialTransparent) {
    Material m({1, 0, 0, 1});
    EXPECT_FALSE(m.IsTransparent());
    m.SetAlpha(0.99f);
    EXPECT_TRUE(m.IsTransparent());
    EXPECT_EQ(m.color(), glm::vec4(1, 0, 0, 0.99f));
    m.SetAlpha(1.0f);
    // Alpha is back at 1 here, so only the flag can make the material transparent.
    m.transparent = true;
    EXPECT_TRUE(m.IsTransparent());
}
