#pragma once

#include "engine/foundation/math/matrix.h"
#include "game/services/engine_names.h"

namespace tavrolo {

class MenuItem;
class MenuRenderer;

/// A small animation that a `MenuItem` owns and calls at fixed points. Its settings are public fields.
class MenuEffect {
public:
    virtual ~MenuEffect() = default;

    virtual void Reset() {}
    virtual void Update(float /*dt*/) {}
    /// Multiplies the effect's part onto the matrix, which acts about the item's alignment point.
    virtual void GetTransform(Matrix3x3& /*matrix*/) {}
    /// Before the item draws. Transforms and opacities pushed here are popped by the item.
    virtual void PreDraw(MenuRenderer& /*renderer*/) {}
    /// After the item's children have drawn.
    virtual void PostDraw(MenuRenderer& /*renderer*/) {}
    /// The event that the effect is bound to has fired.
    virtual void Trigger() {}

    MenuItem* GetOwner() const { return owner; }
    bool IsActive() const { return active; }

protected:
    bool active = false;

private:
    friend class MenuItem;

    MenuItem* owner = nullptr;
};

}  // namespace tavrolo
