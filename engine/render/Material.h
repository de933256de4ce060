#pragma once
// How a surface is shaded: which shader, its main colour and alpha, and any
// named values (textures, floats...) that win over the global ones. Renderers
// hold a shared material; MeshRenderer::material() gives a renderer its own
// copy, so a fade on one cup leaves the others alone.
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/ShaderValues.h"

namespace engine::render {

enum class Shader : uint8_t {
    Default,  // lit by the directional light, shadows, fog and colour grading
    Unlit,    // the colour as it is, still fogged and graded
    Sky,      // a gradient "_SkyColor" / "_HorizonColor" / "_GroundColor" behind everything
};

class Material {
  public:
    explicit Material(const glm::vec4& color = glm::vec4(1.0f), Shader shader = Shader::Default);

    Shader shader = Shader::Default;
    // Blended even at full alpha (glass, liquids).
    bool transparent = false;

    // "_Color", the main colour; alpha below 1 blends the surface.
    glm::vec4 color() const;
    void SetColor(const glm::vec4& color);
    void SetAlpha(float alpha);
    // "_MainTex", multiplied with the colour; empty for none.
    std::shared_ptr<const Image> mainTexture() const;
    void SetMainTexture(std::shared_ptr<const Image> image);

    ShaderValues& values() { return values_; }
    const ShaderValues& values() const { return values_; }

    // Drawn in the sorted, blended pass: marked transparent or faded below
    // full alpha, so fading works on any material.
    bool IsTransparent() const { return transparent || color().a < 1.0f; }

    static int ColorId();
    static int MainTexId();

  private:
    ShaderValues values_;
};

}  // namespace engine::render
