#include "game/services/wardrobe/customization_options.h"

#include <algorithm>

#include "game/services/save/save_stream.h"
#include "game/services/wardrobe/wardrobe.h"

namespace tavrolo {
namespace {

constexpr unsigned kCharactersPerGender = 3;

// By gender, then by base mesh.
constexpr StartOutfit kStartOutfits[2][kCharactersPerGender] = {
    {{0, 0, 0, 2}, {3, 1, 2, 2}, {2, 2, 1, 2}},
    {{0, 0, 0, 2}, {4, 1, 2, 1}, {1, 2, 2, 2}},
};
constexpr int kStartClothesColor = 2;

constexpr Slot kClothes[] = {Slot::UpperBody, Slot::LowerBody, Slot::Shoes};

/// With nothing to choose from there is nothing to judge by: a wardrobe that failed to load must not spoil the saves.
bool ResetIfBeyond(int32_t& index, int count) {
    if (count == 0 || (index >= 0 && index < count)) return false;
    index = 0;
    return true;
}

}  // namespace

bool CustomizationOptions::SameOutfit(const CustomizationOptions& other) const {
    const auto same = [](const Choice& a, const Choice& b) { return a.mesh == b.mesh && a.color == b.color; };
    return std::equal(choices.begin(), choices.end(), other.choices.begin(), same);
}

const CustomizationConfig& CustomizationOptions::GetConfig(Slot slot) const {
    return Wardrobe::Instance().GetConfig(gender, slot);
}

const CustomizationConfig::MeshConfig& CustomizationOptions::GetMeshConfig(Slot slot) const {
    return GetConfig(slot).GetMeshConfig(GetMesh(slot));
}

const CustomizationConfig::ColorConfig& CustomizationOptions::GetColorConfig(Slot slot) const {
    return GetMeshConfig(slot).GetColorConfig(GetColor(slot));
}

bool CustomizationOptions::ResetOutOfRange() {
    bool changed = !IsGender(gender);
    if (changed) gender = Gender::Female;
    for (const Slot slot : kSlots) {
        changed |= ResetIfBeyond(At(slot).mesh, GetMeshCount(slot));
        changed |= ResetIfBeyond(At(slot).color, GetColorCount(slot));
    }
    return changed;
}

int CustomizationOptions::FlagIndex(Slot slot, int mesh) const {
    const int count = GetMeshCount(slot);
    return count > 0 && mesh >= 0 && mesh % count < kMeshFlagCount ? mesh % count : -1;
}

bool CustomizationOptions::GetMeshFlag(Slot slot, int mesh) const {
    const int flag = FlagIndex(slot, mesh);
    return flag >= 0 && FlagsOf(slot)[flag];
}

void CustomizationOptions::SetMeshFlag(Slot slot, int mesh, bool value) {
    if (const int flag = FlagIndex(slot, mesh); flag >= 0) FlagsOf(slot)[flag] = value;
}

int CustomizationOptions::GetFlaggedMeshIndex(Slot slot, int n) const {
    for (int mesh = 0; mesh < kMeshFlagCount; ++mesh) {
        if (FlagsOf(slot)[mesh] && n-- == 0) return mesh;
    }
    return -1;
}

void CustomizationOptions::SetAllMeshFlags(bool value) {
    for (MeshFlags& flags : meshFlags) value ? flags.set() : flags.reset();
}

void CustomizationOptions::MergeMeshFlagsInto(CustomizationOptions& other) const {
    for (const Slot slot : kSlots) other.FlagsOf(slot) |= FlagsOf(slot);
}

void CustomizationOptions::FlagOutfit(const StartOutfit& outfit) {
    SetMeshFlag(Slot::Hair, outfit.hair, true);
    SetMeshFlag(Slot::Glasses, 0, true);
    for (const Slot slot : kClothes) SetMeshFlag(slot, outfit.clothes, true);
}

void CustomizationOptions::SetStartMeshFlags() {
    for (const auto& outfits : kStartOutfits) {
        for (const StartOutfit& outfit : outfits) FlagOutfit(outfit);
    }
}

int CustomizationOptions::SetDefaultMeshFlags() {
    const StartOutfit* own = FindStartOutfit();
    const StartOutfit outfit = own ? *own : StartOutfit{};
    FlagOutfit(outfit);
    return outfit.hair;
}

void CustomizationOptions::ApplyDefaults() {
    if (const StartOutfit* outfit = FindStartOutfit()) {
        SetMesh(Slot::Hair, outfit->hair);
        SetColor(Slot::Hair, outfit->hairColor);
        SetMesh(Slot::Glasses, 0);
        for (const Slot slot : kClothes) {
            SetMesh(slot, outfit->clothes);
            SetColor(slot, slot == Slot::UpperBody ? outfit->upperBodyColor : kStartClothesColor);
        }
    }
    SetDefaultMeshFlags();
}

const StartOutfit* CustomizationOptions::FindStartOutfit() const {
    const auto base = static_cast<unsigned>(GetMesh(Slot::Base));
    if (gender > Gender::Male || base >= kCharactersPerGender) return nullptr;
    return &kStartOutfits[static_cast<size_t>(gender)][base];
}

String CustomizationOptions::GetAnimationFolder() const {
    const auto base = static_cast<unsigned>(GetMesh(Slot::Base));
    if (!IsGender(gender) || base >= kCharactersPerGender) return {};
    return String::CreateFormatted("[CP]/Characters/anims/%s%02u/", gender == Gender::Female ? "female" : "male",
                                   base + 1);
}

void CustomizationOptions::Serialize(SaveStream& stream) {
    if (stream.IsWriting()) ResetOutOfRange();

    stream.SerializeString(name);
    auto genderNumber = static_cast<uint32_t>(gender);
    stream.SerializeU32(genderNumber);
    gender = static_cast<Gender>(genderNumber);
    for (Choice& choice : choices) {
        stream.SerializeI32(choice.mesh);
        stream.SerializeI32(choice.color);
    }
    for (MeshFlags& flags : meshFlags) {
        for (int mesh = 0; mesh < kMeshFlagCount; ++mesh) {
            bool flag = flags[mesh];
            stream.SerializeBool(flag);
            flags[mesh] = flag;
        }
    }

    if (stream.IsReading() && ResetOutOfRange()) stream.SetError();
}

}  // namespace tavrolo
