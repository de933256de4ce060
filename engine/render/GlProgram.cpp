/*
 * Turns a vertex and a fragment source into one linked program, then lists the uniforms that
 * outside values may fill. Build() compiles both stages and links them, and Reflect() then asks
 * the driver which uniforms survived. Each one kept becomes a slot, and samplers among them get
 * texture units counted up from 0. All of it needs a current GL context.
 */
#include "engine/render/GlProgram.h"

#include <cctype>
#include <stdexcept>

#include "engine/render/ShaderValues.h"

namespace engine::render {
namespace {

// Returns a shader the caller must delete; on failure it deletes the shader itself before
// throwing.
GLuint Compile(const std::string& name, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero and may be 0, so the buffer holds at least one
    // byte.
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    glDeleteShader(shader);
    throw std::runtime_error("Shader " + name + " does not compile: " + log);
}

// Capitals, digits and underscores after a leading capital: "SCREENSPACE_FOG" passes, "_CustomLut"
// and "uLit" do not.
bool IsKeywordName(const std::string& n) {
    if (n.empty() || !std::isupper(static_cast<unsigned char>(n[0]))) return false;
    for (char c : n)
        if (!(std::isupper(static_cast<unsigned char>(c)) ||
              std::isdigit(static_cast<unsigned char>(c)) || c == '_'))
            return false;
    return true;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

void GlProgram::Build(const std::string& name, const char* vertexSource,
                      const char* fragmentSource) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    try {
        fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // The vertex shader has no owner yet, so it must go before the error travels on.
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // GL keeps attached shaders alive until the program is deleted, so these calls only give up
    // our names.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
        glGetProgramInfoLog(id_, length, nullptr, log.data());
        glDeleteProgram(id_);
        // Zero keeps the destructor from deleting the program again.
        id_ = 0;
        throw std::runtime_error("Shader " + name + " does not link: " + log);
    }
    Reflect();
}

void GlProgram::Reflect() {
    GLint count = 0;
    glGetProgramiv(id_, GL_ACTIVE_UNIFORMS, &count);
    // glUniform1i writes to the program in use, so it must be bound before the loop.
    glUseProgram(id_);
    for (GLint i = 0; i < count; ++i) {
        char buffer[128];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(id_, static_cast<GLuint>(i), sizeof buffer, &length, &size, &type,
                           buffer);
        const std::string uniform(buffer, static_cast<size_t>(length));
        const GLint location = glGetUniformLocation(id_, buffer);
        const bool sampler = type == GL_SAMPLER_2D || type == GL_SAMPLER_2D_SHADOW;
        const bool keyword = (type == GL_BOOL || type == GL_INT) && IsKeywordName(uniform);
        if (uniform[0] != '_' && !keyword) continue;  // the backend's own
        Slot slot;
        slot.property = ShaderProperty::Id(uniform);
        slot.location = location;
        slot.type = type;
        slot.keyword = keyword;
        if (sampler) {
            // Backend samplers such as "uShadowMap" were skipped above, so they take no unit here
            // and can start at NextFreeUnit().
            slot.unit = nextUnit_++;
            glUniform1i(location, slot.unit);
        }
        slots_.push_back(slot);
    }
    glUseProgram(0);
}

}  // namespace engine::render
