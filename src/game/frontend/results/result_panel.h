#pragma once

#include "engine/data/messages/message_listener.h"
#include "engine/foundation/non_copyable.h"
#include "game/menu/effects/menu_fade_effect.h"
#include "game/menu/items/menu_image.h"
#include "game/menu/items/menu_text.h"
#include "game/menu/menu.h"

namespace tavrolo {

/// What a result panel needs of the dance's announcer.
class ResultPanelOwner {
public:
    virtual void ClearVoiceOver() = 0;
    virtual void SetVoiceOverVisible(bool visible) = 0;

protected:
    ~ResultPanelOwner() = default;
};

enum class ResultPicture { Bad, Neutral, Good };

/// A panel that fades in at the end of a dance and offers to continue or to replay. The owner runs the `MenuManager`,
/// and polls for the choice, which counts once the panel has faded out. A panel listens for its own messages; hearing
/// one twice does no harm.
class ResultPanel : NonCopyable, public MessageListener {
public:
    ~ResultPanel() override;

    /// Hiding `byChoice` counts as choosing to continue.
    void Show(bool show, bool byChoice = false);
    /// "Menu back" continues.
    bool HandleInput();
    void Update();
    bool OnMessage(MessageId id, const Variant& data) override;

    /// A true answer also hides the menu.
    bool IsContinueChosen() { return TakeChoice(continueChosen); }
    bool IsReplayChosen() { return TakeChoice(replayChosen); }
    /// Readies the panel for the end of the replay: the choice of replaying and the pointer go.
    void Reset();

protected:
    struct Shape {
        /// "<name>Menu" is the menu, and "Menu/<name>/..." are its messages.
        const char* name;
        int headlineTextId;
        float height;
        float choiceWidth;
        /// Whether the picture and the voice-over box come before the backdrop in the menu, or after it.
        bool pictureFirst = false;
    };

    /// Adds the items that all panels have. The subclass adds its own and then calls `FinishBuilding`.
    ResultPanel(ResultPanelOwner& owner, const Shape& shape);
    /// In the container, where the subclass's order of items wants it.
    void AddPanelOrnament();
    void FinishBuilding();

    /// Fits the panel to the game mode as it comes up.
    virtual void Arrange() = 0;
    virtual void OnContinuePressed() = 0;

    /// Centred in the container, and named "<container's name>/<name>".
    template <class T>
    T* AddToContainer(const String& name, const UVector2& size) {
        T* item = menu->Add<T>(container->GetName() + "/" + name, container);
        item->Place({VPoint(0, 0), size}, Align::Center, Align::Center);
        return item;
    }
    static const char* GetPictureFile(ResultPicture kind);
    bool AcceptsChoices() const { return state == State::Shown; }
    void ChooseContinue() { Show(false, true); }

    ResultPanelOwner& owner;
    Menu* menu = nullptr;
    MenuItem* container = nullptr;
    MenuText* headline = nullptr;
    MenuItem* rowContainer = nullptr;
    MenuItem* ornament = nullptr;
    MenuText* goOn = nullptr;
    MenuText* replay = nullptr;
    /// These two stand beside the container, and do not fade with it.
    MenuImage* picture = nullptr;
    MenuItem* voiceOverBox = nullptr;

private:
    enum class State { FadingIn, FadingOut, Shown, Hidden };

    void AddBackdrops(bool pictureFirst);
    void AddPictureAndVoiceOverBox();
    MenuText* AddChoice(const char* name, int textId, const char* action, float width, Align corner);
    void FadeIn();
    bool TakeChoice(bool chosen);

    std::unique_ptr<Menu> unopenedMenu;  // Until `FinishBuilding`.
    MenuFadeEffect* fade = nullptr;
    String messagePrefix;
    State state = State::Hidden;
    bool continueChosen = false;
    bool replayChosen = false;
};

}  // namespace tavrolo
