#pragma once

#include <vector>

#include "baker/moves/move.h"

namespace baker {

/// A routine's keys laid end to end, so that one move flows into the next just as one key does into the next.
/// Curves never overshoot their keys, which keeps a planted foot still; a foot that has to go elsewhere steps there.
class Timeline {
public:
    /// Every control of the routine must have a key.
    explicit Timeline(const Routine& routine);

    /// Before its first key and after its last, a control holds still.
    Setting At(Control control, float beat) const;

private:
    void Append(Control control, Key key, float pace);

    PerControl<std::vector<Key>> keys;
};

}  // namespace baker
