#pragma once

#include <array>
#include <bitset>
#include <cstdint>

#include "game/services/wardrobe/customization_config.h"

namespace tavrolo {

class SaveStream;

/// What one of the six characters wears before the player changes anything.
struct StartOutfit {
    int hair;
    /// The same for the upper body, the lower body and the shoes.
    int clothes;
    int hairColor;
    int upperBodyColor;
};

/// One dancer's look, as indices into the `Wardrobe`, and which meshes the player has unlocked (the mesh flags). The
/// setters take any index; a look-up by one that is out of range gives the first entry.
class CustomizationOptions {
public:
    static constexpr int kMeshFlagCount = 8;

    void Reset() { *this = {}; }

    const String& GetName() const { return name; }
    void SetName(String newName) { name = std::move(newName); }
    Quality GetQuality() const { return quality; }
    void SetQuality(Quality newQuality) { quality = newQuality; }
    Gender GetGender() const { return gender; }
    void SetGender(Gender newGender) { gender = newGender; }

    int GetMesh(Slot slot) const { return At(slot).mesh; }
    void SetMesh(Slot slot, int mesh) { At(slot).mesh = mesh; }
    int GetColor(Slot slot) const { return At(slot).color; }
    void SetColor(Slot slot, int color) { At(slot).color = color; }
    /// Compares meshes and colours only.
    bool SameOutfit(const CustomizationOptions& other) const;

    const CustomizationConfig& GetConfig(Slot slot) const;
    int GetMeshCount(Slot slot) const { return GetConfig(slot).GetMeshConfigCount(); }
    const CustomizationConfig::MeshConfig& GetMeshConfig(Slot slot) const;
    int GetColorCount(Slot slot) const { return GetMeshConfig(slot).GetColorConfigCount(); }
    const CustomizationConfig::ColorConfig& GetColorConfig(Slot slot) const;

    /// Sets the gender, and each mesh and colour, to 0 if the wardrobe lacks it. True when anything had to change.
    bool ResetOutOfRange();

    /// Both wrap `mesh` round at the slot's mesh count. An empty slot, and a mesh that has no flag, have none set, and
    /// setting one is ignored.
    bool GetMeshFlag(Slot slot, int mesh) const;
    void SetMeshFlag(Slot slot, int mesh, bool value);
    int CountMeshFlags(Slot slot) const { return static_cast<int>(FlagsOf(slot).count()); }
    /// The mesh of the n-th set flag, counting from 0; -1 when there are not that many.
    int GetFlaggedMeshIndex(Slot slot, int n) const;
    void SetAllMeshFlags(bool value);
    void SetAllMeshFlagsOn() { SetAllMeshFlags(true); }
    void MergeMeshFlagsInto(CustomizationOptions& other) const;

    /// Adds the flags of everything that any character starts in.
    void SetStartMeshFlags();
    /// Adds the flags of this character's start outfit. Returns its hair.
    int SetDefaultMeshFlags();
    /// Puts on the character's start outfit, if it has one, and adds its flags.
    void ApplyDefaults();

    /// A character is a gender and a base mesh. Null, and empty, for one that the game does not know.
    const StartOutfit* FindStartOutfit() const;
    String GetAnimationFolder() const;

    /// Everything but the quality. Reading a choice that the wardrobe lacks fails the stream, and none is written.
    void Serialize(SaveStream& stream);

private:
    struct Choice {
        int32_t mesh = 0;
        int32_t color = 0;
    };
    using MeshFlags = std::bitset<kMeshFlagCount>;

    void FlagOutfit(const StartOutfit& outfit);
    /// The flag that `mesh` wraps round to, or -1.
    int FlagIndex(Slot slot, int mesh) const;

    Choice& At(Slot slot) { return choices[static_cast<size_t>(slot)]; }
    const Choice& At(Slot slot) const { return choices[static_cast<size_t>(slot)]; }
    MeshFlags& FlagsOf(Slot slot) { return meshFlags[static_cast<size_t>(slot)]; }
    const MeshFlags& FlagsOf(Slot slot) const { return meshFlags[static_cast<size_t>(slot)]; }

    String name;
    Quality quality = Quality::High;
    Gender gender = Gender::Female;
    std::array<Choice, kSlotCount> choices;
    /// By slot and mesh: the meshes that are offered for choosing.
    std::array<MeshFlags, kSlotCount> meshFlags;
};

}  // namespace tavrolo
