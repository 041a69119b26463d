#pragma once

#include "game/dance/state/dance_rules.h"
#include "game/frontend/results/result_panel.h"

namespace tavrolo {

/// Decides what the host says, and when; the `VoiceOverManager` has it said.
class Announcer final : public ResultPanelOwner {
public:
    /// The `Hud` must be loaded, and the `Song` have its record.
    void Load();
    /// Also unloads the `Hud`.
    void Unload();

    void Welcome();
    /// Each frame of a training run. Now and then it remarks on the combo, and then takes some of that away.
    void Coach(DancingController& pupil, float dt);
    void CommentOnFailure();
    /// For Career. Returns the picture that goes with the words.
    ResultPicture CommentOnResult(Crown crown);

    /// The host's words on the last song of a career's stage, which is danced against the host. An aside leaves the
    /// display where it rests; the words on the result move it up beside the score screen.
    enum class CheckpointMoment { Aside, Lost, Won };
    /// Whether there was a line to say, which only the last songs of the stages have.
    bool SayCheckpointLine(CheckpointMoment moment);

    void ClearVoiceOver() override;
    void SetVoiceOverVisible(bool visible) override;

private:
    /// In seconds: since the last remark, and between two.
    float trainingFeedbackTime = 0;
    float trainingFeedbackInterval = 10;
    /// For a streak; it is given again only after the combo has fallen below one.
    bool trainingPraiseGiven = false;
};

}  // namespace tavrolo
