#include "game/menu/menu_manager.h"

#include <algorithm>
#include <utility>

#include "engine/render/resources/texture_manager.h"
#include "game/menu/standard_parts.h"
#include "game/services/audio/audio_player.h"

namespace tavrolo {
namespace {

constexpr const char* kHighlightGroup = "GLOBAL/Menu";
constexpr const char* kButtonGroup = "GLOBAL/Button";
constexpr const char* kClick = "GUI/click";
constexpr const char* kClickNegative = "GUI/click_negative";

void AddSounds(const char* group, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        AudioPlayer::Instance().AddSound(SoundDescription::Named(name, SoundCategory::Effect, 1, false, true), group);
    }
}

auto Locate(auto& menus, const Menu* menu) {
    return std::ranges::find(menus, menu, &std::unique_ptr<Menu>::get);
}

}  // namespace

MenuManager::MenuManager() {
    // Menus hold textures, so their manager must be the older singleton.
    TextureManager::Instance();
}

MenuManager::~MenuManager() = default;

void MenuManager::Initialize() {
    AddSounds(kHighlightGroup,
              {"GUI/highlight_01", "GUI/highlight_02", "GUI/highlight_03", "GUI/highlight_04", "GUI/highlight_05"});
    AddSounds(kButtonGroup, {kClick, kClickNegative, "GUI/fail", "GUI/start", "GUI/switch", "GUI/message"});
    clickId = AudioPlayer::Instance().FindSoundId(kClick);
    clickNegativeId = AudioPlayer::Instance().FindSoundId(kClickNegative);
    sharedTextures = LoadSharedMenuTextures();
}

void MenuManager::Shutdown() {
    clickId = clickNegativeId = kNoSound;
    Clear();
    ReleaseSharedMenuTextures(sharedTextures);
}

void MenuManager::PlayUiSound(UiSound sound) const {
    const SoundId id = sound == UiSound::Click ? clickId : clickNegativeId;
    if (sound != UiSound::None && id != kNoSound) AudioPlayer::Instance().PlaySound(id, true, true);
}

void MenuManager::PlayHighlightSound() const {
    // Never queued, or a sweep of the pointer would go on ticking after it has ended.
    AudioPlayer::Instance().PlayRandomSoundOfGroup(kHighlightGroup, true, true);
}

Menu* MenuManager::CreateMenu(String name, bool visible) {
    auto menu = std::make_unique<Menu>(std::move(name));
    menu->SetVisible(visible);
    return PushMenu(std::move(menu));
}

Menu* MenuManager::PushMenu(std::unique_ptr<Menu> menu) {
    const ScopedLock lock(section);
    return menus.emplace_back(std::move(menu)).get();
}

void MenuManager::BringToTop(const Menu* menu) {
    const ScopedLock lock(section);
    if (const auto found = Locate(menus, menu); found != menus.end()) std::rotate(found, found + 1, menus.end());
}

std::unique_ptr<Menu> MenuManager::RemoveMenu(const Menu* menu) {
    const ScopedLock lock(section);
    const auto found = Locate(menus, menu);
    if (found == menus.end()) return nullptr;

    std::unique_ptr<Menu> removed = std::move(*found);
    menus.erase(found);
    std::erase(released, menu);
    return removed;
}

void MenuManager::ReleaseMenu(Menu*& menu) {
    const ScopedLock lock(section);
    if (IsOpen(menu)) released.push_back(std::exchange(menu, nullptr));
}

void MenuManager::ReleaseMenuByName(std::string_view name) {
    const ScopedLock lock(section);
    Menu* menu = FindMenu(name);
    ReleaseMenu(menu);
}

void MenuManager::Clear() {
    const ScopedLock lock(section);
    while (!menus.empty()) RemoveMenu(menus.back().get());
}

Menu* MenuManager::FindMenu(std::string_view name) const {
    const ScopedLock lock(section);
    for (const auto& menu : menus) {
        // One that is on its way out must not hide its successor.
        if (name == menu->GetName() && std::ranges::count(released, menu.get()) == 0) return menu.get();
    }
    return nullptr;
}

Menu* MenuManager::GetTopVisibleMenu() const {
    const ScopedLock lock(section);
    const auto found = std::ranges::find_if(menus.rbegin(), menus.rend(), &Menu::IsVisible);
    return found == menus.rend() ? nullptr : found->get();
}

int MenuManager::CountVisibleMenus() const {
    const ScopedLock lock(section);
    return static_cast<int>(std::ranges::count_if(menus, &Menu::IsVisible));
}

bool MenuManager::IsOpen(const Menu* menu) const {
    return Locate(menus, menu) != menus.end();
}

bool MenuManager::RunFromTop(bool (Menu::*step)(float), float dt) {
    // A snapshot, because actions open, close and reorder menus meanwhile.
    std::vector<Menu*> topDown(menus.size());
    std::ranges::transform(menus, topDown.rbegin(), &std::unique_ptr<Menu>::get);
    for (Menu* menu : topDown) {
        if (IsOpen(menu) && menu->IsVisible() && (menu->*step)(dt)) return true;
    }
    return false;
}

bool MenuManager::HandleInput(float dt) {
    const ScopedLock lock(section);
    return RunFromTop(&Menu::HandleInput, dt);
}

void MenuManager::Update(float dt) {
    const ScopedLock lock(section);
    HandleInput(dt);
    RunFromTop(&Menu::Update, dt);
    AudioPlayer::Instance().Update(dt);
    // A menu queued twice, or no longer open, is deleted once or not at all.
    for (const Menu* menu : std::exchange(released, {})) RemoveMenu(menu);
}

void MenuManager::Draw() {
    const ScopedLock lock(section);
    for (const auto& menu : menus) {
        if (menu->IsVisible()) menu->Draw();
    }
}

}  // namespace tavrolo
