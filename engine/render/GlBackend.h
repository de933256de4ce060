#pragma once
// Draws frames with OpenGL 3.3 core into the context current on this thread
// (the window makes one): a shadow map for the light when its casters or the
// light moved, then per camera the clear colour, opaque meshes near to far,
// the sky behind them, blended meshes and particles, and last
// the UI draw lists. Meshes and images are uploaded once per (id, version)
// and dropped after a while unused. Make and destroy it with the context current.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/GlProgram.h"
#include "engine/render/Image.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/ShaderValues.h"

namespace engine::render {

class Mesh;

class GlBackend final : public RenderBackend {
public:
    // Throws std::runtime_error when the shaders do not build.
    GlBackend();
    ~GlBackend() override;
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    void Draw(const RenderFrame& frame) override;
    // Reads the back buffer of the default framebuffer (call before swapping).
    bool ReadPixels(Image& out) override;
    bool IsHeadless() const override { return false; }

    size_t CachedMeshes() const { return meshes_.size(); }
    size_t CachedTextures() const { return textures_.size(); }

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        uint64_t version = 0;
        int64_t lastUsed = 0;
        bool checked = false;
        bool valid = false;  // indices all in range
    };
    struct GpuTexture {
        GLuint id = 0;
        uint64_t version = 0;
        int width = 0, height = 0;
        int64_t lastUsed = 0;
        bool mipmapped = false;  // its smaller levels match this version
    };
    enum class Sampling { Repeat, Clamp };

    const GpuMesh* MeshFor(const Mesh& mesh);
    // `mipmaps` for a texture that tiles across a surface: seen far off or
    // edge-on, its smaller levels keep it from shimmering.
    GLuint TextureFor(const Image* image, bool mipmaps = false);
    void Bind(int unit, GLuint texture, Sampling sampling);
    // Samplers with no value get `fallbackTexture` (the lookup table gets an identity one).
    void ApplyValues(GlProgram& program, const ShaderValues* own, const ShaderValues& globals,
                     Sampling sampling, const Image& fallbackTexture);
    void DrawShadowMap(const RenderFrame& frame);
    void DrawSky(const CameraView& view, const RenderFrame& frame);
    void BeginLit(const CameraView& view, const RenderFrame& frame);
    void DrawMesh(const DrawItem& item, const RenderFrame& frame);
    void DrawParticles(const DrawItem& item, const CameraView& view, const RenderFrame& frame);
    void DrawUi(const RenderFrame& frame);
    void Evict();
    void Release();

    GlProgram lit_, shadow_, sky_, particle_, ui_;
    struct LitUniforms {
        GLint model, normalMatrix, viewProjection, lightViewProjection, lit, shadows,
            lightDirection, lightColor, ambient, screenSize, shadowTexel;
    } litU_{};
    GLint shadowMvp_ = -1, skyInverse_ = -1, particleViewProjection_ = -1, uiScreenSize_ = -1;

    GLuint shadowFbo_ = 0, shadowMap_ = 0;
    int shadowSize_ = 1024;
    GLuint samplers_[2] = {0, 0};
    GLuint emptyVao_ = 0;
    GLuint streamVao_ = 0, streamVbo_ = 0, streamIbo_ = 0;  // particles
    GLuint uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
    Image white_, dot_, identityLut_;
    std::unordered_map<int, ShaderValue> defaults_;
    std::unordered_map<uint64_t, GpuMesh> meshes_;
    std::unordered_map<uint64_t, GpuTexture> textures_;
    std::vector<float> streamVertices_;
    std::vector<uint32_t> streamIndices_;
    std::vector<GLuint> bound_, boundSampler_;
    glm::ivec2 lastScreen_{0};
    bool warnedUi_ = false;
    bool warnedGl_ = false;  // said once: a driver error repeats every frame
    int64_t frame_ = 0;
    bool shadowsThisFrame_ = false;
    bool shadowMapDrawn_ = false;  // once, so the render system may ask to keep it
};

}  // namespace engine::render
