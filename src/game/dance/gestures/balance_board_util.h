#pragma once

#include "engine/foundation/math/vector.h"
#include "engine/foundation/singleton.h"
#include "game/dance/gestures/history_ring.h"
#include "game/services/engine_names.h"

namespace tavrolo {

/// One reading of the balance board. Each array has a value for each corner.
struct BoardEntry {
    Vector2 balance;  // Where the weight rests, from the board's centre.
    std::array<float, 4> load{};
    std::array<float, 4> press{};
    std::array<float, 4> settledPress{};  // The slow part of `press`.
    float weight = 0;
};

/// The balance board's history. No device of this build feeds it: a board would call `AddEntry`.
class BalanceBoardUtil : public Singleton<BalanceBoardUtil> {
public:
    static constexpr unsigned kHistorySize = 128;

    void Reset() {
        elapsed = 0;
        active = false;
    }

    void Update(float dt) {
        if (active) elapsed += dt;
    }
    /// A board is only read, so it takes no input.
    bool HandleInput(float) { return false; }

    void SetActive(bool value) { active = value; }
    bool IsActive() const { return active; }

    /// Whether the last calibration of the board succeeded. A reset keeps it: it belongs to the board.
    void SetCalibrated(bool value) { calibrated = value; }
    bool IsCalibrated() const { return calibrated; }
    float GetElapsedTime() const { return elapsed; }

    void AddEntry(const BoardEntry& entry) { history.Append(entry); }
    const BoardEntry& GetEntry(unsigned age = 0) const { return history.Get(age); }
    BoardEntry& GetNextEntry(unsigned age = 0) { return history.GetNext(age); }

    /// Counts a peak in the newest entry, and returns how many that has.
    unsigned CountPeak() { return ++history.NewestCounter(); }
    void SetPeakCounter(unsigned position, unsigned value) { history.Counter(position) = value; }
    void IncrementPeakCounter(unsigned position) { ++history.Counter(position); }
    void ClearPeakCounters() { history.ClearCounters(); }

private:
    HistoryRing<BoardEntry, kHistorySize> history;
    float elapsed = 0;
    bool active = false;
    bool calibrated = false;
};

}  // namespace tavrolo
