#include "game/dance/hud/voice_over_manager.h"

#include <algorithm>

#include "engine/foundation/random.h"
#include "game/dance/hud/hud.h"
#include "game/dance/hud/voice_over_display.h"
#include "game/menu/menu_manager.h"
#include "game/services/audio/audio_player.h"

namespace tavrolo {
namespace {

constexpr float kLineHeight = 50;

}  // namespace

void VoiceOverManager::InitAudio() {
    if (AudioPlayer& player = AudioPlayer::Instance(); !player.IsInitialized()) player.Init();
}

void VoiceOverManager::CreateDisplay() {
    const ScopedLock lock(MenuManager::Instance().GetLock());
    display = Hud::Instance().GetMenu()->Add<VoiceOverDisplay>();
    display->Place(VRect(0, 0, 400, kLineHeight), Align::Bottom, Align::Bottom);
    display->SetFocusable(false);
}

void VoiceOverManager::RegisterRange(SoundId first, SoundId last, int key, int subKey, bool openAtOnce) {
    registered = true;
    std::vector<SoundId>& lines = catalogue[{key, subKey}];
    for (SoundId id = first; id <= last; ++id) {
        if (std::ranges::find(lines, id) == lines.end()) lines.push_back(id);
    }
    AudioPlayer::Instance().AddSound(
        SoundDescription::Range(first, last, SoundCategory::VoiceOver, 1, true, openAtOnce));
}

void VoiceOverManager::Shutdown() {
    // Also when it was never enabled: a dance can be left while it loads.
    queue.clear();
    catalogue.clear();
    display = nullptr;
    enabled = false;
    Hud::Instance().Unload();
}

SoundId VoiceOverManager::PickRandom(int key, int subKey) const {
    const auto found = catalogue.find({key, subKey});
    if (found == catalogue.end() || found->second.empty()) return kNoSound;
    const std::vector<SoundId>& lines = found->second;
    RandomGenerator::Next();
    return lines[RandomGenerator::NextInt(static_cast<int>(lines.size()))];
}

SoundId VoiceOverManager::QueueRandom(int key, int subKey, bool flag) {
    const SoundId id = PickRandom(key, subKey);
    if (id != kNoSound) Queue(id, flag);
    return id;
}

void VoiceOverManager::Queue(SoundId id, bool flag) {
    queue.emplace_back(id, flag);
    if (queue.size() == 1) StartFirstLine();
}

VoiceOverElement* VoiceOverManager::FindQueued(SoundId id) {
    const auto found = std::ranges::find(queue, id, &VoiceOverElement::GetId);
    return found == queue.end() ? nullptr : &*found;
}

void VoiceOverManager::Clear() {
    for (VoiceOverElement& line : queue) line.Stop();
    queue.clear();
    ResetDisplay();
}

void VoiceOverManager::Update(float dt) {
    if (!enabled || queue.empty()) return;
    queue.front().Update(dt);
    if (!queue.front().IsDone()) return;
    queue.pop_front();
    ResetDisplay();
    StartFirstLine();
}

void VoiceOverManager::StartFirstLine() {
    if (!enabled || queue.empty()) return;
    queue.front().Play();
    if (!display) return;
    display->SetText("[align vcenter][align hcenter]" + queue.front().GetText() + "[/align][/align]");
    display->shown = true;
}

void VoiceOverManager::ResetDisplay() {
    if (!display) return;
    // Low in the middle, until the next line says otherwise.
    display->Place(VRect(0, -20, 200, kLineHeight), Align::Bottom, Align::Bottom);
    display->shown = false;
}

void VoiceOverManager::SetDisplayVisible(bool visible) {
    if (display) display->SetVisible(visible);
}

void VoiceOverManager::SetDisplaySize(float width, float height) {
    if (enabled && display) display->SetSize(VPoint(width, height));
}

void VoiceOverManager::SetDisplayPosition(float x, float y) {
    if (enabled && display) display->SetPosition(VPoint(x, y));
}

void VoiceOverManager::SetDisplayLayout(Align align, Align anchor) {
    if (enabled && display) display->Place({display->GetPosition(), VPoint(600, kLineHeight)}, align, anchor);
}

}  // namespace tavrolo
