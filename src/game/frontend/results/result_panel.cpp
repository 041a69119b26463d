#include "game/frontend/results/result_panel.h"

#include "engine/data/messages/message_server.h"
#include "engine/frame/mouse_cursor.h"
#include "game/menu/effects/highlight_effects.h"
#include "game/menu/menu_input.h"
#include "game/menu/menu_manager.h"
#include "game/menu/standard_parts.h"
#include "game/services/rules/game_logic.h"

namespace tavrolo {
namespace {

constexpr float kFadeSeconds = 0.5f;
constexpr float kOrnamentPulsePause = 1.5f;
constexpr int kContinueText = 10008;
constexpr int kReplayText = 10023;
constexpr UVector2 kPictureSize = VPoint(400, 400);
constexpr unsigned kSelfContained = MenuItem::kNewBlock | MenuItem::kIgnoreChildren;

void HideCursor() {
    MouseCursor::Instance().Show(false, true);
}

}  // namespace

ResultPanel::ResultPanel(ResultPanelOwner& owner, const Shape& shape)
    : owner(owner),
      unopenedMenu(std::make_unique<Menu>(String(shape.name) + "Menu")),
      messagePrefix(String("Menu/") + shape.name + "/") {
    menu = unopenedMenu.get();
    container = menu->Add(menu->GetName() + "/Container");
    container->Place(VRect(0, 0, 400, shape.height), Align::Center, Align::Center);
    container->SetLayoutFlags(kSelfContained);
    fade = static_cast<MenuFadeEffect*>(container->AddEffectByName("MenuFadeEffect"));
    fade->duration = kFadeSeconds;
    fade->easeOut = 1;
    fade->startAlpha = 0;

    AddBackdrops(shape.pictureFirst);
    headline = AddToContainer<MenuText>("Headline", VPoint(400, 50));
    headline->SetTextId(shape.headlineTextId);
    rowContainer = AddToContainer<MenuItem>("ContainerScoreRow", VPoint(400, 300));
    rowContainer->SetLayoutFlags(kSelfContained);

    goOn = AddChoice("GoOn", kContinueText, "Continue", shape.choiceWidth, Align::BottomRight);
    replay = AddChoice("Replay", kReplayText, "Replay", shape.choiceWidth, Align::BottomLeft);
    goOn->previous = goOn->next = replay->GetIndex();
    replay->previous = replay->next = goOn->GetIndex();
}

void ResultPanel::AddPanelOrnament() {
    ornament = AddOrnament(*menu, container, -1, kOrnamentPulsePause);
}

ResultPanel::~ResultPanel() {
    MenuManager::Instance().ReleaseMenu(menu);
}

void ResultPanel::AddBackdrops(bool pictureFirst) {
    AddToContainer<MenuScaleImage>("Background Image Border", kPictureSize)
        ->SetTexture("[PP]/Common/Menu/Textures/textbox.tga");
    if (pictureFirst) AddPictureAndVoiceOverBox();

    auto* backdrop = AddToContainer<MenuImage>("Background Image", kPictureSize);
    backdrop->SetTexture("[PP]/Common/Menu/Textures/background.tga");
    backdrop->SetDrawMode(MenuImage::DrawMode::Gradient);
    backdrop->SetColor(ColorF::kWhite.WithAlpha(0.75f));
    if (!pictureFirst) AddPictureAndVoiceOverBox();
}

void ResultPanel::AddPictureAndVoiceOverBox() {
    // Every panel's cast knows these two by the score screen's names.
    picture = menu->Add<MenuImage>("ScoreScreenMenu/Container/Picture of D");
    picture->Place({VPoint(0, 0), kPictureSize}, Align::Center, Align::Center);
    auto* box = menu->Add<MenuScaleImage>("ScoreScreenMenu/Container/Background VoiceOver");
    box->Place({VPoint(0, 0), kPictureSize}, Align::Center, Align::Center);
    box->SetTexture("[PP]/Common/Menu/Textures/popupbox.tga");
    voiceOverBox = box;
}

MenuText* ResultPanel::AddChoice(const char* name, int textId, const char* action, float width, Align corner) {
    auto* choice = AddToContainer<MenuText>(name, VPoint(width, 50));
    choice->Place(choice->GetArea(), corner, corner);
    choice->SetTextId(textId);
    choice->SetFocusable();
    choice->SetEventAction(MenuEvent::Activated, messagePrefix + action);
    choice->AddEffect<MenuColorEffect>(MenuEvent::Focused);
    return choice;
}

void ResultPanel::FinishBuilding() {
    menu->Load();
    menu->SetVisible(false);
    MenuManager::Instance().PushMenu(std::move(unopenedMenu));
    MessageServer::Instance().AddListener(this);
}

const char* ResultPanel::GetPictureFile(ResultPicture kind) {
    constexpr const char* kFiles[] = {
        "[CP]\\Story\\InGame_BadResult.tga",
        "[CP]\\Story\\InGame_NeutralResult.tga",
        "[CP]\\Story\\InGame_GoodResult.tga",
    };
    return kFiles[static_cast<int>(kind)];
}

void ResultPanel::Show(bool show, bool byChoice) {
    if (show) {
        MouseCursor::Instance().Show(true, true);
        if (state != State::Shown) FadeIn();
        menu->SetFocus(goOn);
        return;
    }
    continueChosen |= byChoice;
    if (byChoice || state == State::Shown) fade->PlayBackward();
    if (state == State::Shown) state = State::FadingOut;
}

void ResultPanel::FadeIn() {
    state = State::FadingIn;
    fade->PlayForward();
    replay->SetVisible(!GameLogic::Instance().IsMultiplayerMode());
    Arrange();
    menu->SetVisible(true);
}

bool ResultPanel::HandleInput() {
    if (!AcceptsChoices() || !IsActionOn(GameAction::kMenuBack)) return false;
    ChooseContinue();
    HideCursor();
    return true;
}

void ResultPanel::Update() {
    const MenuFadeEffect::State motion = fade->GetState();
    if (motion != MenuFadeEffect::State::AtStart && motion != MenuFadeEffect::State::AtEnd) return;
    if (state == State::FadingIn) state = State::Shown;
    if (state == State::FadingOut) state = State::Hidden;
}

bool ResultPanel::OnMessage(MessageId id, const Variant&) {
    if (!AcceptsChoices()) return false;
    if (IsMessage(id, messagePrefix + "Continue")) {
        OnContinuePressed();
        return true;
    }

    const bool back = IsMessage(id, kMenuBackMessage);
    if (!back && !IsMessage(id, messagePrefix + "Replay")) return false;
    owner.ClearVoiceOver();
    replayChosen |= !back;
    Show(false, back);
    HideCursor();
    return true;
}

bool ResultPanel::TakeChoice(bool chosen) {
    if (!chosen || state != State::Hidden) return false;
    menu->SetVisible(false);
    return true;
}

void ResultPanel::Reset() {
    replayChosen = false;
    HideCursor();
}

}  // namespace tavrolo
