#include "game/frontend/popups/save_state.h"

#include "engine/data/messages/message_server.h"
#include "engine/frame/mouse_cursor.h"
#include "engine/text/text_manager.h"
#include "game/frontend/popups/message_box_state.h"
#include "game/frontend/popups/popup_texts.h"
#include "game/menu/menu_manager.h"
#include "game/services/save/game_data.h"
#include "game/services/state/state_requests.h"
#include "platform/window/clock.h"

namespace tavrolo {
namespace {

constexpr PopupMenu::Shape kShape{.name = "SaveMessage", .hasHeadline = false, .hasCancel = true};
constexpr const char* kContinueMessage = "SaveState/Continue";
constexpr const char* kCancelMessage = "SaveState/Cancel";

constexpr int kSavingText = 14010;
constexpr int kFolderUnusableText = 27002;
constexpr int kDamagedText = 27011;
constexpr int kRepairText = 27012;
constexpr int kCannotWriteText = 27013;
constexpr int kOtherErrorText = 27028;
constexpr int kSignedOutText = 27008;

constexpr float kLeastSecondsShown = 1;
constexpr float kLongestFrame = 0.1f;

struct SaveStateFlag : Singleton<SaveStateFlag> {
    std::atomic<bool> up = false;
};

String Text(int id) {
    return TextManager::Instance().GetText(id);
}

bool IsKnown(SaveState::Mode mode) {
    return mode >= SaveState::Mode::Check && mode <= SaveState::Mode::ProfileAndShared;
}

}  // namespace

void SaveState::CreateSaveMenu() {
    BuildSaveMenu();
    SaveStateFlag::Instance().up = false;
}

void SaveState::BuildSaveMenu() {
    const ScopedLock lock(MenuManager::Instance().GetLock());
    const PopupMenu built = PopupMenu::BuildMenu(kShape);
    built.continueButton->SetEventAction(MenuEvent::Activated, kContinueMessage);
    built.cancelButton->SetEventAction(MenuEvent::Activated, kCancelMessage);
}

void SaveState::ReleaseSaveMenu() {
    MenuManager::Instance().ReleaseMenuByName(kShape.name);
    SaveStateFlag::Instance().up = false;
}

void SaveState::PushSave(Mode mode) {
    if (SaveStateFlag::Instance().up.exchange(true)) return;
    RequestPush(GameStateParameters("SaveState").SetInt("Mode", static_cast<int>(mode)));
}

bool SaveState::IsUp() {
    return SaveStateFlag::Instance().up;
}

void SaveState::Init(GameStateParameters& parameters) {
    mode = static_cast<Mode>(parameters.GetInt("Mode"));
}

// A mode that is none of the four has nothing to do, and goes at once rather than stand in the way.
void SaveState::Start(GameStateParameters&) {
    if (!IsKnown(mode) || !popup.Find(kShape.name)) return Leave();
    MessageServer::Instance().AddListener(this);
    Begin();
}

void SaveState::Exit() {
    popup.Hide();
    SaveStateFlag::Instance().up = false;
}

void SaveState::Begin() {
    phase = Phase::Starting;
    secondsShown = 0;
    if (mode == Mode::Check) return popup.Hide();

    popup.message->SetText(Text(kSavingText));
    popup.continueButton->SetVisible(false);
    popup.cancelButton->SetVisible(false);
    popup.Show();
}

void SaveState::Update(float dt) {
    MenuManager::Instance().Update(dt);
    UpdateCameras(dt);
    secondsShown += dt;

    const bool checking = mode == Mode::Check;
    switch (phase) {
    case Phase::Starting:
        // A save blocks, so it waits until the popup has been drawn once.
        if (checking && !GameData::IsUserSignedIn()) return LeaveSignedOut();
        if (checking) GameData::Instance().OpenSaveGameManager();
        phase = Phase::Working;
        break;
    case Phase::Working: checking ? Check() : Save(); break;
    case Phase::Done:
        if (checking || secondsShown >= kLeastSecondsShown) Leave();
        break;
    default: break;
    }
}

void SaveState::Check() {
    GameData& data = GameData::Instance();
    if (!data.UpdateSaveGameManager()) return;

    if (data.GetSaveStatus() == SaveStatus::Ok) {
        phase = Phase::Done;
    } else {
        ShowCheckError();
    }
}

void SaveState::Save() {
    GameData& data = GameData::Instance();
    const double before = platform::MonotonicSeconds();
    const bool saved = (mode == Mode::Shared || data.SaveProfile()) && (mode == Mode::Profile || data.SaveShared());
    secondsShown -= MaxFloat(static_cast<float>(platform::MonotonicSeconds() - before) - kLongestFrame, 0);

    if (saved) {
        phase = Phase::Done;
        return;
    }
    const bool unwritable = data.GetSaveStatus() == SaveStatus::FolderUnusable;
    data.CloseSaveGameManager();
    ShowError(Phase::Failed, Text(unwritable ? kCannotWriteText : kOtherErrorText));
}

void SaveState::LeaveSignedOut() {
    Leave();
    MessageBoxState::ShowSignOutMessage("Tavrolo/SaveState/SignOutMessage", kSignedOutText);
}

// Unlike a failed save, a failed check may ask a question, so the player gets the cursor to answer with.
void SaveState::ShowCheckError() {
    GameData& data = GameData::Instance();
    const bool unusable = data.GetSaveStatus() == SaveStatus::FolderUnusable;
    if (!unusable && data.HasDamagedFile()) {
        // The manager stays open for the repair.
        ShowError(Phase::AskingToRepair, Text(kDamagedText) + "[br]" + Text(kRepairText));
    } else {
        data.CloseSaveGameManager();
        ShowError(unusable ? Phase::AskingToRetry : Phase::Failed,
                  Text(unusable ? kFolderUnusableText : kOtherErrorText));
    }
    MouseCursor::Instance().Show(true, true);
}

void SaveState::ShowError(Phase next, const String& message) {
    phase = next;
    const bool asks = next != Phase::Failed;
    popup.message->SetText(message);
    popup.continueButton->SetText(Text(asks ? kYesText : kOkayText));
    popup.continueButton->SetVisible(true);
    const UVector2& cancelPlace = popup.cancelButton->GetPosition();
    popup.continueButton->SetPosition(
        {cancelPlace.x * (asks ? -1.0f : 0.0f), cancelPlace.y});  // Opposite it, or centred.
    popup.cancelButton->SetText(Text(kNoText));
    popup.cancelButton->SetVisible(asks);
    popup.menu->SetFocus(popup.continueButton);
    popup.Show();
}

bool SaveState::OnMessage(MessageId id, const Variant&) {
    if (IsMessage(id, kContinueMessage)) Answer(true);
    if (IsMessage(id, kCancelMessage)) Answer(false);
    return false;
}

void SaveState::Answer(bool yes) {
    GameData& data = GameData::Instance();
    switch (phase) {
    case Phase::Failed:
        if (mode == Mode::Check) return Leave();
        phase = Phase::Leaving;
        RequestSwitch(GameStateParameters("MainMenuState"));
        break;
    case Phase::AskingToRetry: yes ? Begin() : Leave(); break;
    case Phase::AskingToRepair:
        if (!yes) {
            data.CloseSaveGameManager();
            Leave();
        } else if (data.RepairDamagedFiles()) {
            phase = Phase::Done;
        } else {
            ShowCheckError();
        }
        break;
    default: break;
    }
}

void SaveState::Leave() {
    phase = Phase::Leaving;
    RequestPop();
}

}  // namespace tavrolo
