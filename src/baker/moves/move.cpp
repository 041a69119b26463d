#include "baker/moves/move.h"

namespace baker {

Move Move::Mirrored() const {
    Move mirrored = *this;
    for (const ControlInfo& info : kControls) {
        mirrored.keys[info.control] = keys[info.opposite];
        for (Key& key : mirrored.keys[info.control]) {
            for (size_t i = 0; i < info.numbers; ++i) {
                if (info.negatedInMirror >> i & 1) key.setting[i] = -key.setting[i];
            }
        }
    }
    return mirrored;
}

float BeatsOf(const Routine& routine) {
    float beats = 0;
    for (const Phrase& phrase : routine) beats += phrase.beats;
    return beats;
}

}  // namespace baker
