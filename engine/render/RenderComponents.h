#pragma once
// The renderer's components as templates and scene files name them, and how
// their meshes and materials are authored:
//
//   {"type": "MeshRenderer", "fields": {
//       "mesh": {"shape": "Cup", "radius": 0.3, "height": 0.55, "wallThickness": 0.03},
//       "material": {"color": "#DB1C21", "shader": "Default", "transparent": false},
//       "castShadows": true, "receiveShadows": true}}
//
// Mesh shapes and their fields (defaults as the procedural meshes have them):
// "Box" (size), "Sphere" (radius, segments, rings), "Cylinder" (radius,
// height, segments), "Plane" (width, depth), "Cup" (radius, height,
// wallThickness, segments), "PartyCup" (topRadius, bottomRadius, height,
// wallThickness, lipRadius, segments). Sizes must be finite and above 0; segment
// counts run from 3 (rings from 2) to 256. Every instance of a template
// shares the mesh and the material its file describes; a renderer that
// fades or tints edits its own copy (MeshRenderer::material()).
//
// "Camera": fieldOfView, nearClipPlane, farClipPlane, clearFlags ("Skybox",
// "SolidColor", "Depth", "Nothing"), backgroundColor, cullingMask, depth.
// "Light": color ([r, g, b]), intensity, shadows. "ParticleSystem": duration,
// looping, playOnAwake, startLifetime, startSpeed, startSize, startColor,
// gravityModifier, coneAngle, burstCount, rateOverTime, maxParticles,
// fadeOut, material; counts run from 0 to ParticleSystem::kMaxParticles and
// times and sizes are 0 or more.
#include <memory>
#include <string_view>
#include <utility>

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

template <>
struct EnumNames<render::CameraClearFlags> {
    static constexpr std::pair<render::CameraClearFlags, std::string_view> kNames[] = {
        {render::CameraClearFlags::Skybox, "Skybox"},
        {render::CameraClearFlags::SolidColor, "SolidColor"},
        {render::CameraClearFlags::Depth, "Depth"},
        {render::CameraClearFlags::Nothing, "Nothing"},
    };
};

template <>
struct EnumNames<render::Shader> {
    static constexpr std::pair<render::Shader, std::string_view> kNames[] = {
        {render::Shader::Default, "Default"},
        {render::Shader::Unlit, "Unlit"},
        {render::Shader::Sky, "Sky"},
    };
};

// A procedural mesh described by its shape; null for none.
template <>
struct FieldCodec<std::shared_ptr<const render::Mesh>> {
    static std::shared_ptr<const render::Mesh> Read(const Json& value, FieldReader& reader);
};

// A new material from a colour, a shader, the transparent flag and named
// colours of its shader ({"shader": "Sky", "colors": {"_SkyColor": "#5C8FDB"}}); null for none.
template <>
struct FieldCodec<std::shared_ptr<render::Material>> {
    static std::shared_ptr<render::Material> Read(const Json& value, FieldReader& reader);
};

// A picture (a colour-grading table, say): the asset path of a PNG file,
// "Textures/Grade" for <root>/Textures/Grade.png, at most 4096 pixels a side; null for none.
template <>
struct FieldCodec<std::shared_ptr<const render::Image>> {
    static std::shared_ptr<const render::Image> Read(const Json& value, FieldReader& reader);
};

}  // namespace engine

namespace engine::render {

void RegisterComponents(ComponentRegistry& registry);

}  // namespace engine::render
