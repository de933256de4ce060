/*
 * Keeps the main colour and texture among the material's named values, under ids looked up once
 * and then reused.
 */
#include "engine/render/Material.h"

namespace engine::render {

int Material::ColorId() {
    static const int id = ShaderProperty::Id("_Color");
    return id;
}

int Material::MainTexId() {
    static const int id = ShaderProperty::Id("_MainTex");
    return id;
}

Material::Material(const glm::vec4& color, Shader s) : shader(s) {
    SetColor(color);
}

// With no colour stored, the surface reads as opaque white.
glm::vec4 Material::color() const {
    return values_.GetColor(ColorId()).value_or(glm::vec4(1.0f));
}

void Material::SetColor(const glm::vec4& color) {
    values_.SetColor(ColorId(), color);
}

// Reads the whole colour back first, so red, green and blue keep their values.
void Material::SetAlpha(float alpha) {
    glm::vec4 c = color();
    c.a = alpha;
    SetColor(c);
}

std::shared_ptr<const Image> Material::mainTexture() const {
    return values_.GetTexture(MainTexId());
}

void Material::SetMainTexture(std::shared_ptr<const Image> image) {
    values_.SetTexture(MainTexId(), std::move(image));
}

}  // namespace engine::render
