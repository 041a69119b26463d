#include "game/dance/state/troupe.h"

#include <memory>
#include <thread>
#include <vector>

#include "game/dance/state/dance_rules.h"
#include "game/services/save/game_data.h"
#include "game/stage/characters/character_manager.h"
#include "platform/system/fatal.h"

namespace tavrolo::Troupe {
namespace {

/// The lead's counterpart of the other gender, in the same meshes where that gender has them, and then in the outfit
/// that goes with them.
CustomizationOptions MakePartner(const CustomizationOptions& lead) {
    CustomizationOptions partner;
    partner.SetGender(lead.GetGender() == Gender::Female ? Gender::Male : Gender::Female);
    for (const Slot slot : kSlots) partner.SetMesh(slot, lead.GetMesh(slot));
    partner.ResetOutOfRange();
    partner.ApplyDefaults();
    return partner;
}

CustomizationOptions MakeHost() {
    CustomizationOptions host;
    host.SetGender(Gender::Dee);
    return host;
}

std::vector<CustomizationOptions> ChooseLooks() {
    const GameLogic& logic = GameLogic::Instance();
    GameData& data = GameData::Instance();
    if (logic.IsMultiplayerMode()) {
        std::vector<CustomizationOptions> looks;
        for (int i = 0; i < logic.GetPlayersInRound(); ++i) {
            looks.push_back(data.GetCustomizationOptions(2 * logic.GetRound() + i));
        }
        return looks;
    }

    const CustomizationOptions& lead = IsCareer() ? data.GetCurrentCareerRecord().customization
                                                  : data.GetCustomizationOptions(logic.customizationSlot);
    if (IsCareer() && (IsTraining() || IsCheckpointSong())) return {lead, MakeHost()};
    if (!IsCareer() && logic.trainingFlag) return {lead};
    return {lead, MakePartner(lead), MakePartner(lead)};
}

std::vector<Vector3> GetPlaces(Formation formation) {
    using Places = std::vector<Vector3>;
    const auto pick = [&](Places dancing, Places standing) {
        return formation == Formation::Dancing ? dancing : standing;
    };
    if (GameLogic::Instance().IsMultiplayerMode()) return pick({{-1, 0, 0}, {1, 0, 0}}, {{-2, 0, 0}, {2, 0, 0}});
    if (IsCareer() && IsTraining()) return pick({{1, 0, 0}, {-1, 0, -1}}, {{0, 0, 0}, {-2.5f, 0, 0}});
    if (IsCareer() && IsCheckpointSong()) return pick({{1, 0, 0}, {-1, 0, 0}}, {{1.25f, 0, 0}, {-1.25f, 0, 0}});
    return pick({{0, 0, 0}, {1, 0, 1}, {-1, 0, 1}}, {{0, 0, -1}, {2, 0, 1}, {-2, 0, 1}});
}

std::unique_ptr<Character> LoadDancer(const CustomizationOptions& look) {
    auto dancer = std::make_unique<Character>();
    dancer->ApplyCustomization(look, true);
    dancer->LoadAnimation(CharacterAnimation::Choreography,
                          Song::Instance().GetRecord().GetChoreographyPath(look.GetGender()));
    dancer->LoadDanceAnimations();
    if (IsTraining()) dancer->LoadPracticeAnimations();
    return dancer;
}

}  // namespace

void Load(bool mirrored) {
    // Most of a dance's load is reading and unpacking its dancers' meshes and moves, and each dancer has files of
    // their own: they load side by side, and only one file that two share is read by one while the other waits.
    const std::vector<CustomizationOptions> looks = ChooseLooks();
    std::vector<std::unique_ptr<Character>> dancers(looks.size());
    {
        std::vector<std::jthread> loaders;
        for (size_t i = 0; i < looks.size(); ++i) {
            loaders.push_back(
                platform::StartThread<std::jthread>("Dancer", [&, i] { dancers[i] = LoadDancer(looks[i]); }));
        }
    }
    for (std::unique_ptr<Character>& dancer : dancers)
        CharacterManager::Instance().AddCharacter(std::move(dancer), mirrored);
    Place(Formation::Standing);
}

void Place(Formation formation) {
    const bool facesAway = formation == Formation::Standing && IsCareer() && IsTraining();
    const Quaternion rotation(kAxisY, facesAway ? 0 : -kPi);
    int index = 0;
    for (const Vector3& place : GetPlaces(formation)) {
        const Character* dancer = CharacterManager::Instance().GetDancer(index++);
        if (dancer && dancer->GetModel()) dancer->GetModel()->transform = Transform(place, rotation);
    }
}

void Play(int dancer, CharacterAnimation animation) {
    // In seconds. A troupe in perfect unison looks mechanical.
    constexpr float kHeadStarts[CharacterManager::kMaxEntries] = {0, 0, 0.05f, 0.08f};

    Character* character = CharacterManager::Instance().GetDancer(dancer);
    if (!character) return;
    character->ReleaseAnimationControls();
    character->PlayAnimation(animation);
    character->SetAnimationClock(kHeadStarts[dancer]);
}

void PlayAll(CharacterAnimation animation) {
    for (int dancer = 0; dancer < CharacterManager::Instance().GetDancerCount(); ++dancer) Play(dancer, animation);
}

void ShowBonus(int dancer, float power, bool active) {
    CharacterManager& characters = CharacterManager::Instance();
    const int first = characters.GetEntryOfDancer(dancer);
    if (first < 0) return;

    const float green = (active ? 84 : 168) / 255.0f;
    const Character* character = characters.GetDancer(dancer);
    for (int entry = first; characters.GetCharacter(entry) == character; ++entry) {  // Its reflection too.
        characters.SetLimbParticles(entry, active);
        characters.SetGlowColor(entry, ColorF(power, green * power, 0.0f, 1.0f));
    }
}

}  // namespace tavrolo::Troupe
