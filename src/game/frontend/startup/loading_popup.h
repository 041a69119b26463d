#pragma once

#include <memory>
#include <vector>

#include "engine/input/input_controller.h"
#include "engine/render/cameras/camera.h"
#include "engine/render/resources/texture.h"
#include "engine/text/rich_text.h"
#include "game/menu/items/scalable_element.h"

namespace tavrolo {

/// The visible part of the loading screen: a fade to black, a picture with a message, a tip and a beating speaker,
/// and a fade back. Input is switched off while it fades to black.
class LoadingPopup : NonCopyable {
public:
    /// In order. Those that are not a fade or the picture last one frame.
    enum class Phase { Idle, Covering, Covered, Picture, Finished, Revealing, Revealed, HandBack };

    /// Holds its pictures, its camera and its box from `Setup` until `Release`. An empty file name gives no picture.
    void Setup(const char* backgroundFile, const char* iconFile);
    void Release();

    void SetBackground(Ref<Texture> picture) { background = std::move(picture); }
    /// `area` is a centre and a size in the 1024 by 576 frame. A centred message stands alone; one that is not keeps
    /// to the bottom right of its area, above the tip.
    void SetMessage(const String& text, const FloatRect& area, bool centred);
    void SetTip(const String& text);

    /// Starts the fade to black from wherever the popup is: a fade that has run its course goes black at once.
    void Show();
    /// Until the popup has faded away again.
    void HideTip() { showTip = false; }

    /// Ends the picture, a frame later.
    void RequestFinish() { finishRequested = true; }

    Phase GetPhase() const { return phase; }
    /// How black the screen is drawn, from 0 (not at all) to 255.
    uint8_t GetAlpha() const { return alpha; }
    const OrthogonalCamera& GetCamera() const { return *camera; }

    /// Switches input off again if the screen is being covered.
    void KeepInputOff() const;
    void Update(float dt);
    void Render();

private:
    /// A text and where it stands, in the 1024 by 576 frame.
    struct Caption {
        RichTextHandle text;
        FloatRect area;

        void Set(const String& markup, const FloatRect& newArea);
        void Draw() const;
    };

    void Cover(float dt);
    void ShowPicture(float dt);
    void Reveal(float dt);
    void DrawPicture();
    void DrawBlack() const;

    static constexpr float kFadeInSeconds = 0.25f;
    static constexpr float kFadeOutSeconds = 0.25f;

    Phase phase = Phase::Idle;
    float fadeInTimer = 0;
    float fadeOutTimer = 0;
    uint8_t alpha = 0;
    float pulseTime = 0;
    bool finishRequested = false;
    bool finishing = false;
    bool showTip = true;
    /// From the first step of a fade to black until the popup is idle again: a fade that starts again meanwhile
    /// leaves input and the cursor as they are.
    bool inputSaved = false;
    /// From then until the screen is black: what the fade has switched off and will put back.
    bool inputOff = false;
    std::vector<InputMapperState> savedInput;

    std::unique_ptr<OrthogonalCamera> camera;  // From `Setup` on.
    Ref<Texture> background;
    Ref<Texture> icon;
    std::unique_ptr<ScalableElement> tipBox;
    Caption message, tip;
};

}  // namespace tavrolo
