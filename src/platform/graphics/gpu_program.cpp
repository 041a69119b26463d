#include "platform/graphics/gpu_program.h"

#include <algorithm>
#include <utility>

#include "platform/graphics/gl_entries.h"
#include "platform/graphics/glsl_tokens.h"

namespace platform {
namespace {

// The locations are the values of VertexInput.
constexpr const char* kVertexPrologue = R"(#version 330 core
layout(location = 0) in vec4 inPosition;
layout(location = 1) in vec3 inNormal;
layout(location = 2) in vec3 inTangent;
layout(location = 3) in vec3 inBinormal;
layout(location = 4) in vec4 inColor;
layout(location = 5) in vec4 inColor1;
layout(location = 6) in vec2 inTexCoord0;
layout(location = 7) in vec2 inTexCoord1;
layout(location = 8) in vec2 inTexCoord2;
layout(location = 9) in vec2 inTexCoord3;
invariant gl_Position;
#line 1
)";

// The one place that adapts our conventions to OpenGL's: pixel centres on whole numbers, row 0 on top, depth 0 to 1.
constexpr const char* kVertexEpilogue = R"(
uniform vec2 backendHalfPixel;
void main() {
    vec4 p = Vertex();
    gl_Position = vec4(p.x + p.w * backendHalfPixel.x, -p.y + p.w * backendHalfPixel.y, 2.0 * p.z - p.w, p.w);
}
)";

constexpr const char* kPixelPrologue = "#version 330 core\n#line 1\n";

constexpr const char* kPixelEpilogue = R"(
out vec4 backendColor;
void main() {
    backendColor = Pixel();
}
)";

// The alpha test, on the eight bits that would be stored.
constexpr const char* kAlphaTestedPixelEpilogue = R"(
uniform float backendAlphaRef;
uniform int backendAlphaPasses;
out vec4 backendColor;
void main() {
    backendColor = Pixel();
    float alpha = floor(clamp(backendColor.a, 0.0, 1.0) * 255.0 + 0.5);
    int outcome = alpha < backendAlphaRef ? 1 : alpha == backendAlphaRef ? 2 : 4;
    if ((outcome & backendAlphaPasses) == 0) discard;
}
)";

constexpr std::pair<std::string_view, GpuUniform::Type> kUniformTypes[] = {
    {"bool", GpuUniform::Type::Bool}, {"int", GpuUniform::Type::Int},   {"float", GpuUniform::Type::Float},
    {"vec2", GpuUniform::Type::Vec2}, {"vec3", GpuUniform::Type::Vec3}, {"vec4", GpuUniform::Type::Vec4},
    {"mat4", GpuUniform::Type::Mat4},
};

using LogBuffer = std::array<char, 4096>;

struct Stage {
    GLenum kind;
    const char* label;
    const char* prologue;
    const char* epilogue;
};
constexpr Stage kVertexStage{GL_VERTEX_SHADER, "vertex program: ", kVertexPrologue, kVertexEpilogue};
constexpr Stage kPixelStages[] = {
    {GL_FRAGMENT_SHADER, "pixel program: ", kPixelPrologue, kPixelEpilogue},
    {GL_FRAGMENT_SHADER, "alpha-tested pixel program: ", kPixelPrologue, kAlphaTestedPixelEpilogue},
};

std::string CompileInto(GLuint program, const Stage& stage, const std::string& text) {
    const GLuint shader = glCreateShader(stage.kind);
    const char* pieces[] = {stage.prologue, text.c_str(), stage.epilogue};
    glShaderSource(shader, std::size(pieces), pieces, nullptr);
    glCompileShader(shader);

    GLint compiled = GL_FALSE;
    LogBuffer log{};
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
    glAttachShader(program, shader);
    glDeleteShader(shader);
    return compiled ? std::string() : std::string(stage.label) + log.data();
}

}  // namespace

void GpuUniform::Set(std::span<const float> newValues) {
    newValues = newValues.first(std::min(newValues.size(), values.size()));
    if (std::equal(newValues.begin(), newValues.end(), values.begin())) return;
    std::copy(newValues.begin(), newValues.end(), values.begin());
    stale.fill(true);
}

void GpuUniform::Upload(AlphaTesting variant) {
    const auto v = static_cast<size_t>(variant);
    const int at = location[v];
    if (!std::exchange(stale[v], false) || at < 0) return;
    switch (type) {
    case Type::Bool: glUniform1i(at, values[0] != 0); break;
    case Type::Int: glUniform1i(at, static_cast<GLint>(values[0])); break;
    case Type::Float: glUniform1fv(at, 1, values.data()); break;
    case Type::Vec2: glUniform2fv(at, 1, values.data()); break;
    case Type::Vec3: glUniform3fv(at, 1, values.data()); break;
    case Type::Vec4: glUniform4fv(at, 1, values.data()); break;
    case Type::Mat4: glUniformMatrix4fv(at, 1, GL_TRUE, values.data()); break;
    }
}

GpuProgram::GpuProgram(std::string vertex, std::string pixel)
    : vertexText(std::move(vertex)), pixelText(std::move(pixel)) {
    ReadDeclarations(pixelText);
    ReadDeclarations(vertexText);
}

GpuUniform* GpuProgram::FindUniform(std::string_view name) {
    for (GpuUniform& uniform : uniforms) {
        if (uniform.name == name) return &uniform;
    }
    return nullptr;
}

void GpuProgram::ReadDeclarations(std::string_view text) {
    GlslTokens tokens(text);
    for (std::string_view token = tokens.Next(); !token.empty(); token = tokens.Next()) {
        if (token != "uniform") continue;
        const std::string_view type = tokens.Next();
        do {
            Declare(type, tokens.Next());
        } while (tokens.Next() == ",");
    }
}

void GpuProgram::Declare(std::string_view type, std::string_view name) {
    if (type == "sampler2D" && std::find(samplers.begin(), samplers.end(), name) == samplers.end()) {
        samplers.emplace_back(name);
    }
    for (const auto& [typeName, uniformType] : kUniformTypes) {
        if (type == typeName && !FindUniform(name)) uniforms.emplace_back(name, uniformType);
    }
}

std::string GpuProgram::Link() {
    std::string complaint = LinkVariant(AlphaTesting::Off);
    if (complaint.empty()) complaint = LinkVariant(AlphaTesting::On);
    linked = complaint.empty();
    return complaint;
}

std::string GpuProgram::LinkVariant(AlphaTesting variant) {
    const GLuint name = programs[static_cast<size_t>(variant)].Name();
    std::string complaint = CompileInto(name, kVertexStage, vertexText);
    complaint += CompileInto(name, kPixelStages[static_cast<size_t>(variant)], pixelText);
    if (!complaint.empty()) return complaint;

    GLint status = GL_FALSE;
    glLinkProgram(name);
    glGetProgramiv(name, GL_LINK_STATUS, &status);
    if (!status) {
        LogBuffer log{};
        glGetProgramInfoLog(name, log.size(), nullptr, log.data());
        return std::string("link: ") + log.data();
    }
    Locate(variant);
    return {};
}

void GpuProgram::Locate(AlphaTesting variant) {
    const auto v = static_cast<size_t>(variant);
    const GLuint name = programs[v].Name();
    glUseProgram(name);
    for (size_t unit = 0; unit < samplers.size(); ++unit) {
        glUniform1i(glGetUniformLocation(name, samplers[unit].c_str()), static_cast<GLint>(unit));
    }
    for (GpuUniform& uniform : uniforms) uniform.location[v] = glGetUniformLocation(name, uniform.name.c_str());
    for (GpuUniform* uniform : {&epilogue.halfPixel, &epilogue.alphaRef, &epilogue.alphaPasses}) {
        uniform->location[v] = glGetUniformLocation(name, uniform->name.c_str());
    }
}

void GpuProgram::UploadUniforms(AlphaTesting variant) {
    for (GpuUniform& uniform : uniforms) uniform.Upload(variant);
    for (GpuUniform* uniform : {&epilogue.halfPixel, &epilogue.alphaRef, &epilogue.alphaPasses}) {
        uniform->Upload(variant);
    }
}

}  // namespace platform
