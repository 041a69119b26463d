#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/foundation/math/rect.h"
#include "engine/foundation/non_copyable.h"
#include "platform/graphics/pipeline_state.h"

namespace orvandel {

using platform::Blend;
using platform::Compare;
using platform::Cull;
using platform::PipelineState;
using platform::PrimitiveType;

/// The state that the next draw will use. Change it through `RenderState`, so that it is put back. Main thread only.
PipelineState& CurrentRenderState();

/// Gives one field of the state a value until the end of the scope.
template <auto Field>
class ScopedRenderState : NonCopyable {
public:
    using Value = std::remove_cvref_t<decltype(PipelineState{}.*Field)>;

    [[nodiscard]] explicit ScopedRenderState(Value value) : saved(std::exchange(CurrentRenderState().*Field, value)) {}
    ~ScopedRenderState() { CurrentRenderState().*Field = saved; }

private:
    Value saved;
};

/// The scoped setters: `const RenderState::CullMode bothSides(Cull::None);`. `PipelineState` has the defaults.
struct RenderState {
    using CullMode = ScopedRenderState<&PipelineState::cull>;
    using ZEnable = ScopedRenderState<&PipelineState::depthTest>;
    using ZWriteEnable = ScopedRenderState<&PipelineState::depthWrite>;
    using ZFunc = ScopedRenderState<&PipelineState::depthFunc>;
    using AlphaTestEnable = ScopedRenderState<&PipelineState::alphaTest>;
    using AlphaFunc = ScopedRenderState<&PipelineState::alphaFunc>;
    using AlphaRef = ScopedRenderState<&PipelineState::alphaRef>;
    using AlphaBlendEnable = ScopedRenderState<&PipelineState::blend>;
    using SrcBlend = ScopedRenderState<&PipelineState::srcBlend>;
    using DestBlend = ScopedRenderState<&PipelineState::destBlend>;
    using ScissorTestEnable = ScopedRenderState<&PipelineState::scissorTest>;

    /// Switches blending on, with both factors.
    class Blending {
    public:
        [[nodiscard]] explicit Blending(Blend src = Blend::SrcAlpha, Blend dest = Blend::InvSrcAlpha)
            : source(src), destination(dest) {}

    private:
        AlphaBlendEnable enable{true};
        SrcBlend source;
        DestBlend destination;
    };

    /// Switches the alpha test on, with its function and reference.
    class AlphaTest {
    public:
        [[nodiscard]] AlphaTest(Compare compare, uint8_t alpha) : function(compare), reference(alpha) {}

    private:
        AlphaTestEnable enable{true};
        AlphaFunc function;
        AlphaRef reference;
    };

    /// Switches the scissor test on, with its rectangle.
    class ScissorRect {
    public:
        [[nodiscard]] explicit ScissorRect(const IntRect& area) : rect({area.x, area.y, area.width, area.height}) {}

    private:
        ScissorTestEnable enable{true};
        ScopedRenderState<&PipelineState::scissor> rect;
    };
};

/// State changes that outlast a scope, such as those from a shader's `Begin`. Only `Restore` undoes them.
class RenderStateGroup {
public:
    void PushCullMode(Cull value) { Push<&PipelineState::cull>(value); }
    void PushZEnable(bool value) { Push<&PipelineState::depthTest>(value); }
    void PushZWriteEnable(bool value) { Push<&PipelineState::depthWrite>(value); }
    void PushZFunc(Compare value) { Push<&PipelineState::depthFunc>(value); }
    void PushAlphaBlendEnable(bool value) { Push<&PipelineState::blend>(value); }
    void PushSrcBlend(Blend value) { Push<&PipelineState::srcBlend>(value); }
    void PushDestBlend(Blend value) { Push<&PipelineState::destBlend>(value); }

    /// Undoes every push, the last first.
    void Restore() {
        for (; !changes.empty(); changes.pop_back()) changes.back().undo(changes.back().before);
    }

private:
    struct Change {
        PipelineState before;
        void (*undo)(const PipelineState& before);
    };

    template <auto Field, class Value>
    void Push(Value value) {
        changes.push_back(
            {CurrentRenderState(), [](const PipelineState& before) { CurrentRenderState().*Field = before.*Field; }});
        CurrentRenderState().*Field = value;
    }

    std::vector<Change> changes;
};

}  // namespace orvandel
