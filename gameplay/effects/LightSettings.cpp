/*
 * Copies this component's lighting values into the render system's shader globals and settings,
 * which are shared and not kept per component. Awake runs Apply once, so a field changed later
 * shows only after another Apply. The fog setters write their arguments straight to the globals
 * and leave the fields alone, so a later Apply puts the fields' values back.
 */
#include "gameplay/effects/LightSettings.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace Gameplay {

// The name is looked up on the first call and the id kept in a function static; the other id
// functions work the same way.
int LightSettings::ShadowColorId() {
    static const int id = engine::render::ShaderProperty::Id("_ShadowColor");
    return id;
}
int LightSettings::SelfShadowColorId() {
    static const int id = engine::render::ShaderProperty::Id("_SelfShadowColor");
    return id;
}
int LightSettings::FogStartId() {
    static const int id = engine::render::ShaderProperty::Id("_FogStart");
    return id;
}
int LightSettings::FogColorId() {
    static const int id = engine::render::ShaderProperty::Id("_FogColor");
    return id;
}
int LightSettings::FogLengthId() {
    static const int id = engine::render::ShaderProperty::Id("_FogLength");
    return id;
}
int LightSettings::ColorGradeLutId() {
    static const int id = engine::render::ShaderProperty::Id("_ColorGrade_LUT");
    return id;
}
int LightSettings::CustomLutId() {
    static const int id = engine::render::ShaderProperty::Id("_CustomLut");
    return id;
}
int LightSettings::LutColorsId() {
    static const int id = engine::render::ShaderProperty::Id("_LutColors");
    return id;
}

engine::render::ShaderValues& LightSettings::Globals() {
    return engine().Get<engine::render::RenderSystem>().globals();
}

void LightSettings::Awake() {
    Apply();
}

void LightSettings::Apply() {
    engine::render::ShaderValues& globals = Globals();
    globals.SetColor(ShadowColorId(), shadowColor);
    globals.SetColor(SelfShadowColorId(), selfShadowColor);
    globals.SetColor(FogColorId(), fogColor);
    // Tells shaders whether `lut` is set, so this flag and the texture written below must change
    // together.
    globals.SetInt(CustomLutId(), lut ? 1 : 0);
    globals.SetInt(LutColorsId(), lutColors);
    globals.SetTexture(ColorGradeLutId(), lut);
    // The skybox goes into the render settings, not the shader globals.
    engine().Get<engine::render::RenderSystem>().settings().skybox = skybox;
    SetFogSettings(screenSpaceFog, fogStart, fogLength);
}

// Start and length are written even when the fog is off, so switching the keyword on later finds
// them in place.
void LightSettings::SetFogSettings(bool enabled, float start, float length) {
    SetKeywordEnabled("SCREENSPACE_FOG", enabled);
    SetFogValues(start, length);
}

void LightSettings::SetFogValues(float start, float length) {
    engine::render::ShaderValues& globals = Globals();
    globals.SetFloat(FogStartId(), start);
    globals.SetFloat(FogLengthId(), length);
}

void LightSettings::SetKeywordEnabled(const char* key, bool value) {
    Globals().SetKeyword(key, value);
}

}  // namespace Gameplay
