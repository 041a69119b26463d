#include "game/frontend/dressing/customization_screen.h"

#include <utility>

#include "engine/data/messages/message_server.h"
#include "engine/render/cameras/camera.h"
#include "game/frontend/ingame/name_entry_menu.h"
#include "game/frontend/popups/save_state.h"
#include "game/frontend/screens/current_player.h"
#include "game/menu/menu_input.h"
#include "game/menu/standard_parts.h"
#include "game/services/rules/game_logic.h"
#include "game/services/save/game_data.h"
#include "game/stage/characters/character_manager.h"
#include "game/stage/characters/customization_manager.h"
#include "game/stage/models/sinew_resource_manager.h"

namespace tavrolo {
namespace {

using Framing = DressingCamera::Framing;

constexpr const char* kCategoryChosen = "tavrolo/customize/selectedCategory/";
constexpr const char* kColorChosen = "tavrolo/customize/selectedColor/color";
constexpr const char* kColorPlus = "tavrolo/customize/colorPlus";
constexpr const char* kColorMinus = "tavrolo/customize/colorMinus";
constexpr const char* kEnterName = "CustomizationScreen/EnterPlayerName";
constexpr const char* kNameSelected = "CustomizationScreen/EnterPlayerName/Selected";

struct Category {
    Slot slot;
    const char* changedMessage;
    int textId;
    int garmentCount;
    Framing framing;
    const char* icon;
};
constexpr Category kCategories[] = {
    {Slot::Hair, "tavrolo/customize/hairChanged", 12500, 8, Framing::Head, "[CP]/Menu/Textures/icons/head.tga"},
    {Slot::Glasses, "tavrolo/customize/glassesChanged", 12501, 4, Framing::Head,
     "[CP]/Menu/Textures/icons/glasses.tga"},
    {Slot::UpperBody, "tavrolo/customize/upperBodyChanged", 12502, 8, Framing::Body,
     "[CP]/Menu/Textures/icons/top.tga"},
    {Slot::LowerBody, "tavrolo/customize/lowerBodyChanged", 12503, 8, Framing::Body,
     "[CP]/Menu/Textures/icons/pants.tga"},
    {Slot::Shoes, "tavrolo/customize/shoesChanged", 12504, 8, Framing::Shoes, "[CP]/Menu/Textures/icons/shoes.tga"},
};

int IndexOf(Slot slot) {
    return static_cast<int>(slot);
}

}  // namespace

void CustomizationScreen::Create() {
    MenuScreen::Create();
    for (const Category& each : kCategories) slotIcons[IndexOf(each.slot)] = LoadMenuTexture(each.icon);
    PreloadMenuLoops();
}

void CustomizationScreen::PreloadMenuLoops() {
    CustomizationOptions look;
    for (const Gender gender : kGenders) {
        look.SetGender(gender);
        for (int base = 0; base < look.GetMeshCount(Slot::Base); ++base) {
            look.SetMesh(Slot::Base, base);
            const String folder = look.GetAnimationFolder();
            if (folder.empty()) continue;
            if (Ref<SinewFile> file = SinewResourceManager::Instance().LoadFile(folder + "menuloop.snw")) {
                menuLoops.push_back(std::move(file));
            }
        }
    }
}

void CustomizationScreen::Destroy() {
    slotIcons = {};
    menuLoops.clear();
    MenuScreen::Destroy();
}

void CustomizationScreen::Build() {
    for (const char* name : {"Background_Left", "Background_Right", "Background_Middle"}) {
        menu->Add<MenuScaleImage>(name);
    }
    MenuItem* container = menu->Add("Container");
    AddSelectors(container);
    AddSwatches(container);

    nameButton = menu->Add<MenuScaleButton>("enterPlayerName");
    nameButton->SetEventAction(MenuEvent::Pressed, kNameSelected);
    nameButton->SetEventAction(MenuEvent::Activated, kEnterName);
    multiplayerInfo = menu->Add<MenuText>("MultiplayerInfo");
    categoryIcon = menu->Add<MenuImage>("currentCategoryIcon");
    categoryName = menu->Add<MenuText>("currentCategory");
    menu->Add<MenuScaleImage>("currentCategoryLine")->SetTexture("[CP]/Menu/Textures/slider.tga");
    categoryCount = menu->Add<MenuText>("currentCategoryUnlocked");
    loadingItem = menu->Add<MenuImage>("loadingItem");
    cornerButtons = {AddBackButton(*menu, VPoint(180, 475), nullptr, false),
                     AddContinueButton(*menu, VPoint(750, 475))};
    playerIcon = menu->Add<MenuControllerIcon>("PlayerIcon");
    playerIcon->SetCycling(false);
}

void CustomizationScreen::AddSelectors(MenuItem* container) {
    MenuItem* column = menu->Add("Container/Selection", container);
    for (const Category& each : kCategories) {
        auto* selector = menu->Add<MenuSwitchImageItem>(
            String::CreateFormatted("Container/Selection/%sSelection", GetSlotName(each.slot)), column);
        selector->SetFocusable();
        selector->SetEventAction(MenuEvent::Pressed, kCategoryChosen + std::to_string(IndexOf(each.slot)));
        selector->SetEventAction(MenuEvent::ValueChanged, each.changedMessage);
        selectors[IndexOf(each.slot)] = selector;
    }
}

void CustomizationScreen::AddSwatches(MenuItem* container) {
    MenuItem* row = menu->Add("Container/Color", container);
    menu->Add<MenuButton>("Container/Color/Plus", row)->SetEventAction(MenuEvent::Activated, kColorPlus);
    menu->Add<MenuButton>("Container/Color/Minus", row)->SetEventAction(MenuEvent::Activated, kColorMinus);
    for (int color = 0; color < std::ssize(swatches); ++color) {
        const String name = "Container/Color" + std::to_string(color);
        MenuItem* button = menu->Add<MenuButton>(name, row);
        button->SetEventAction(MenuEvent::Activated, kColorChosen + std::to_string(color));
        swatches[color] = {button, menu->Add<MenuImage>(name + "_Circle", button),
                           menu->Add<MenuImage>(name + "_Disabled", button)};
    }
    swatchMarker = menu->Add<MenuImage>("Container/Color_Selected", row);
}

void CustomizationScreen::Enter(ScreenId previous) {
    const GameLogic& logic = GameLogic::Instance();
    MenuScreen::Enter(previous);
    const int controller = logic.GetPlayerController(logic.customizationSlot);
    if (logic.IsMultiplayerMode()) SelectController(controller);
    playerIcon->SetIndex(controller);
    playerIcon->SetVisible(logic.IsMultiplayerMode());

    const bool career = logic.IsCareerMode();
    options = GetCurrentPlayersLook();
    if (options.GetName().empty()) options.SetName(GetDefaultPlayerName());
    careerNameSet = career && GameData::Instance().GetCurrentCareerRecord().customizationPending;
    nameEditable = !career || careerNameSet;
    returnToCharacterSelect = careerNameSet;
    leaving = leaveForward = false;

    auto character = std::make_unique<Character>();
    character->ApplyCustomization(options, true);
    character->LoadMenuAnimation();
    dancer = CharacterManager::Instance().AddCharacter(std::move(character), true);
    FillSelectors();

    cameraPath.SetCharacter(options.GetGender(), logic.GetChosenCharacter(logic.customizationSlot));
    cameraPath.Enter();
    PlaceCamera(0);
    dancer->GetModel()->transform = Transform({0, 0, -3.5f});
    dancer->PlayAnimation(CharacterAnimation::MenuLoop);

    multiplayerInfo->SetVisible(false);
    menu->SetFocus(selectors[IndexOf(Slot::UpperBody)]);
    SelectCategory(Slot::UpperBody);
    nameButton->SetVisible(nameEditable);
    nameButton->SetFocusable(nameEditable);
    nameButton->SetText(options.GetName());
    loadingItem->SetVisible(CustomizationManager::Instance().IsLoadPending());
    SetNameEntryOpen(careerNameSet);
}

void CustomizationScreen::Leave(ScreenId next) {
    dancer = nullptr;
    CharacterManager::Instance().RemoveCharacters();
    CloseNameEntryMenu();
    menu->ClearFocus();
    MenuScreen::Leave(next);
    if (GameLogic::Instance().IsMultiplayerMode()) SelectController(GameLogic::Instance().GetUser());
}

void CustomizationScreen::FillSelectors() {
    for (const Category& each : kCategories) {
        MenuSwitchImageItem& selector = *selectors[IndexOf(each.slot)];
        selector.ClearOptions();
        for (int mesh = 0; mesh < options.GetMeshCount(each.slot); ++mesh) {
            if (!options.GetMeshFlag(each.slot, mesh)) continue;
            if (mesh == options.GetMesh(each.slot)) selector.SetOptionIndex(selector.GetOptionCount());
            selector.AddOption(String::CreateFormatted("[CP]/Menu/Textures/garments/%s_%s_%d.tga",
                                                       GetGenderName(options.GetGender()), GetSlotName(each.slot),
                                                       mesh));
        }
        selector.SetLocked(selector.GetOptionCount() < 2);
        selector.Update(0);  // Picks its picture, which it could not do under the name entry.
    }
}

bool CustomizationScreen::HandleInput(float /*dt*/) {
    if (leaving) return false;
    if (HandleBackKey()) return true;
    if (!IsActionOn(GameAction::kMenuForward)) return false;

    // That key means "forward" elsewhere, but here it may be part of a name.
    InputController& input = InputController::Instance();
    if (input.GetValue("keyboard/event up", kAnyDevice, static_cast<int>(Key::A)) != 0) return true;

    if (MenuTextEntry* entry = FindNameEntry()) return HandleNameEntryInput(*entry->GetMenu());
    const float click = input.GetValue("mouse/event down left");
    if (menu->IsCursorOverItem()) {
        if (click != 0) return false;
    } else if (click > 0) {
        return true;
    }
    MessageServer::Instance().SendMessage(kMenuContinueMessage);
    return true;
}

// Going forward presses the entry's own buttons, which the pointer or the keys have picked.
bool CustomizationScreen::HandleNameEntryInput(Menu& entryMenu) {
    const MenuItem* focus = entryMenu.GetFocusedItem();
    for (const auto& [button, message] :
         {std::pair(kContinueButtonName, kNameSelectedMessage), std::pair(kBackButtonName, kMenuBackMessage)}) {
        if (!focus || focus->GetName() != button) continue;
        MessageServer::Instance().SendMessage(message);
        return true;
    }
    if (entryMenu.IsCursorOverItem()) return false;
    return InputController::Instance().GetValue("mouse/event down left") > 0;
}

void CustomizationScreen::Update(float dt) {
    const bool loading = CustomizationManager::Instance().IsLoadPending();
    if (leaving && !loading) host.RequestScreen(TakeNextScreen());
    if (cameraPath.Step(dt)) PlaceCamera(dt);

    menu->SetInputEnabled(!cameraPath.IsBlending());
    loadingItem->SetVisible(loading);
    nameButton->SetText(options.GetName());
}

void CustomizationScreen::PlaceCamera(float dt) {
    camera->transform = cameraPath.GetTransform();
    camera->Update(dt);
}

bool CustomizationScreen::OnMessage(MessageId id, const Variant& data) {
    if (MenuTextEntry* entry = FindNameEntry(); entry && entry->OnMessage(id, data)) return true;
    if (leaving) return false;

    if (IsMessage(id, kNameSelected)) {
        SelectCategory(Slot::Base);
    } else if (IsMessage(id, kEnterName)) {
        if (nameEditable) SetNameEntryOpen(true);
    } else if (IsMessage(id, kNameSelectedMessage) || IsMessage(id, kTextEntrySuccessMessage)) {
        options.SetName(GetEnteredName());
        SetNameEntryOpen(false);
    } else if (IsMessage(id, kMenuContinueMessage)) {
        BeginLeaving(true);
        Store();
    } else {
        return OnWardrobeMessage(id) || MenuScreen::OnMessage(id, data);
    }
    return true;
}

bool CustomizationScreen::OnWardrobeMessage(MessageId id) {
    for (const Category& each : kCategories) {
        const bool changed = IsMessage(id, each.changedMessage);
        if (!changed && GetMessageNumber(id, kCategoryChosen) != IndexOf(each.slot)) continue;
        if (changed) {
            ChangeMesh(each.slot);
        } else {
            SelectCategory(each.slot);
        }
        return true;
    }

    std::optional<int> color = GetMessageNumber(id, kColorChosen);
    if (IsMessage(id, kColorMinus)) color = colorIndex + 1;
    if (IsMessage(id, kColorPlus)) color = colorIndex - 1;
    if (color) ChangeColor(*color);
    return color.has_value();
}

void CustomizationScreen::SelectCategory(Slot slot) {
    category = slot;
    Framing framing = Framing::Body;
    for (const Category& each : kCategories) {
        selectors[IndexOf(each.slot)]->ShowFocus(each.slot == slot);
        if (each.slot != slot) continue;
        framing = each.framing;
        categoryIcon->SetTexture(each.icon, slotIcons[IndexOf(slot)]);
        categoryName->SetTextId(each.textId);
        const int unlocked = std::min(options.CountMeshFlags(slot), each.garmentCount);
        categoryCount->SetText(String::CreateFormatted("%i/%i", unlocked, each.garmentCount));
    }
    if (slot == Slot::Base) {
        for (MenuText* label : {categoryName, categoryCount}) label->SetText("BASE");
    }
    for (MenuItem* label : std::initializer_list<MenuItem*>{categoryIcon, categoryName, categoryCount}) {
        label->SetVisible(slot != Slot::Base);
    }
    cameraPath.MoveTo(framing);
    RefreshSwatches();
}

void CustomizationScreen::ChangeMesh(Slot slot) {
    category = slot;
    const int mesh = options.GetFlaggedMeshIndex(slot, selectors[IndexOf(slot)]->GetOptionIndex());
    if (mesh < 0 || mesh == options.GetMesh(slot)) return;
    options.SetMesh(slot, mesh);
    if (options.GetColorCount(slot) > 0) options.SetColor(slot, 0);
    RefreshSwatches();
    dancer->ChangeCustomization(options, false);
}

void CustomizationScreen::ChangeColor(int color) {
    if (color < 0 || color >= options.GetColorCount(category)) return;
    colorIndex = color;
    if (color != options.GetColor(category)) {
        options.SetColor(category, color);
        dancer->ChangeCustomization(options, false);
    }
    RefreshSwatches();
}

void CustomizationScreen::RefreshSwatches() {
    const int count = options.GetColorCount(category);
    colorIndex = options.GetColor(category);
    // No colour is offered while the name button has the focus.
    const bool naming = menu->GetFocusedItem() == nameButton;
    swatchMarker->SetVisible(count > 0);
    for (int color = 0; color < std::ssize(swatches); ++color) {
        const Swatch& swatch = swatches[color];
        const bool offered = color < count;
        const bool lit = offered && !naming;
        swatch.button->SetFocusable(offered);
        swatch.disabled->SetVisible(!lit);
        swatch.circle->SetColor(lit ? options.GetMeshConfig(category).GetColorConfig(color).GetIconColor()
                                    : ColorF(128, 128, 128, 255));
        if (color == colorIndex) swatchMarker->SetPosition(swatch.button->GetPosition());
    }
}

void CustomizationScreen::SetNameEntryOpen(bool open) {
    CloseNameEntryMenu();
    if (open) {
        menu->ClearFocus();
        OpenNameEntryMenu();
        SetEnteredName(options.GetName());
    }
    for (MenuItem* button : cornerButtons) button->SetVisible(!open);
}

void CustomizationScreen::GoBack() {
    FindNameEntry() ? SetNameEntryOpen(false) : BeginLeaving(false);
}

void CustomizationScreen::BeginLeaving(bool forward) {
    CustomizationManager::Instance().CancelLoad();
    leaving = true;
    leaveForward = forward;
}

void CustomizationScreen::Store() {
    const CustomizationOptions before = std::exchange(GetCurrentPlayersLook(), options);
    if (!GameLogic::Instance().IsCareerMode()) return;

    CareerRecord& career = GameData::Instance().GetCurrentCareerRecord();
    if (!before.SameOutfit(options)) career.CountCustomizationChange();
    career.inUse = true;
    career.customizationPending = false;
    SaveState::PushSave(SaveState::Mode::Profile);
}

ScreenId CustomizationScreen::TakeNextScreen() {
    GameLogic& logic = GameLogic::Instance();
    const bool career = logic.IsCareerMode();
    leaving = false;
    if (!leaveForward) {
        if (!career) return ScreenId::SelectCharacter;
        if (!returnToCharacterSelect) return ScreenId::StageMap;
        GameData::Instance().GetCurrentCareerRecord().customizationPending = true;
        return ScreenId::SelectCharacter;
    }

    returnToCharacterSelect = false;
    if (logic.trainingFlag) return ScreenId::StageMap;
    if (career) return careerNameSet ? ScreenId::ControlsSelect : ScreenId::StageMap;
    if (!logic.IsMultiplayerMode()) return ScreenId::SelectSong;

    const bool othersWait = logic.customizationSlot + 1 < logic.GetPlayerCount();
    logic.customizationSlot = othersWait ? logic.customizationSlot + 1 : 0;
    return othersWait ? ScreenId::SelectCharacter : ScreenId::SelectSong;
}

}  // namespace tavrolo
