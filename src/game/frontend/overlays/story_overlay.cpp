#include "game/frontend/overlays/story_overlay.h"

#include "engine/data/messages/message_server.h"
#include "engine/foundation/random.h"
#include "engine/frame/mouse_cursor.h"
#include "engine/render/cameras/camera.h"
#include "engine/render/device/render_state.h"
#include "engine/render/immediate_draw.h"
#include "engine/render/render_engine.h"
#include "engine/render/resources/texture_manager.h"
#include "engine/text/text_display.h"
#include "engine/text/text_manager.h"
#include "game/menu/layout/unit_converter.h"
#include "game/menu/menu_input.h"
#include "game/services/rules/game_logic.h"
#include "game/services/rules/game_settings.h"
#include "game/services/rules/localization.h"
#include "game/services/save/game_data.h"
#include "game/services/state/state_requests.h"

namespace tavrolo {
namespace {

constexpr int kNoText = -1;

struct Segment {
    int firstText;
    int variantCount;  // Texts that follow the first, of which one is picked at random; 0 for the first alone.
    const char* picture;
};

constexpr Segment kSegments[] = {
    {18990, 0, "InMenu_Welcome"}, {18993, 0, "InMenu_TubeMap"},        {18995, 0, "InMenu_Training"},
    {kNoText, 0, "dummy_story"},  {18200, 11, "InMenu_ClothesUnlock"}, {18902, 1, "InMenu_Season1"},
    {18906, 1, "InMenu_Season2"}, {18911, 2, "InMenu_Season3"},        {18921, 1, "InMenu_Season3"},
};
constexpr int kBlankSegment = 3;
constexpr int kEndingSegment = 8;

/// Women, then men, by base mesh.
constexpr const char* kEndings[2][3] = {
    {"InMenu_AnnaEnding", "InMenu_MiaEnding", "InMenu_KarenEnding"},
    {"InMenu_EddieEnding", "InMenu_AndreEnding", "InMenu_KojiEnding"},
};

const char* ChooseEnding() {
    const CustomizationOptions& look = GameData::Instance().GetCurrentCareerRecord().customization;
    const int character = look.GetMesh(Slot::Base);
    const auto& endings = kEndings[look.GetGender() != Gender::Female];
    return character >= 0 && character < std::ssize(endings) ? endings[character] : kSegments[kEndingSegment].picture;
}

}  // namespace

void StoryModeOverlay::Init(GameStateParameters& parameters) {
    segment = parameters.GetInt("storysegment");
    popsItself = parameters.GetInt("selfpop") != 0;

    const Segment& row = kSegments[segment >= 0 && segment < std::ssize(kSegments) ? segment : kBlankSegment];
    picturePath =
        String::CreateFormatted("[CP]/Story/%s.tga", segment == kEndingSegment ? ChooseEnding() : row.picture);
    variantOffset = row.variantCount != 0 ? RandomGenerator::NextInt(row.variantCount) : 0;
    textId = row.firstText;
    text = textId != kNoText ? TextManager::Instance().GetText(textId + variantOffset) : String();
}

void StoryModeOverlay::Load(GameStateParameters&) {
    picture = TextureManager::Instance().LoadTextureOrMissing(picturePath, TextureLoad::Plain);
    button = TextureManager::Instance().LoadTextureOrMissing("[CP]/Menu/Textures/enter_button.tga");
    if (textId == kNoText) return;
    textId += variantOffset;
    voice.Load(
        String::CreateFormatted("[PP]/Common/Audio/VO/%s/%d.wav", Localization::Instance().GetLanguageCode(), textId));
}

void StoryModeOverlay::Start(GameStateParameters&) {
    GameLogic::Instance().storyPopupShown = true;
    if (!voice.IsLoaded()) return;

    const float volume = GameSettings::Instance().GetSfxVolume();
    voice.SetVolumeLevels(volume, volume);
    voice.Start();
}

void StoryModeOverlay::Exit() {
    voice.Release();
    picture = nullptr;
    button = nullptr;
    GameLogic::Instance().storyPopupShown = false;
}

// An overlay that its owner pops hears the player, and says so, for as long as it stays.
void StoryModeOverlay::Update(float dt) {
    UpdateCameras(dt);
    MouseCursor::Instance().Show(false, true);
    if (!IsActionOn(GameAction::kMenuBack) && !IsActionOn(GameAction::kMenuRelease)) return;

    MouseCursor::Instance().Show(true, true);
    voice.Release();
    MessageServer::Instance().SendMessage("storymode/popup close", Variant(segment));
    if (popsItself) RequestPop();
}

void StoryModeOverlay::Render() {
    const ScopedCamera camera(GetOrthogonalCamera());
    const RenderState::ZEnable onTop(false);
    const auto [width, height] = UnitConverter::Instance().GetScreenSize();

    DrawFilledRect(0, 0, width, height, {17, 17, 54});
    DrawFilledRect(0, 260, width, 100, {90, 95, 115});
    if (picture) DrawTexturedRect((width - 600) / 2, 70, 600, 300, Color32::kWhite, picture.Get());
    if (!text.empty()) TextDisplay::Instance().DrawText(text, 800, 300, (width - 800) / 2, 385);
    if (!button) return;
    const RenderState::Blending blending;
    DrawTexturedRect(width - 220, height - 130, 136, 64, Color32::kWhite, button.Get());
}

}  // namespace tavrolo
