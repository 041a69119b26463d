#pragma once

#include <array>

#include "engine/foundation/math/color.h"
#include "engine/foundation/math/matrix.h"
#include "platform/graphics/gpu_program.h"

namespace orvandel {

/// A handle to one uniform of a shader, valid as long as the shader. A value stays until it is set again. Setting a
/// constant that the shader does not declare does nothing.
class ShaderConstant {
public:
    explicit ShaderConstant(platform::GpuUniform* uniform = nullptr) : uniform(uniform) {}

    explicit operator bool() const { return uniform != nullptr; }

    void SetFloat(float value) { Set(std::array{value}); }
    void SetBool(bool value) { SetFloat(value ? 1.0f : 0.0f); }
    /// Suits a vec2, a vec3, or a vec4, whose w becomes 1.
    void SetVector3(const Vector3& v) { SetVector(Vector4(v, 1)); }
    void SetVector(const Vector4& v) { Set(std::array{v.x, v.y, v.z, v.w}); }
    void SetVector(const ColorF& c) { Set(std::array{c.r, c.g, c.b, c.a}); }
    void SetMatrix(const Matrix4x4& matrix) { Set({matrix.Data(), 16}); }

    /// The last value set, a matrix row by row; empty for a constant that is not declared.
    std::span<const float> GetValues() const { return uniform ? uniform->Values() : std::span<const float>(); }

private:
    void Set(std::span<const float> values) {
        if (uniform) uniform->Set(values);
    }

    platform::GpuUniform* uniform;
};

}  // namespace orvandel
