#include "engine/data/object/factory.h"
#include "game/dance/gestures/board_gestures.h"
#include "game/dance/gestures/gesture_manager.h"
#include "game/dance/gestures/pose_gestures.h"
#include "game/dance/gestures/rhythm_gestures.h"
#include "game/dance/gestures/spin_gestures.h"
#include "game/dance/gestures/strike_gestures.h"
#include "game/dance/gestures/swing_gestures.h"

namespace tavrolo {
namespace {

template <class... Move>
void RegisterMoves() {
    (GestureFactory::Instance().Register<Move>(Move().GetName()), ...);
}

}  // namespace

void RegisterGestureClasses() {
    Factory<Object>::Instance().Register<GestureSettings>("GestureSettings");

    RegisterMoves<LeftRightGesture, BottomLeftRightGesture, MiddleLeftRightGesture, TopLeftRightGesture, UpDownGesture,
                  QuorvelGesture, BackForthGesture, SwingDownGesture, ConductGesture>();
    RegisterMoves<ClapGesture, AssClapGesture, AirGuitarGesture>();
    RegisterMoves<SpinGesture, BottomSpinGesture, MiddleSpinGesture, TopSpinGesture>();
    RegisterMoves<RhythmWithoutGravityGesture, StraightVerticalGesture, TopWaveGesture, TwistGesture,
                  WindshieldWipeGesture>();
    RegisterMoves<HipShakeGesture, PirouetteGesture>();
    RegisterMoves<AirGuitarGestureWbc, ClapGestureWbc, PirouetteGestureWbc, TopSpinGestureWbc, TopWaveGestureWbc>();
}

}  // namespace tavrolo
