#include "game/frontend/career/save_slot_selection_screen.h"

#include "engine/data/messages/message_server.h"
#include "engine/input/input_devices.h"
#include "game/frontend/popups/save_state.h"
#include "game/frontend/screens/screen_texts.h"
#include "game/menu/standard_parts.h"
#include "game/services/rules/game_logic.h"
#include "game/services/rules/game_settings.h"
#include "game/services/save/game_data.h"

namespace tavrolo {
namespace {

constexpr const char* kSlotChosen = "tavrolo/menu/slot/";
constexpr const char* kUse = "tavrolo/menu/saveSlot/useSlot";
constexpr const char* kDelete = "tavrolo/menu/saveSlot/deleteSlot";
constexpr const char* kDeleteQuestion = "tavrolo/menu/slotSelection/saveSlot";

constexpr int kUseText = 10008;
constexpr int kDeleteText = 10038;
constexpr int kReallyDeleteText = 10039;
constexpr int kYesText = 10040;
constexpr int kNoText = 10041;
constexpr int kEmptySlotText = 10066;

}  // namespace

void SaveSlotSelectionScreen::Build() {
    RingScreen::Build();
    // One for each slot from the start; every visit writes them anew.
    for (int slot = 0; slot < kCareerSlotCount; ++slot) ringMenu->AddEntry(RingMenu::kNone, String());
    slotPopup = AddPopup("UseSaveSlotMenu");
    AddShade(*slotPopup);
    MenuItem* container = slotPopup->Add("Container");
    slotPopup->Add<MenuScaleImage>("Container/BgImage", container);
    AddTextChoice(*slotPopup, "Container/UseSlot", container, kUse)->SetTextId(kUseText);
    AddTextChoice(*slotPopup, "Container/DeleteSlot", container, kDelete)->SetTextId(kDeleteText);
    // Over the screen's own, which would otherwise show in part beside it, under the shade.
    popupBack = AddCornerBackButton(*slotPopup);
    popupContinue = AddContinueButton(*slotPopup, VPoint(750, 475));
}

void SaveSlotSelectionScreen::Create() {
    RingScreen::Create();
    for (MenuButton* button : {popupBack, popupContinue}) button->SetFlags(MenuItem::kEnabled, false);
    SetStandardButtonImages(*popupBack, StandardButton::Back);
    SetStandardButtonImages(*popupContinue, StandardButton::Continue);
    // Placed as the corner button is.
    popupContinue->Place({popupBack->GetPosition() + VPoint(200, 0), popupBack->GetSize()}, Align::Center,
                         Align::Center);
    popupContinue->SetVisible(false);
}

void SaveSlotSelectionScreen::FillRing() {
    for (int slot = 0; slot < kCareerSlotCount; ++slot) {
        const CareerRecord& career = GameData::Instance().GetCareerRecord(slot);
        ringMenu->AddEntry(career.inUse ? career.customization.GetName() : GetMenuText(kEmptySlotText),
                           kSlotChosen + std::to_string(slot));
    }
}

bool SaveSlotSelectionScreen::OnMessage(MessageId id, const Variant& data) {
    if (const std::optional<int> slot = GetMessageNumber(id, kSlotChosen)) {
        ChooseSlot(*slot);
    } else if (IsMessage(id, "storymode/popup close")) {
        host.SetMusicVolume(0.75f * GameSettings::Instance().GetMusicVolume());
        host.RequestScreen(ScreenId::SelectCharacter);
    } else if (IsMessage(id, kUse)) {
        UseSlot();
        return false;
    } else if (IsMessage(id, kDelete)) {
        AskToConfirm(kDeleteQuestion, kReallyDeleteText, kNoText, kYesText);
        return false;
    } else if (IsMessage(id, String(kDeleteQuestion) + "/continue")) {
        DeleteSlot();
        return TakeBackMessage();
    } else if (IsMessage(id, "tavrolo/menu/saveSlot/SaveMessage/continue")) {
        host.RequestMainMenu();
        return false;
    } else if (!IsMessage(id, String(kDeleteQuestion) + "/cancel")) {
        return RingScreen::OnMessage(id, data);
    }
    return true;
}

void SaveSlotSelectionScreen::ChooseSlot(int slot) {
    constexpr int kOpeningStory = 0;

    GameLogic::Instance().careerSlot = slot;
    CareerRecord& career = GameData::Instance().GetCurrentCareerRecord();
    if (career.inUse) {
        slotPopup->SetVisible(true);
        // The popup's choices take no arrow keys, so without the focus a player without a pointer could not go on.
        return slotPopup->SetFocusByName("Container/UseSlot");
    }
    career.Reset();
    career.customization.SetName(GetMenuText(kFirstPlayerNameText));
    career.ShowStorySegment(kOpeningStory, true);
    host.SetMusicVolume(0.35f * GameSettings::Instance().GetMusicVolume());
}

void SaveSlotSelectionScreen::UseSlot() {
    if (GamepadInputPc::Instance().IsConnected(0)) return host.RequestScreen(ScreenId::ControlsSelect);
    GameLogic::Instance().customizationSlot = 0;
    GameLogic::Instance().SetDeviceType(DeviceType::Keyboard, 0);
    host.RequestScreen(ScreenId::StageMap);
}

void SaveSlotSelectionScreen::DeleteSlot() {
    GameData::Instance().GetCurrentCareerRecord().Reset();
    SaveState::PushSave(SaveState::Mode::Profile);
    ringMenu->ClearEntries();
    FillRing();
}

}  // namespace tavrolo
