#include "game/dance/judging/gesture_dancing_controller.h"

#include "game/dance/gestures/gesture_manager.h"
#include "game/dance/hud/dance_bar.h"
#include "game/services/song/song.h"
#include "game/services/song/song_list.h"

namespace tavrolo {
namespace {

constexpr float kPointsPerSecond = 12;
constexpr float kWellDancedAbove = 0.75f;
constexpr float kPassMark = 0.35f;
constexpr float kTempoMemorySeconds = 0.75f;
/// The pay falls off on a bell curve, which is this wide in units of the deviation.
constexpr float kTimingSpread = 0.25f;
constexpr float kSignalFollowRate = 5;
constexpr float kSignalDriftRate = 2;
constexpr float kMessagePercentDown = 33;

}  // namespace

GestureDancingController::GestureDancingController(int player, int device, const DancingSettings& settings)
    : DancingController(player, device, settings),
      bar(dynamic_cast<GestureDanceBar*>(CreateDanceBar("AdvancedGestureDanceBar", "DanceBar"))) {
    SetMessagePosition(kMessagePercentDown);
}

void GestureDancingController::Reset() {
    DancingController::Reset();
    move = {};
    signal = 0;
}

void GestureDancingController::Start() {
    DancingController::Start();
    tempoFactor = SongList::Instance().GetTempoFactor(Song::Instance().GetSecondsPerBeat());
}

void GestureDancingController::Update(float dt) {
    DancingController::Update(dt);

    if (const Gesture* asked = GestureManager::Instance().GetActiveGesture(player); asked != move.gesture) {
        if (bar) bar->ResetFeedback();
        JudgeMove();
        move = {asked};
    }

    const Form form = ObserveForm(dt);
    switch (form) {
    case Form::Waiting: EaseSignal(0, kSignalDriftRate * dt); break;
    case Form::Wrong: ScoreWrong(dt); break;
    case Form::Correct: ScoreCorrect(dt); break;
    }

    const bool wrong = form == Form::Wrong;
    if (IsBonusActive()) AddBonus((wrong ? settings.gesture.bonusPowerFail : settings.gesture.bonusPower) * dt);
    if (!bar) return;
    bar->feedback = signal;
    bar->feedbackColor = wrong ? settings.dancerWrongColor : ColorF::kWhite;
}

void GestureDancingController::JudgeMove() {
    if (move.total <= 0) return;
    AddScore(move.matched);
    const float ratio = move.matched / move.total;
    if (ratio > kWellDancedAbove) {
        ShowMessage(DanceBarMessage::Kind::WellDanced);
        AddHits(2);
    } else if (ratio > kPassMark) {
        AddHits(1);
    } else if (ratio < kPassMark) {
        ShowMessage(DanceBarMessage::Kind::Miss);
        AddMiss();
    }
}

GestureDancingController::Form GestureDancingController::ObserveForm(float dt) {
    if (!move.gesture) return Form::Waiting;
    move.seconds += dt;
    if (move.gesture->GetInterval() > 0 && move.gesture->IsRecognised()) return Form::Correct;
    const float allowance = move.gesture->GetScoreWeight() * Song::Instance().GetSecondsPerBeat() * (tempoFactor + 1);
    return move.seconds <= allowance ? Form::Waiting : Form::Wrong;
}

void GestureDancingController::ScoreWrong(float dt) {
    move.total += kPointsPerSecond * dt;
    EarnBonus(settings.gesture.wrong.bonus * dt);
    AddPerformance(settings.gesture.wrong.performance * dt);
    EaseSignal(-1, kSignalDriftRate * dt);
}

void GestureDancingController::ScoreCorrect(float dt) {
    const Gesture& gesture = *move.gesture;
    const float dancedBeat = (gesture.GetExpectedInterval(0) + gesture.GetExpectedInterval(kTempoMemorySeconds)) / 2;
    const float deviation =
        GestureDeviationCurve(Song::Instance().GetSecondsPerBeat(), dancedBeat, gesture.GetTimingTolerance());
    const float spreads = deviation / kTimingSpread;
    const float weight = std::exp(-spreads * spreads / 2);
    const float points = kPointsPerSecond * dt * weight;

    move.total += kPointsPerSecond * dt;
    move.matched += points;
    const DancingSettings::Reward& reward = settings.gesture.correct;
    AddScore(points * reward.score);
    EarnBonus((0.5f + 0.5f * weight) * dt * reward.bonus);
    AddPerformance(reward.performance * dt * weight);
    EaseSignal(deviation, kSignalFollowRate * dt);
}

void GestureDancingController::EaseSignal(float target, float amount) {
    signal = ClampFloat(-1, Lerp(signal, target, MinFloat(amount, 1)), 1);
}

}  // namespace tavrolo
