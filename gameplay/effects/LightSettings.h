#pragma once
// The scene's lighting constants as the shaders read them: shadow and fog
// colours, fog range and mode, the colour-grading table and the sky.
#include <memory>

#include <glm/glm.hpp>

#include "engine/assets/FieldSet.h"
#include "engine/core/Component.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/ShaderValues.h"

namespace Gameplay {

class LightSettings : public engine::Component {
public:
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 selfShadowColor{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 fogColor{1.0f};
    bool screenSpaceFog = false;
    float fogStart = 0.0f;
    float fogLength = 1.0f;
    std::shared_ptr<engine::render::Material> skybox;
    std::shared_ptr<const engine::render::Image> lut;
    int lutColors = 32;

    // The sky is an authored material ({"shader": "Sky", "colors": {...}}),
    // the table a PNG by asset path: a strip of lutColors square slices.
    static void Fields(engine::FieldSet<LightSettings>& f) {
        using engine::ValueRange;
        f.Add("shadowColor", &LightSettings::shadowColor)
            .Add("selfShadowColor", &LightSettings::selfShadowColor)
            .Add("fogColor", &LightSettings::fogColor)
            .Add("screenSpaceFog", &LightSettings::screenSpaceFog)
            .Add("fogStart", &LightSettings::fogStart, ValueRange{0, 1})
            .Add("fogLength", &LightSettings::fogLength, ValueRange{0, 1})
            .Add("skybox", &LightSettings::skybox)
            .Add("lut", &LightSettings::lut)
            .Add("lutColors", &LightSettings::lutColors, ValueRange{2, 64});
    }

    static int ShadowColorId();
    static int SelfShadowColorId();
    static int FogStartId();
    static int FogColorId();
    static int FogLengthId();
    static int ColorGradeLutId();
    static int CustomLutId();
    static int LutColorsId();

    void Awake() override;

    void Apply();
    void SetFogSettings(bool enabled, float start, float length);
    void SetFogValues(float start, float length);
    void SetKeywordEnabled(const char* key, bool value);

private:
    engine::render::ShaderValues& Globals();
};

}  // namespace Gameplay
