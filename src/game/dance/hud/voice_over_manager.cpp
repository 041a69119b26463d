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
constexpr size_t kLinesPerSituation = 10;

}  // namespace

std::vector<SoundId>& VoiceOverGroup::GetLines(int subKey) {
    const auto [found, added] = lines.try_emplace(subKey);
    if (added) found->second.reserve(kLinesPerSituation);
    if (subKey != 0) hasSubKeys = true;
    return found->second;
}

void VoiceOverManager::InitAudio() {
    if (AudioPlayer& player = AudioPlayer::Instance(); !player.IsInitialized()) player.Init();
}

void VoiceOverManager::CreateDisplay() {
    const ScopedLock lock(MenuManager::Instance().GetLock());
    display = dynamic_cast<VoiceOverDisplay*>(Hud::Instance().GetMenu()->CreateItem("VoiceOverDisplay"));
    if (!display) return;
    display->Place(VRect(0, 0, 400, kLineHeight), Align::Bottom, Align::Bottom);
    display->SetFocusable(false);
}

void VoiceOverManager::RegisterRange(SoundId first, SoundId last, int key, int subKey, bool openAtOnce) {
    registered = true;
    VoiceOverGroup& group = groups.try_emplace(key, VoiceOverGroup{.key = key}).first->second;
    std::vector<SoundId>& lines = group.GetLines(subKey);
    for (SoundId id = first; id <= last; ++id) {
        if (std::ranges::find(lines, id) == lines.end()) lines.push_back(id);
    }
    AudioPlayer::Instance().AddSound(
        SoundDescription::Range(first, last, SoundCategory::VoiceOver, 1, true, openAtOnce));
}

void VoiceOverManager::Shutdown() {
    if (!enabled) return;
    queue.clear();
    groups.clear();
    display = nullptr;
    enabled = false;
    Hud::Instance().Unload();
}

const VoiceOverGroup* VoiceOverManager::FindGroup(int key) const {
    const auto found = groups.find(key);
    return found == groups.end() ? nullptr : &found->second;
}

SoundId VoiceOverManager::PickRandom(int key, int subKey) const {
    const VoiceOverGroup* group = FindGroup(key);
    if (!group) return kNoSound;
    const auto found = group->lines.find(subKey);
    if (found == group->lines.end() || found->second.empty()) return kNoSound;
    const std::vector<SoundId>& lines = found->second;
    // One draw is spent first, which keeps the choice of lines what it is for a given seed.
    (void)RandomGenerator::NextInt(100);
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
    if (!enabled) return;
    AudioPlayer::Instance().Update(dt);
    if (!queue.empty()) {
        queue.front().Update(dt);
        if (!queue.front().IsDone()) return;
        ResetDisplay();
        queue.pop_front();
        if (!queue.empty()) return StartFirstLine();
    }
    if (display) display->shown = false;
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
    // Low in the middle, until the next line says otherwise. The text goes with its line: the display may be shown
    // again before another line starts, and must not bring back one that has been cut short.
    display->Place(VRect(0, -20, 200, kLineHeight), Align::Bottom, Align::Bottom);
    display->SetText({});
}

void VoiceOverManager::SetDisplayVisible(bool visible) {
    if (display) display->shown = visible;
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
