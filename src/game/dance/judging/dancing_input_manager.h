#pragma once

#include <array>
#include <bitset>

#include "engine/foundation/singleton.h"
#include "game/dance/judging/dancing_settings.h"
#include "game/dance/judging/input_type.h"

namespace tavrolo {

/// Works out, once a frame, which inputs each active player holds and which of them are new.
///
/// A stick presses once when it is pushed, and must come back to rest before another of its directions can. The arrows
/// of a mat are independent.
class DancingInputManager : public Singleton<DancingInputManager> {
public:
    /// Borrows the settings until `Stop`. Both forget the registered types.
    void Start(const DancingSettings* danceSettings);
    void Stop() { Start(nullptr); }
    /// Null outside a dance.
    const DancingSettings* GetSettings() const { return settings; }

    /// Only registered types are read.
    void RegisterType(InputType type);
    /// All that a player with this device can press.
    void RegisterTypesOf(DeviceType device);

    void Update();

    /// A press goes to the first who asks, and lasts for one frame.
    bool WasPressed(InputType type, int player);
    bool IsHeld(InputType type, int player) const { return players[player].held[Bit(type)]; }
    bool HasPresses(int player) const { return players[player].pressed.any(); }

private:
    using TypeSet = std::bitset<kInputTypeCount>;

    struct Player {
        TypeSet held;
        TypeSet pressed;
        /// For each stick, the direction in which it last left its rest.
        std::array<InputType, 2> stickOwners{};

        /// False when another direction has the stick.
        bool Claim(InputType type);
    };

    static size_t Bit(InputType type) { return static_cast<size_t>(type); }
    void UpdatePlayer(Player& player, int device) const;

    TypeSet registered;
    std::array<Player, kMaxPlayers> players;
    const DancingSettings* settings = nullptr;
};

}  // namespace tavrolo
