#pragma once

#include "engine/foundation/non_copyable.h"
#include "engine/foundation/string.h"

namespace orvandel {

class EngineRunner;

/// What a program gives the `EngineRunner` to run. Every call comes on the main thread.
class OrvandelUserApplication : NonCopyable {
public:
    virtual ~OrvandelUserApplication() = default;

    /// Called once the engine is up.
    virtual void Init(EngineRunner& runner) = 0;

    /// Called before the engine goes down, and must release every texture and shader. False when something failed.
    virtual bool Exit() = 0;

    /// `dt` is in seconds, and at most a tenth.
    virtual void Update(float dt) = 0;

    /// Once for each view of the `RenderEngine`. Frames that nobody would see are updated but not rendered.
    virtual void Render() = 0;

    virtual bool WantsQuit() const = 0;

    /// The targets of "[PP]" and "[SP]", from the file system's root.
    virtual String GetProductPath() const = 0;
    virtual String GetShaderPath() const = 0;

    /// The XML that the `Settings` start from.
    virtual String GetDefaultConfig() const = 0;

    /// By default, the `Environment`'s project name.
    virtual String GetWindowTitle() const;

    /// The window has changed its size. The back buffer never does.
    virtual void OnResize() {}
};

}  // namespace orvandel
