#pragma once
// One linked GLSL program and the named values it reads. Uniforms named
// like properties ("_Color", "_FogStart", samplers such as "_MainTex") are
// filled from a material's values, then the globals, then a default; an
// int or bool uniform named in capitals ("SCREENSPACE_FOG") is a keyword.
// Other uniforms ("uModel") belong to the backend.
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace engine::render {

class GlProgram {
  public:
    struct Slot {
        int property = -1;
        GLint location = -1;
        GLenum type = 0;
        int unit = -1;  // texture unit of a sampler
        bool keyword = false;
        // What was set last, so unchanged values cost no GL call.
        bool known = false;
        glm::vec4 vector{0.0f};
        int integer = 0;
    };

    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; throws std::runtime_error with the driver's log on failure.
    void Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
    GLuint Id() const { return id_; }
    void Use() const { glUseProgram(id_); }
    // -1 when the program does not use it.
    GLint Location(const char* uniform) const { return glGetUniformLocation(id_, uniform); }
    std::vector<Slot>& Slots() { return slots_; }
    // Texture units from here on are free for the backend's own samplers.
    int NextFreeUnit() const { return nextUnit_; }

  private:
    void Reflect();
    GLuint id_ = 0;
    std::vector<Slot> slots_;
    int nextUnit_ = 0;
};

}  // namespace engine::render
