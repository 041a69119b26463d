#pragma once

#include "engine/data/messages/message_listener.h"
#include "engine/foundation/non_copyable.h"
#include "game/frontend/host/screen_id.h"
#include "game/services/engine_names.h"

namespace tavrolo {

class FrontEndHost;

/// One page of the front end. The `FrontEndHost` owns it and calls `Create`, any number of `Enter` and `Leave` pairs,
/// and `Destroy`. A screen never switches by itself: it asks the host for another.
class FrontEndScreen : NonCopyable {
public:
    explicit FrontEndScreen(FrontEndHost& host) : host(host) {}
    virtual ~FrontEndScreen() = default;

    /// The only call made on the loader thread. The host holds the menu manager's lock meanwhile.
    virtual void Create() {}
    virtual void Destroy() {}

    /// Asked of the first screen only. False spares it the wait for the backdrop.
    virtual bool SlidesIn() const { return true; }
    virtual void Enter(ScreenId /*previous*/) {}
    /// Follows `Enter`, once the screen is the current one.
    virtual void OnEntered() {}
    /// Comes again if another screen is requested during the change.
    virtual void Leave(ScreenId /*next*/) {}

    // Only the current screen gets these three, and not during a change.

    /// True keeps the frame's input from the menus.
    virtual bool HandleInput(float /*dt*/) { return false; }
    virtual void Update(float /*dt*/) {}
    virtual bool OnMessage(MessageId /*id*/, const Variant& /*data*/) { return false; }

    /// Over the backdrop and under the menus, until the next screen has entered.
    virtual void Render() {}
    virtual bool DrawsBackground() const { return true; }
    /// True leaves the picture out of the backdrop.
    virtual bool PlainBackdrop() const { return false; }

protected:
    FrontEndHost& host;
};

}  // namespace tavrolo
