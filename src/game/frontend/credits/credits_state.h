#pragma once

#include <optional>

#include "engine/data/messages/message_listener.h"
#include "game/frontend/credits/credits_roll.h"
#include "game/services/audio/audio_stream.h"
#include "game/services/state/game_state.h"

namespace tavrolo {

/// Rolls the credits to music, and switches back to the main menu when they end or the player has seen enough.
class CreditsState : public GameState, public MessageListener {
public:
    CreditsState();

    void Init(GameStateParameters&) override {}
    void Load(GameStateParameters& parameters) override;
    void Start(GameStateParameters& parameters) override;
    void Exit() override;
    bool HandleInput(float dt) override;
    void Update(float dt) override;
    void Render() override;
    bool OnMessage(MessageId id, const Variant& data) override;

    const CreditsRoll& GetRoll() const { return *roll; }

private:
    void FollowMusicVolume();

    void Leave(const char* screen);

    CreditsStateSettings settings;
    std::optional<CreditsRoll> roll;
    AudioStream music;
    float secondsShown = 0;
    bool leaving = false;
};

}  // namespace tavrolo
