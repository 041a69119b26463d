#include "game/services/rules/achievements.h"

namespace tavrolo {
namespace {

bool Exists(int profile, Achievement achievement) {
    return profile >= 0 && profile < kMaxPlayers && static_cast<unsigned>(achievement) < kAchievementCount;
}

}  // namespace

void Achievements::Exit() {
    busy = false;
    waiting.clear();
}

void Achievements::Reset() {
    busy = false;
    unlocked = {};
}

void Achievements::Update() {
    busy = false;
    if (waiting.empty()) return;
    const Request oldest = waiting.front();
    waiting.pop_front();
    Unlock(oldest.profile, oldest.achievement);
}

void Achievements::Unlock(int profile, Achievement achievement) {
    if (!Exists(profile, achievement) || IsUnlocked(profile, achievement)) return;
    if (busy) {
        waiting.push_back({profile, achievement});
        return;
    }
    unlocked[profile][static_cast<size_t>(achievement)] = true;
    busy = true;
}

bool Achievements::IsUnlocked(int profile, Achievement achievement) const {
    return Exists(profile, achievement) && unlocked[profile][static_cast<size_t>(achievement)];
}

}  // namespace tavrolo
