#include "sinew/playback/control/control.h"

#include <new>

#include "sinew/core/fixed_allocator.h"
#include "sinew/playback/playback_lock.h"

namespace sinew {
namespace {

using ControlRing = Ring<sinew_control, &sinew_control::Previous, &sinew_control::Next>;

constinit FixedAllocator controlPool{sizeof(sinew_control)};
constinit sinew_control allControls{.Next = &allControls, .Previous = &allControls};

bool OnlyBindingSays(const sinew_control& control, bool (*ControlBindingCallbacks::*question)(ControlBinding&)) {
    ControlBinding& first = *FirstControlBinding(control);
    if (ControlIsUnused(control) || first.ControlNext != ControlBindingsEnd(control)) return false;
    return first.Callbacks->*question && (first.Callbacks->*question)(first);
}

}  // namespace

sinew_control* NewControl(float startClock, float localDuration) {
    PlaybackLock lock;
    void* unit = AllocateFixed(controlPool);
    if (!unit) return nullptr;

    auto* control = new (unit) sinew_control{.Clock = startClock, .LocalDuration = localDuration};
    ControlBindingRing::MakeEmpty(control->BindingSentinel);
    ControlRing::InsertAfter(allControls, *control);
    return control;
}

void FreeControl(sinew_control* control) {
    if (!control) return;
    PlaybackLock lock;
    control->Active = control->FinishCheck = control->FreeOnceUnused = false;
    ControlRing::Remove(*control);
    FreeControlBindings(*control);
    DeallocateFixed(controlPool, control);
}

bool FreeControlIfFinished(sinew_control* control) {
    if (!control || !ControlHasFinished(*control)) return false;
    FreeControl(control);
    return true;
}

bool ReleaseControlIfUnused(sinew_control& control) {
    if (!control.FreeOnceUnused || !ControlIsUnused(control)) return false;
    FreeControl(&control);
    return true;
}

void FreeControlWhenUnused(sinew_control& control) {
    control.FreeOnceUnused = true;
    ReleaseControlIfUnused(control);
}

void ShiftAllControlClocks(float delta) {
    PlaybackLock lock;
    for (sinew_control& control : ControlRing::Items(allControls)) ShiftControlClocks(control, delta);
}

void SetControlWeight(sinew_control& control, float weight) {
    const bool reorder = (control.Weight == 0) != (weight == 0);
    control.Weight = weight;
    if (reorder) ReorderControlBindings(control);
}

void ActivateControl(sinew_control& control, bool active) {
    if (control.Active == active) return;
    control.Active = active;
    ReorderControlBindings(control);
}

void ReorderControlBindings(sinew_control& control) {
    for (ControlBinding& binding : BindingsOf(control))
        RelinkControlBinding(binding, ControlIsActiveAndWeighted(control));
}

sinew_control* ControlsBegin() {
    return allControls.Next;
}

sinew_control* ControlsEnd() {
    return &allControls;
}

bool ControlIsRetargeted(const sinew_control& control) {
    return OnlyBindingSays(control, &ControlBindingCallbacks::UsesRetargeter);
}

bool ControlIsMirrored(const sinew_control& control) {
    return OnlyBindingSays(control, &ControlBindingCallbacks::UsesMirror);
}

}  // namespace sinew
