#pragma once
// Named shader inputs: colours, floats, integers, textures and keywords.
// The render system holds one set that every shader sees (the global values);
// each material holds its own, which win over a global of the same name.
// Names are interned once into small ids, so lookups during drawing are cheap:
//
//   static const int kFogColor = ShaderProperty::Id("_FogColor");
//   render.globals().SetColor(kFogColor, {0.8f, 0.9f, 1.0f, 1.0f});
//   render.globals().EnableKeyword("SCREENSPACE_FOG");
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Image.h"

namespace engine::render {

class ShaderProperty {
  public:
    // The process-wide id of a name; the same name always gives the same id.
    static int Id(std::string_view name);
    // The name behind an id; throws std::out_of_range for an id never handed out.
    static const std::string& Name(int id);
};

enum class ShaderValueType : uint8_t { Color, Float, Int, Texture };

struct ShaderValue {
    int id = -1;
    ShaderValueType type = ShaderValueType::Float;
    glm::vec4 vector{0.0f};  // a colour, or a float in x
    int integer = 0;
    std::shared_ptr<const Image> texture;
};

class ShaderValues {
  public:
    void SetColor(int id, const glm::vec4& value);
    void SetFloat(int id, float value);
    void SetInt(int id, int value);
    // An empty pointer unsets the texture, so shaders fall back to their default.
    void SetTexture(int id, std::shared_ptr<const Image> texture);
    void SetColor(std::string_view name, const glm::vec4& v) {
        SetColor(ShaderProperty::Id(name), v);
    }
    void SetFloat(std::string_view name, float v) { SetFloat(ShaderProperty::Id(name), v); }
    void SetInt(std::string_view name, int v) { SetInt(ShaderProperty::Id(name), v); }
    void SetTexture(std::string_view name, std::shared_ptr<const Image> t) {
        SetTexture(ShaderProperty::Id(name), std::move(t));
    }
    bool Remove(int id);

    const ShaderValue* Find(int id) const;
    bool Has(int id) const { return Find(id) != nullptr; }
    // Numbers read across float and int, since shaders and callers disagree on
    // which one a count is; other type mismatches read as absent.
    std::optional<glm::vec4> GetColor(int id) const;
    std::optional<float> GetFloat(int id) const;
    std::optional<int> GetInt(int id) const;
    std::shared_ptr<const Image> GetTexture(int id) const;

    void EnableKeyword(std::string_view name) { SetKeyword(name, true); }
    void DisableKeyword(std::string_view name) { SetKeyword(name, false); }
    void SetKeyword(std::string_view name, bool enabled) {
        SetKeyword(ShaderProperty::Id(name), enabled);
    }
    void SetKeyword(int id, bool enabled);
    bool IsKeywordEnabled(std::string_view name) const {
        return IsKeywordEnabled(ShaderProperty::Id(name));
    }
    bool IsKeywordEnabled(int id) const;

    const std::vector<ShaderValue>& Values() const { return values_; }
    // Bumped on every change, so a backend can tell when to re-upload.
    uint64_t Version() const { return version_; }

  private:
    ShaderValue& Slot(int id, ShaderValueType type);
    std::vector<ShaderValue> values_;
    std::vector<int> keywords_;
    uint64_t version_ = 1;
};

}  // namespace engine::render
