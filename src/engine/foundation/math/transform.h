#pragma once

#include "engine/foundation/math/quaternion.h"

namespace orvandel {

/// A placement: scale, then rotation, then translation. The matrix is cached, so even reading one `Transform` from
/// two threads needs a lock.
class Transform {
public:
    Transform() = default;
    explicit Transform(const Vector3& translation, const Quaternion& rotation = {}, const Vector3& scale = {1, 1, 1})
        : translation(translation), rotation(rotation), scale(scale), dirty(true) {}

    void Reset() { *this = {}; }

    const Vector3& GetTranslation() const { return translation; }
    const Quaternion& GetRotation() const { return rotation; }
    const Vector3& GetScale() const { return scale; }

    void SetTranslation(const Vector3& value) { Change(translation, value); }
    void SetRotation(const Quaternion& value) { Change(rotation, value); }
    void SetScale(const Vector3& value) { Change(scale, value); }

    const Matrix4x4& GetMatrix() const {
        if (dirty) RebuildMatrix();
        return matrix;
    }

    Vector3 ApplyToPoint(const Vector3& point) const { return GetMatrix().TransformPoint(point); }

private:
    template <class Part>
    void Change(Part& part, const Part& value) {
        part = value;
        dirty = true;
    }

    void RebuildMatrix() const;

    Vector3 translation;
    Quaternion rotation;
    Vector3 scale{1, 1, 1};
    mutable Matrix4x4 matrix;
    mutable bool dirty = false;
};

}  // namespace orvandel
