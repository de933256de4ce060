/*
 * Draws a finished RenderFrame with OpenGL: the shadow map first, then for each camera its opaque
 * meshes, sky and transparent items, and the UI last. Meshes and images are uploaded when a draw
 * first asks for them, again when their version changes, and are deleted after going unused for a
 * while. ApplyValues carries material values to the shaders and skips uniforms that already hold
 * them. Texture and sampler bindings are mirrored in bound_ and boundSampler_, so code that binds
 * either must keep the mirrors in step. A current GL context is needed from construction to
 * destruction.
 */
#include "engine/render/GlBackend.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GlShaders.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"

namespace engine::render {
namespace {

// The shadow map takes the last of the eight units the mirrors cover, which leaves units 0 to 6
// for material textures.
constexpr int kShadowUnit = 7;
constexpr int kUnits = 8;
constexpr int64_t kEvictAfterFrames = 120;
// Marks a mirrored binding whose real state is not known. Zero cannot serve, because it is a real
// state: nothing bound.
constexpr GLuint kUnknown = ~0u;

// GL reads width * height * 4 bytes from the pixel pointer without knowing where the buffer ends,
// so the size must match exactly: a 2 by 3 image needs 24 bytes. Widening to size_t first keeps
// the product of large sides from overflowing int.
bool WellFormed(const Image& image) {
    return image.width > 0 && image.height > 0 &&
           image.pixels.size() == static_cast<size_t>(image.width) * image.height * 4;
}

Image Solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    Image image(1, 1);
    uint8_t* p = image.At(0, 0);
    p[0] = r, p[1] = g, p[2] = b, p[3] = a;
    return image;
}

// A white disc with a soft edge: the default look of a particle.
Image SoftDot(int size) {
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The half samples the middle of the pixel, which keeps the disc symmetric: at size
            // 32, x = 0 gives -0.96875 and x = 31 gives +0.96875.
            const float dx = (x + 0.5f) / size * 2.0f - 1.0f;
            const float dy = (y + 0.5f) / size * 2.0f - 1.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Alpha is full up to d = 0.65 and falls linearly to 0 at d = 1. At d = 0.825 it is
            // 0.175 / 0.35 = 0.5, stored as 128. In the corners d exceeds 1 and the clamp gives 0.
            const float a = std::clamp((1.0f - d) / 0.35f, 0.0f, 1.0f);
            uint8_t* p = image.At(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(a * 255.0f + 0.5f);
        }
    return image;
}

// Grading through this strip changes nothing, so "_CustomLut" without a
// texture leaves colours alone.
Image IdentityLut(int n) {
    // The strip is n tiles side by side: red runs across a tile, green down it, and blue picks the
    // tile. For n = 32 it is 1024 by 32, and the pixel at x = 2 * 32 + 31 in row 0 holds red 255,
    // green 0 and blue 2 * 255 / 31 = 16. The steps divide by n - 1, so n must be at least 2.
    Image image(n * n, n);
    for (int g = 0; g < n; ++g)
        for (int b = 0; b < n; ++b)
            for (int r = 0; r < n; ++r) {
                uint8_t* p = image.At(b * n + r, g);
                p[0] = static_cast<uint8_t>(r * 255 / (n - 1));
                p[1] = static_cast<uint8_t>(g * 255 / (n - 1));
                p[2] = static_cast<uint8_t>(b * 255 / (n - 1));
                p[3] = 255;
            }
    return image;
}

void SetMat4(GLint location, const glm::mat4& m) {
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace

GlBackend::GlBackend()
    : white_(Solid(255, 255, 255, 255)), dot_(SoftDot(32)), identityLut_(IdentityLut(32)) {
    lit_.Build("lit", glsl::kLitVertex, glsl::kLitFragment);
    shadow_.Build("shadow", glsl::kShadowVertex, glsl::kShadowFragment);
    sky_.Build("sky", glsl::kSkyVertex, glsl::kSkyFragment);
    particle_.Build("particle", glsl::kParticleVertex, glsl::kParticleFragment);
    ui_.Build("ui", glsl::kUiVertex, glsl::kUiFragment);
    // A next free unit of 7 still fits, since the material textures then end at unit 6. Beyond
    // that a material texture and the shadow map would share a unit.
    if (lit_.NextFreeUnit() > kShadowUnit) throw std::runtime_error("Too many material textures");

    // Filled by position, so the order of this list has to follow the order of the members.
    litU_ = {lit_.Location("uModel"),
             lit_.Location("uNormalMatrix"),
             lit_.Location("uViewProjection"),
             lit_.Location("uLightViewProjection"),
             lit_.Location("uLit"),
             lit_.Location("uShadows"),
             lit_.Location("uLightDirection"),
             lit_.Location("uLightColor"),
             lit_.Location("uAmbient"),
             lit_.Location("uScreenSize"),
             lit_.Location("uShadowTexel")};
    // glUniform calls act on the program in use, hence the Use first. The unit number then stays
    // stored in the program, so the draws never have to set it again.
    lit_.Use();
    glUniform1i(lit_.Location("uShadowMap"), kShadowUnit);
    shadowMvp_ = shadow_.Location("uLightModelViewProjection");
    skyInverse_ = sky_.Location("uInverseViewProjection");
    particleViewProjection_ = particle_.Location("uViewProjection");
    uiScreenSize_ = ui_.Location("uScreenSize");
    ui_.Use();
    glUniform1i(ui_.Location("uTexture"), 0);
    glUseProgram(0);

    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling returns the result of comparing a reference depth with the stored one, not the
    // depth itself. Together with GL_LINEAR this can blend neighbouring comparisons, which softens
    // shadow edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    // The framebuffer has a depth attachment and no colour, so colour writes and reads are
    // switched off for it.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The destructor does not run when a constructor throws, so what has been created so far must
    // be released here.
    if (!complete) {
        Release();
        throw std::runtime_error("Shadow map framebuffer is incomplete");
    }

    // Sampler 0 repeats and sampler 1 clamps, the order in which Bind picks them. They override
    // the filter and wrap settings of the textures, so one texture can be sampled either way.
    glGenSamplers(2, samplers_);
    for (int i = 0; i < 2; ++i) {
        const GLint wrap = i == 0 ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        // Only tiling textures are sampled repeating, and those carry their smaller levels.
        glSamplerParameteri(samplers_[i], GL_TEXTURE_MIN_FILTER,
                            i == 0 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        glSamplerParameteri(samplers_[i], GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_S, wrap);
        glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_T, wrap);
    }

    // Holds no attributes: DrawSky draws without vertex buffers, but a core profile still wants a
    // vertex array bound.
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &streamVao_);
    glGenBuffers(1, &streamVbo_);
    glGenBuffers(1, &streamIbo_);
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    // The vertex array remembers its index buffer, so DrawParticles can refill that buffer after
    // binding the array alone. The GL_ARRAY_BUFFER binding is not remembered and has to be made
    // again before each upload.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIbo_);
    // Nine floats a vertex: position at byte 0, uv at byte 12, colour at byte 20, 36 bytes in all.
    // DrawParticles writes its vertices in this same order.
    constexpr GLsizei kStride = 9 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(5 * sizeof(float)));

    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glGenBuffers(1, &uiIbo_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
    constexpr GLsizei kUiStride = sizeof(ui::UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kUiStride,
                          reinterpret_cast<const void*>(offsetof(ui::UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kUiStride,
                          reinterpret_cast<const void*>(offsetof(ui::UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kUiStride,
                          reinterpret_cast<const void*>(offsetof(ui::UiVertex, color)));
    glBindVertexArray(0);

    // These defaults apply when neither the material nor the globals set a property.
    auto color = [&](const char* name, glm::vec4 v) {
        const int id = ShaderProperty::Id(name);
        defaults_[id] = ShaderValue{id, ShaderValueType::Color, v, 0, nullptr};
    };
    // Takes the number as both float and int, because ApplyValues reads one or the other depending
    // on the type the shader declares for the uniform.
    auto number = [&](const char* name, float f, int i) {
        const int id = ShaderProperty::Id(name);
        defaults_[id] = ShaderValue{id, ShaderValueType::Float, glm::vec4(f, 0, 0, 0), i, nullptr};
    };
    color("_Color", glm::vec4(1.0f));
    color("_ShadowColor", {0.58f, 0.60f, 0.72f, 1.0f});
    color("_SelfShadowColor", {0.64f, 0.66f, 0.78f, 1.0f});
    color("_FogColor", {0.80f, 0.87f, 0.95f, 1.0f});
    number("_FogStart", 0.0f, 0);
    number("_FogLength", 1.0f, 1);
    // Matches the 32 tiles of identityLut_; the two have to change together.
    number("_LutColors", 32.0f, 32);
    bound_.assign(kUnits, kUnknown);
    boundSampler_.assign(kUnits, kUnknown);
}

GlBackend::~GlBackend() {
    Release();
}

// Can run more than once: the maps are emptied and the names set to zero, and GL ignores zero in
// the vertex array and buffer deletes. The constructor relies on this when it fails halfway, with
// the later objects not yet created.
void GlBackend::Release() {
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    meshes_.clear();
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
    textures_.clear();
    GLuint vaos[] = {emptyVao_, streamVao_, uiVao_};
    glDeleteVertexArrays(3, vaos);
    GLuint buffers[] = {streamVbo_, streamIbo_, uiVbo_, uiIbo_};
    glDeleteBuffers(4, buffers);
    if (samplers_[0]) glDeleteSamplers(2, samplers_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowMap_) glDeleteTextures(1, &shadowMap_);
    emptyVao_ = streamVao_ = uiVao_ = streamVbo_ = streamIbo_ = uiVbo_ = uiIbo_ = 0;
    samplers_[0] = samplers_[1] = shadowFbo_ = shadowMap_ = 0;
}

// Returns the uploaded mesh, or nullptr if it cannot be drawn. The verdict is kept with the mesh
// version, so an unchanged mesh is checked once and a faulty one is logged once for that version,
// not every frame. Whoever edits a mesh must change its version for the edit to show. An upload
// leaves another vertex array bound, so callers bind theirs after this call.
const GlBackend::GpuMesh* GlBackend::MeshFor(const Mesh& mesh) {
    GpuMesh& m = meshes_[mesh.Id()];
    m.lastUsed = frame_;
    if (m.checked && m.version == mesh.version) return m.valid ? &m : nullptr;
    m.checked = true;
    m.version = mesh.version;
    const size_t vertexCount = mesh.vertices.size();
    // GL would read past the vertex buffer for an index that is too large, so every index is
    // checked before the upload. With 4 vertices the indices 0 to 3 pass and a 4 rejects the whole
    // mesh.
    m.valid =
        mesh.indices.size() % 3 == 0 && std::all_of(mesh.indices.begin(), mesh.indices.end(),
                                                    [&](uint32_t i) { return i < vertexCount; });
    // An empty list passes the test above, as 0 % 3 is 0 and all_of holds for no elements. Without
    // clearing valid, the next call for this version would hand out an entry with nothing to draw.
    if (mesh.indices.empty()) {  // nothing to draw yet; not a fault
        m.valid = false;
        return nullptr;
    }
    if (!m.valid) {
        Log::Error("Mesh {} is not drawn: its indices do not make triangles of its vertices",
                   mesh.Id());
        return nullptr;
    }
    if (!m.vao) {
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ibo);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        constexpr GLsizei kStride = sizeof(Vertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride,
                              reinterpret_cast<const void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride,
                              reinterpret_cast<const void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride,
                              reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    } else {
        // Binding the array brings back its index buffer, but the vertex buffer has to be bound
        // separately.
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount * sizeof(Vertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(mesh.indices.size());
    return &m;
}

// Returns the texture for an image, uploading it if needed, or 0 for a null or malformed image so
// that the caller can choose a fallback. It does not leave the texture bound for the draw; that is
// the job of Bind.
GLuint GlBackend::TextureFor(const Image* image, bool mipmaps) {
    if (!image || !WellFormed(*image)) return 0;
    GpuTexture& t = textures_[image->Id()];
    t.lastUsed = frame_;
    // A texture with mipmaps also serves a caller who needs none, but not the other way round: the
    // first repeating use of an image uploaded without them uploads it again and builds them.
    if (t.id && t.version == image->version && (t.mipmapped || !mipmaps)) return t.id;
    if (!t.id) glGenTextures(1, &t.id);
    // The upload borrows unit 0, which may already hold a texture this draw samples: put that
    // one back afterwards so the draw sees what it bound.
    const GLuint previous = bound_[0];
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // An image of unchanged size reuses the storage it has; a new size needs new storage.
    if (t.width == image->width && t.height == image->height)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image->width, image->height, GL_RGBA,
                        GL_UNSIGNED_BYTE, image->pixels.data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, image->pixels.data());
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    t.mipmapped = mipmaps;
    // If unit 0 held another texture, that one returns and the mirror is still right. Otherwise
    // the new texture stays bound and the mirror has to record it, or Bind could later skip a
    // binding it needs.
    if (previous != kUnknown && previous != t.id)
        glBindTexture(GL_TEXTURE_2D, previous);
    else
        bound_[0] = t.id;
    t.width = image->width;
    t.height = image->height;
    t.version = image->version;
    return t.id;
}

// Puts a texture and its sampler on a unit, and leaves out GL calls for what the mirrors say is
// already there. This holds only while the mirrors tell the truth, which is why Draw resets them
// at the start of a frame.
void GlBackend::Bind(int unit, GLuint texture, Sampling sampling) {
    const GLuint sampler = samplers_[sampling == Sampling::Repeat ? 0 : 1];
    if (bound_[unit] != texture) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_2D, texture);
        bound_[unit] = texture;
    }
    if (boundSampler_[unit] != sampler) {
        glBindSampler(static_cast<GLuint>(unit), sampler);
        boundSampler_[unit] = sampler;
    }
}

// Sets each uniform slot of the program from the first source that has a value: the material's own
// values, the globals, the defaults, then zero. A material without "_Color", with no global one
// either, is thus drawn with white. The program must be in use, as the glUniform calls go to the
// current one. `own` may be null, as for a sky without a material.
void GlBackend::ApplyValues(GlProgram& program, const ShaderValues* own,
                            const ShaderValues& globals, Sampling sampling,
                            const Image& fallbackTexture) {
    static const int kLut = ShaderProperty::Id("_ColorGrade_LUT");
    for (GlProgram::Slot& slot : program.Slots()) {
        const int id = slot.property;
        if (slot.keyword) {
            // Keywords add up rather than override: a material cannot switch off one that is
            // enabled globally.
            const int on = (own && own->IsKeywordEnabled(id)) || globals.IsKeywordEnabled(id);
            // Uniforms keep their values in the program between draws, so the slot's copy tells
            // whether a call is needed. Until the slot is known the copy means nothing, and the
            // value is sent regardless.
            if (!slot.known || slot.integer != on) glUniform1i(slot.location, on);
            slot.integer = on;
            slot.known = true;
            continue;
        }
        const ShaderValue* fallback = nullptr;
        if (auto it = defaults_.find(id); it != defaults_.end()) fallback = &it->second;
        switch (slot.type) {
            case GL_FLOAT_VEC4: {
                std::optional<glm::vec4> v = own ? own->GetColor(id) : std::nullopt;
                if (!v) v = globals.GetColor(id);
                const glm::vec4 value = v.value_or(fallback ? fallback->vector : glm::vec4(0.0f));
                if (!slot.known || slot.vector != value) glUniform4fv(slot.location, 1, &value.x);
                slot.vector = value;
                break;
            }
            case GL_FLOAT: {
                std::optional<float> v = own ? own->GetFloat(id) : std::nullopt;
                if (!v) v = globals.GetFloat(id);
                const float value = v.value_or(fallback ? fallback->vector.x : 0.0f);
                if (!slot.known || slot.vector.x != value) glUniform1f(slot.location, value);
                slot.vector.x = value;
                break;
            }
            case GL_INT:
            case GL_BOOL: {
                std::optional<int> v = own ? own->GetInt(id) : std::nullopt;
                if (!v) v = globals.GetInt(id);
                const int value = v.value_or(fallback ? fallback->integer : 0);
                if (!slot.known || slot.integer != value) glUniform1i(slot.location, value);
                slot.integer = value;
                break;
            }
            case GL_SAMPLER_2D: {
                // A material's own texture tiles; a global one (a lookup table) must not.
                std::shared_ptr<const Image> image = own ? own->GetTexture(id) : nullptr;
                Sampling wrap = sampling;
                if (!image) {
                    image = globals.GetTexture(id);
                    wrap = Sampling::Clamp;
                }
                // Only the repeating sampler reads the smaller levels, so mipmaps are asked for
                // just in that case.
                GLuint texture = TextureFor(image.get(), wrap == Sampling::Repeat);
                // Reached when no image is set or the chosen one is malformed. A malformed texture
                // of the material comes here directly, without trying the global one. The lookup
                // table falls back to the identity strip, since a plain white image would not
                // leave colours alone.
                if (!texture) {
                    texture = TextureFor(id == kLut ? &identityLut_ : &fallbackTexture);
                    wrap = Sampling::Clamp;
                }
                Bind(slot.unit, texture, wrap);
                break;
            }
            default:
                break;
        }
        slot.known = true;
    }
}

// The order of the passes matters. The shadow map comes before the lit meshes that sample it, the
// sky after the opaque meshes so that it is drawn only where they left gaps, and blended items
// after both so that they have something to blend with. The transparent list is drawn in the order
// given.
void GlBackend::Draw(const RenderFrame& frame) {
    ++frame_;
    lastScreen_ = frame.screenSize;
    // Someone else (the debug overlay) may have drawn since the last frame.
    std::fill(bound_.begin(), bound_.end(), kUnknown);
    std::fill(boundSampler_.begin(), boundSampler_.end(), kUnknown);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);

    DrawShadowMap(frame);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, frame.screenSize.x, frame.screenSize.y);
    // With no camera nothing else would clear the screen, and the UI would be drawn over old
    // contents.
    if (frame.cameras.empty()) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const CameraView& view : frame.cameras) {
        // glClear obeys the depth mask, so writing must be on before the switch or the depth would
        // not be cleared.
        glDepthMask(GL_TRUE);
        switch (view.clearFlags) {
            case CameraClearFlags::SolidColor:
                glClearColor(view.backgroundColor.r, view.backgroundColor.g, view.backgroundColor.b,
                             1.0f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                break;
            case CameraClearFlags::Skybox:  // the sky fills what the opaque meshes leave
                glClear(GL_DEPTH_BUFFER_BIT);
                break;
            case CameraClearFlags::Depth:
                glClear(GL_DEPTH_BUFFER_BIT);
                break;
            case CameraClearFlags::Nothing:
                break;
        }

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);  // clockwise seen from outside, see Mesh.h
        if (!view.opaque.empty()) {
            BeginLit(view, frame);
            for (const DrawItem& item : view.opaque) DrawMesh(item, frame);
        }
        if (view.clearFlags == CameraClearFlags::Skybox) DrawSky(view, frame);

        glEnable(GL_BLEND);
        // Colour blends by source alpha, but alpha itself adds up with a factor of one, so an
        // opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 * 0.5 = 1. Using source alpha for
        // both would give 0.25 + 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        // Tells whether the lit program is in use with this view's uniforms. The sky and particles
        // switch programs, so the next mesh after them has to call BeginLit again, while a run of
        // meshes shares one call.
        bool litReady = false;
        for (const DrawItem& item : view.transparent) {
            if (item.mesh) {
                if (!litReady) BeginLit(view, frame);
                litReady = true;
                // DrawParticles and DrawSky leave culling off.
                glEnable(GL_CULL_FACE);
                if (!item.material->transparent) {
                    // A solid fading out shows only its nearest surface, as it did opaque: its
                    // depth goes first, so its inside (a cup's floor) never blends through.
                    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
                    glDepthMask(GL_TRUE);
                    DrawMesh(item, frame);
                    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                    glDepthMask(GL_FALSE);
                }
                // After a depth pass the test is GL_LEQUAL against the mesh's own depth, so its
                // nearest surface passes and what lies behind it is rejected.
                DrawMesh(item, frame);
            } else if (item.particles) {
                litReady = false;
                DrawParticles(item, view, frame);
            }
        }
        glDepthMask(GL_TRUE);
    }
    DrawUi(frame);

    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glUseProgram(0);
    glActiveTexture(GL_TEXTURE0);
    // An error that returns every frame is logged once only, so it cannot flood the log.
    if (const GLenum error = glGetError(); error != GL_NO_ERROR && !warnedGl_) {
        Log::Error("OpenGL reported error 0x{:x} while drawing a frame", error);
        warnedGl_ = true;
    }
    if (frame_ % 60 == 0) Evict();
}

// Renders the casters' depth as seen from the light, and keeps the result for later frames until
// the light asks for a redraw. It leaves its own framebuffer and viewport set, which Draw then
// replaces.
void GlBackend::DrawShadowMap(const RenderFrame& frame) {
    // DrawMesh reads this flag, so it has to be set even when the map is not redrawn.
    shadowsThisFrame_ = frame.light.enabled && frame.light.shadows;
    if (!shadowsThisFrame_ || (shadowMapDrawn_ && !frame.light.redrawShadowMap)) return;
    shadowMapDrawn_ = true;
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // With culling off both faces write depth, so open or thin meshes cast a shadow from either
    // side.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the light, more on steep slopes. Without it, lit
    // surfaces would shade themselves in patches through rounding.
    glPolygonOffset(1.5f, 3.0f);
    shadow_.Use();
    for (const DrawItem& item : frame.shadowCasters) {
        const GpuMesh* mesh = MeshFor(*item.mesh);
        if (!mesh) continue;
        SetMat4(shadowMvp_, frame.light.shadowViewProjection * item.model);
        glBindVertexArray(mesh->vao);
        glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlBackend::DrawSky(const CameraView& view, const RenderFrame& frame) {
    sky_.Use();
    SetMat4(skyInverse_, glm::inverse(view.viewProjection));
    ApplyValues(sky_, view.sky ? &view.sky->values() : nullptr, *frame.globals, Sampling::Clamp,
                white_);
    glEnable(GL_DEPTH_TEST);
    // Where no mesh was drawn the depth buffer holds its cleared 1.0. A sky fragment at exactly
    // that depth passes GL_LEQUAL and would fail GL_LESS.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao_);
    // No attributes are supplied, so the vertex shader has to work out the three corners by
    // itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

// Makes the lit program current and sets what is the same for all meshes of a view. It has to run
// before DrawMesh, and again after another program was used.
void GlBackend::BeginLit(const CameraView& view, const RenderFrame& frame) {
    lit_.Use();
    SetMat4(litU_.viewProjection, view.viewProjection);
    SetMat4(litU_.lightViewProjection, frame.light.shadowViewProjection);
    // A disabled light is black, with a direction that is still a valid unit vector, so that the
    // shader gets no zero vector.
    const glm::vec3 direction = frame.light.enabled ? frame.light.direction : glm::vec3(0, -1, 0);
    const glm::vec3 color = frame.light.enabled ? frame.light.color : glm::vec3(0.0f);
    glUniform3fv(litU_.lightDirection, 1, &direction.x);
    glUniform3fv(litU_.lightColor, 1, &color.x);
    glUniform3fv(litU_.ambient, 1, &frame.ambient.x);
    glUniform2f(litU_.screenSize, static_cast<float>(frame.screenSize.x),
                static_cast<float>(frame.screenSize.y));
    glUniform2f(litU_.shadowTexel, 1.0f / shadowSize_, 1.0f / shadowSize_);
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    // A sampler object would override the comparison mode set on the shadow map, so this unit must
    // have none. The two mirrors are updated by hand because Bind always sets one of the two
    // samplers.
    glBindSampler(kShadowUnit, 0);
    bound_[kShadowUnit] = shadowMap_;
    boundSampler_[kShadowUnit] = 0;
}

// Draws one mesh with the lit program, which BeginLit must have made current. Blending, depth and
// colour masks are left as the caller set them, which lets Draw use it for the depth pass of a
// fading solid as well.
void GlBackend::DrawMesh(const DrawItem& item, const RenderFrame& frame) {
    const GpuMesh* mesh = MeshFor(*item.mesh);
    if (!mesh) return;
    SetMat4(litU_.model, item.model);
    // The inverse transpose keeps normals at right angles to surfaces under uneven scale.
    // Stretching x by 2 turns the normal (1, 1, 0) into (0.5, 1, 0); the plain matrix would give
    // (2, 1, 0), which leans the wrong way.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
    glUniformMatrix3fv(litU_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
    glUniform1i(litU_.lit, item.material->shader == Shader::Default ? 1 : 0);
    glUniform1i(litU_.shadows, shadowsThisFrame_ && item.receiveShadows ? 1 : 0);
    ApplyValues(lit_, &item.material->values(), *frame.globals, Sampling::Repeat, white_);
    glBindVertexArray(mesh->vao);
    glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
}

// Builds a camera-facing quad for each particle on the CPU and draws them all in one call.
// Blending and the depth mask come from the transparent pass in Draw. The vectors are members, so
// clearing them keeps their memory for the next call.
void GlBackend::DrawParticles(const DrawItem& item, const CameraView& view,
                              const RenderFrame& frame) {
    const std::vector<Particle>& particles = item.particles->Particles();
    if (particles.empty()) return;
    streamVertices_.clear();
    streamIndices_.clear();
    const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // The v coordinate runs opposite to the view's up: the lower corners get 1 and the upper ones
    // 0, which matches images stored with the top row first.
    const glm::vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (const Particle& p : particles) {
        // Nine floats make a vertex, so this is the index of the quad's first corner. For the
        // second particle 36 floats are stored, giving 4 and the triangles 4, 5, 6 and 4, 6, 7.
        const uint32_t first = static_cast<uint32_t>(streamVertices_.size() / 9);
        const float h = p.size * 0.5f;
        for (int i = 0; i < 4; ++i) {
            const glm::vec3 v =
                p.position + (view.right * corners[i].x + view.up * corners[i].y) * h;
            streamVertices_.insert(
                streamVertices_.end(),
                {v.x, v.y, v.z, uvs[i].x, uvs[i].y, p.color.r, p.color.g, p.color.b, p.color.a});
        }
        streamIndices_.insert(streamIndices_.end(),
                              {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    particle_.Use();
    SetMat4(particleViewProjection_, view.viewProjection);
    ApplyValues(particle_, &item.material->values(), *frame.globals, Sampling::Clamp, dot_);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(streamVertices_.size() * sizeof(float)),
                 streamVertices_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(streamIndices_.size() * sizeof(uint32_t)),
                 streamIndices_.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(streamIndices_.size()), GL_UNSIGNED_INT,
                   nullptr);
}

// Draws the UI lists in order, on top of the finished views and without a depth test, so later
// batches cover earlier ones. Vertices for all batches of a list are uploaded once, and each batch
// draws its own range of the indices.
void GlBackend::DrawUi(const RenderFrame& frame) {
    if (frame.ui.empty()) return;
    ui_.Use();
    glUniform2f(uiScreenSize_, static_cast<float>(frame.screenSize.x),
                static_cast<float>(frame.screenSize.y));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(uiVao_);
    for (const ui::UiDrawList* list : frame.ui) {
        if (list->vertices.empty() || list->indices.empty()) continue;
        const size_t vertexCount = list->vertices.size();
        // One index past the vertices drops the whole list, as GL would otherwise read outside the
        // buffer. The message is logged once only.
        if (!std::all_of(list->indices.begin(), list->indices.end(),
                         [&](uint32_t i) { return i < vertexCount; })) {
            if (!warnedUi_) Log::Error("A UI draw list indexes past its vertices; it is not drawn");
            warnedUi_ = true;
            continue;
        }
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount * sizeof(ui::UiVertex)),
                     list->vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list->indices.size() * sizeof(uint32_t)),
                     list->indices.data(), GL_STREAM_DRAW);
        for (const ui::UiBatch& batch : list->batches) {
            // A batch must lie inside the index list: with 12 indices, first 6 and count 6 fits,
            // while first 9 and count 6 is skipped. The sum is made in size_t, so it does not wrap
            // in a narrower type.
            if (batch.indexCount == 0 ||
                static_cast<size_t>(batch.firstIndex) + batch.indexCount > list->indices.size())
                continue;
            if (batch.clipped) {
                // The clip rectangle is x, y, width and height from the top left. On a screen 960
                // high, y = 100 and h = 200 give a scissor bottom of 960 - 300 = 660.
                const int x = static_cast<int>(std::floor(batch.clipRect.x));
                const int y = static_cast<int>(std::floor(batch.clipRect.y));
                // glScissor reports an error for a negative size, so such a rectangle becomes
                // empty and hides the batch.
                const int w = std::max(0, static_cast<int>(std::ceil(batch.clipRect.z)));
                const int h = std::max(0, static_cast<int>(std::ceil(batch.clipRect.w)));
                glEnable(GL_SCISSOR_TEST);
                glScissor(x, frame.screenSize.y - (y + h), w, h);  // GL counts from the bottom
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            GLuint texture = TextureFor(batch.image);
            // A batch without a usable image samples plain white.
            if (!texture) texture = TextureFor(&white_);
            Bind(0, texture, Sampling::Clamp);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(batch.firstIndex * sizeof(uint32_t)));
        }
    }
    glDisable(GL_SCISSOR_TEST);
}

// Copies the back buffer, at the screen size of the last Draw, into an image with the top row
// first. It returns false before the first Draw, for an empty screen or on a GL error, and then
// leaves `out` untouched.
bool GlBackend::ReadPixels(Image& out) {
    const int w = lastScreen_.x, h = lastScreen_.y;
    if (w <= 0 || h <= 0) return false;
    Image image(w, h);
    std::vector<uint8_t> rows(image.pixels.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Clears errors left by earlier calls, so that the check below speaks of glReadPixels alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    if (glGetError() != GL_NO_ERROR) return false;
    const size_t stride = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y)  // GL's first row is the bottom one
        std::copy_n(rows.data() + static_cast<size_t>(h - 1 - y) * stride, stride,
                    image.pixels.data() + static_cast<size_t>(y) * stride);
    // Blending can leave any alpha in the back buffer; the picture is made opaque.
    for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    out = std::move(image);
    return true;
}

// Frees meshes and textures that no draw asked for lately. Should one be needed again, its missing
// entry makes MeshFor or TextureFor upload it afresh.
void GlBackend::Evict() {
    // Draw calls this every 60 frames, so an entry goes after 121 to 180 idle frames. One last
    // used in frame 59 goes in frame 180, where the cutoff is 60; one used in frame 60 stays until
    // frame 240.
    const int64_t cutoff = frame_ - kEvictAfterFrames;
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.lastUsed >= cutoff) {
            ++it;
            continue;
        }
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ibo);
        it = meshes_.erase(it);
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.lastUsed >= cutoff) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.id);
        it = textures_.erase(it);
    }
}

}  // namespace engine::render
