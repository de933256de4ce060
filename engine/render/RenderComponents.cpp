/*
 * Turns the JSON fields of authored components into live render objects. Each component type lists
 * its field names and member pointers once in Fields, and the codecs below supply the member types
 * that need building: meshes, materials and pictures. A mesh value picks a shape struct by name,
 * which BuildShape fills and builds; a material value is read into a staging struct first, then
 * given its texture and named colours. Bad input goes to the FieldReader, and the code relies on
 * its Fail not returning, since several functions end on that call without a return value.
 */
#include "engine/render/RenderComponents.h"

#include <stb/stb_image.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/assets/FieldSet.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralTextures.h"

namespace engine {
namespace {

// Bounds the memory one authored mesh can take.
constexpr int kMaxSegments = 256;
// Bounds the memory and the texture size of one authored picture.
constexpr int kMaxImageSide = 4096;

// BuildShape needs the same three things from each shape struct: member values that serve as
// defaults, a static Fields list, and a Build that makes the mesh. A member called segments or
// rings is also held to kMaxSegments, so a new shape gets that cap just by using the name.
struct BoxShape {
    glm::vec3 size{1.0f};
    float uvPerUnit = 0.0f;
    static void Fields(FieldSet<BoxShape>& f) {
        // The range lets 0, the default, through and refuses negative values.
        f.Add("size", &BoxShape::size).Add("uvPerUnit", &BoxShape::uvPerUnit, kNonNegative);
    }
    render::Mesh Build() const { return render::Mesh::Box(size, uvPerUnit); }
};

struct SphereShape {
    float radius = 0.5f;
    int segments = 24;
    int rings = 16;
    static void Fields(FieldSet<SphereShape>& f) {
        f.Add("radius", &SphereShape::radius)
            .Add("segments", &SphereShape::segments)
            .Add("rings", &SphereShape::rings);
    }
    render::Mesh Build() const { return render::Mesh::Sphere(radius, segments, rings); }
};

struct CylinderShape {
    float radius = 0.5f;
    float height = 1.0f;
    int segments = 24;
    static void Fields(FieldSet<CylinderShape>& f) {
        f.Add("radius", &CylinderShape::radius)
            .Add("height", &CylinderShape::height)
            .Add("segments", &CylinderShape::segments);
    }
    render::Mesh Build() const { return render::Mesh::Cylinder(radius, height, segments); }
};

struct PlaneShape {
    float width = 10.0f;
    float depth = 10.0f;
    float uvPerUnit = 0.0f;
    static void Fields(FieldSet<PlaneShape>& f) {
        f.Add("width", &PlaneShape::width)
            .Add("depth", &PlaneShape::depth)
            .Add("uvPerUnit", &PlaneShape::uvPerUnit, kNonNegative);
    }
    render::Mesh Build() const { return render::Mesh::Plane(width, depth, uvPerUnit); }
};

struct CupShape {
    float radius = 0.5f;
    float height = 1.0f;
    float wallThickness = 0.05f;
    int segments = 32;
    static void Fields(FieldSet<CupShape>& f) {
        f.Add("radius", &CupShape::radius)
            .Add("height", &CupShape::height)
            .Add("wallThickness", &CupShape::wallThickness)
            .Add("segments", &CupShape::segments);
    }
    render::Mesh Build() const {
        return render::Mesh::Cup(radius, height, wallThickness, segments);
    }
};

struct PartyCupShape {
    float topRadius = 0.5f;
    float bottomRadius = 0.4f;
    float height = 1.0f;
    float wallThickness = 0.03f;
    float lipRadius = 0.03f;
    int segments = 32;
    static void Fields(FieldSet<PartyCupShape>& f) {
        f.Add("topRadius", &PartyCupShape::topRadius)
            .Add("bottomRadius", &PartyCupShape::bottomRadius)
            .Add("height", &PartyCupShape::height)
            .Add("wallThickness", &PartyCupShape::wallThickness)
            .Add("lipRadius", &PartyCupShape::lipRadius)
            .Add("segments", &PartyCupShape::segments);
    }
    render::Mesh Build() const {
        // Five floats in a row: swapping two of them would still compile and only show in the
        // cup's form.
        return render::Mesh::PartyCup(topRadius, bottomRadius, height, wallThickness, lipRadius,
                                      segments);
    }
};

template <class Shape>
std::shared_ptr<const render::Mesh> BuildShape(const Json& fields, FieldReader& reader) {
    // Begins with the struct's own defaults, so {"shape": "Sphere", "radius": 2} changes the
    // radius and keeps 24 segments and 16 rings.
    Shape shape;
    ReadFields<Shape>(fields, reader).ApplyTo(shape);
    // The requires test is settled at compile time, so a shape without segments skips the check.
    // It must come before Build, or an oversized mesh would be allocated before being refused: 256
    // passes, 257 fails.
    if constexpr (requires { shape.segments; })
        if (shape.segments > kMaxSegments)
            reader.Fail("at most " + std::to_string(kMaxSegments) + " segments");
    if constexpr (requires { shape.rings; })
        if (shape.rings > kMaxSegments)
            reader.Fail("at most " + std::to_string(kMaxSegments) + " rings");
    // Sizes and lower limits are not checked above. Whatever the mesh builder refuses with
    // std::invalid_argument becomes a reader failure here, so the author sees it as an error in
    // the file; other exceptions pass through.
    try {
        return render::Mesh::Share(shape.Build());
    } catch (const std::invalid_argument& e) {
        reader.Fail(e.what());
    }
}

// A staging copy of the authored values: the material takes its colour and shader in the
// constructor, and the texture arrives as a name that must be looked up first.
struct MaterialFields {
    glm::vec4 color{1.0f};
    render::Shader shader = render::Shader::Default;
    bool transparent = false;
    std::string texture;  // a procedural picture by name; empty for none
    static void Fields(FieldSet<MaterialFields>& f) {
        f.Add("color", &MaterialFields::color)
            .Add("shader", &MaterialFields::shader)
            .Add("transparent", &MaterialFields::transparent)
            .Add("texture", &MaterialFields::texture);
    }
};

// Looks a procedural picture up by name. An unknown name is a failure that lists the known ones,
// so a typo never yields an untextured material.
std::shared_ptr<const render::Image> NamedTexture(const std::string& name, FieldReader& reader) {
    if (auto image = render::ProceduralTextures::Find(name)) return image;
    std::string known;
    for (std::string_view n : render::ProceduralTextures::Names())
        known += (known.empty() ? "" : ", ") + std::string(n);
    // Held in a local so that the error is reported at the "texture" field; a discarded temporary
    // would be gone before Fail runs.
    auto at = reader.Field("texture");
    reader.Fail("unknown texture '" + name + "' (known: " + known + ")");
}

}  // namespace

std::shared_ptr<const render::Mesh> FieldCodec<std::shared_ptr<const render::Mesh>>::Read(
    const Json& value, FieldReader& reader) {
    if (value.is_null()) return nullptr;
    // The order matters: only an object can be asked for a key, and a const value must not be
    // indexed by a key it lacks.
    if (!value.is_object() || !value.contains("shape") || !value["shape"].is_string())
        reader.Expected(
            "a mesh {\"shape\": \"Box\" | \"Sphere\" | \"Cylinder\" | \"Plane\" | "
            "\"Cup\" | \"PartyCup\", ...}",
            value);
    const std::string shape = value["shape"].get<std::string>();
    // The input is const, so a copy loses its "shape" key. That key only picks the struct and is
    // in none of their field lists.
    Json fields = value;
    fields.erase("shape");
    if (shape == "Box") return BuildShape<BoxShape>(fields, reader);
    if (shape == "Sphere") return BuildShape<SphereShape>(fields, reader);
    if (shape == "Cylinder") return BuildShape<CylinderShape>(fields, reader);
    if (shape == "Plane") return BuildShape<PlaneShape>(fields, reader);
    if (shape == "Cup") return BuildShape<CupShape>(fields, reader);
    if (shape == "PartyCup") return BuildShape<PartyCupShape>(fields, reader);
    auto at = reader.Field("shape");
    reader.Fail("unknown mesh shape '" + shape +
                "' (known: Box, Sphere, Cylinder, Plane, Cup, PartyCup)");
}

std::shared_ptr<render::Material> FieldCodec<std::shared_ptr<render::Material>>::Read(
    const Json& value, FieldReader& reader) {
    if (value.is_null()) return nullptr;
    // "colors" is taken out of a copy because MaterialFields does not list it. A value that is not
    // an object is passed on unchanged for ReadFields to deal with.
    Json rest = value;
    // Starting as an empty object makes a missing "colors" pass the type check below and loop zero
    // times.
    Json colors = Json::object();
    if (rest.is_object() && rest.contains("colors")) {
        colors = std::move(rest["colors"]);
        rest.erase("colors");
    }
    MaterialFields fields;
    ReadFields<MaterialFields>(rest, reader).ApplyTo(fields);
    auto material = std::make_shared<render::Material>(fields.color, fields.shader);
    material->transparent = fields.transparent;
    if (!fields.texture.empty()) material->SetMainTexture(NamedTexture(fields.texture, reader));
    // Stays in scope to the end of the function, so an error in one colour is placed under
    // "colors" and then under that colour's name.
    auto at = reader.Field("colors");
    if (!colors.is_object()) reader.Expected("an object of named colours", colors);
    for (const auto& [name, color] : colors.items()) {
        auto named = reader.Field(name);
        material->values().SetColor(name, FieldCodec<glm::vec4>::Read(color, reader));
    }
    return material;
}

std::shared_ptr<const render::Image> FieldCodec<std::shared_ptr<const render::Image>>::Read(
    const Json& value, FieldReader& reader) {
    if (value.is_null()) return nullptr;
    const std::string file = reader.ContentFile(value, ".png").string();
    int w = 0, h = 0, channels = 0;
    // stbi_info reads only the picture's header, so the side limit is applied before any pixels
    // are decoded. At the limit, 4096 x 4096 pixels of 4 bytes take 64 MiB.
    if (!stbi_info(file.c_str(), &w, &h, &channels))
        reader.Fail("not a picture stb_image can read (" + file + ")");
    if (w > kMaxImageSide || h > kMaxImageSide)
        reader.Fail("at most " + std::to_string(kMaxImageSide) + " pixels a side, not " +
                    std::to_string(w) + " x " + std::to_string(h));
    // The final 4 asks for four channels whatever the file holds; channels still receives the
    // file's own count.
    stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!data) reader.Fail(std::string("cannot be decoded: ") + stbi_failure_reason());
    auto image = std::make_shared<render::Image>(w, h);
    // The byte count comes from the image, which must not hold more than the w * h * 4 bytes
    // stb_image returned: 16 for a 2 x 2 picture. The decoded buffer belongs to stb_image and is
    // freed after the copy.
    std::memcpy(image->pixels.data(), data, image->pixels.size());
    stbi_image_free(data);
    return image;
}

}  // namespace engine

namespace engine::render {

// "material" fills shared_, the material that instances have in common, not a renderer's own
// edited copy.
void MeshRenderer::Fields(FieldSet<MeshRenderer>& f) {
    f.Add("mesh", &MeshRenderer::mesh_)
        .Add("material", &MeshRenderer::shared_)
        .Add("castShadows", &MeshRenderer::castShadows)
        .Add("receiveShadows", &MeshRenderer::receiveShadows);
}

void Camera::Fields(FieldSet<Camera>& f) {
    f.Add("fieldOfView", &Camera::fieldOfView)
        .Add("nearClipPlane", &Camera::nearClipPlane)
        .Add("farClipPlane", &Camera::farClipPlane)
        .Add("clearFlags", &Camera::clearFlags)
        .Add("backgroundColor", &Camera::backgroundColor)
        .Add("cullingMask", &Camera::cullingMask)
        .Add("depth", &Camera::depth);
}

void Light::Fields(FieldSet<Light>& f) {
    f.Add("color", &Light::color)
        .Add("intensity", &Light::intensity)
        .Add("shadows", &Light::shadows);
}

void ParticleSystem::Fields(FieldSet<ParticleSystem>& f) {
    // Every live particle takes memory, so the counts and the rate are bounded.
    const ValueRange count{0, kMaxParticles}, rate{0, kMaxParticles * 10.0};
    // startSpeed, gravityModifier and startColor are added without a range, unlike the times,
    // sizes and counts around them.
    f.Add("duration", &ParticleSystem::duration, kNonNegative)
        .Add("looping", &ParticleSystem::looping)
        .Add("playOnAwake", &ParticleSystem::playOnAwake)
        .Add("startLifetime", &ParticleSystem::startLifetime, kNonNegative)
        .Add("startSpeed", &ParticleSystem::startSpeed)
        .Add("startSize", &ParticleSystem::startSize, kNonNegative)
        .Add("startColor", &ParticleSystem::startColor)
        .Add("gravityModifier", &ParticleSystem::gravityModifier)
        .Add("coneAngle", &ParticleSystem::coneAngle, ValueRange{0, 180})
        .Add("burstCount", &ParticleSystem::burstCount, count)
        .Add("rateOverTime", &ParticleSystem::rateOverTime, rate)
        .Add("maxParticles", &ParticleSystem::maxParticles, count)
        .Add("fadeOut", &ParticleSystem::fadeOut)
        .Add("material", &ParticleSystem::material);
}

// These strings are the "type" values in template and scene files, so changing one breaks the
// files that use it.
void RegisterComponents(ComponentRegistry& registry) {
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<Camera>("Camera");
    registry.Register<Light>("Light");
    registry.Register<ParticleSystem>("ParticleSystem");
}

}  // namespace engine::render
