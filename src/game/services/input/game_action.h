#pragma once

#include "engine/input/input_id.h"
#include "game/services/engine_names.h"

/// What the player can ask of the game, as ids for `InputController::GetValue`. Most have a name as well. The numbers
/// are meant to read as decimals, which is why they skip 0x0A to 0x0F.
namespace tavrolo::GameAction {

inline constexpr InputId kCameraRotateX = 0x40504000;
inline constexpr InputId kCameraRotateY = 0x40504001;
inline constexpr InputId kCameraMove = 0x40504002;
inline constexpr InputId kCameraStrafe = 0x40504003;

inline constexpr InputId kMenuPressed = 0x40514000;
inline constexpr InputId kMenuRelease = 0x40514001;
inline constexpr InputId kMenuBack = 0x40514002;
inline constexpr InputId kMenuForward = 0x40514003;
inline constexpr InputId kMenuClickLeft = 0x40514004;
inline constexpr InputId kMenuClickUp = 0x40514005;
inline constexpr InputId kMenuClickRight = 0x40514006;
inline constexpr InputId kMenuClickDown = 0x40514007;
inline constexpr InputId kMenuEnter = 0x40514008;
inline constexpr InputId kMenuPressedEvent = 0x40514009;
inline constexpr InputId kMenuShoulderLeftUp = 0x40514010;
inline constexpr InputId kMenuShoulderRightUp = 0x40514011;
inline constexpr InputId kMenuColorMinus = 0x40514012;
inline constexpr InputId kMenuColorPlus = 0x40514013;
inline constexpr InputId kTextEntryLeft = 0x40514014;
inline constexpr InputId kTextEntryRight = 0x40514015;
inline constexpr InputId kTextEntryUp = 0x40514016;
inline constexpr InputId kTextEntryDown = 0x40514017;
inline constexpr InputId kTextEntryConfirm = 0x40514018;
inline constexpr InputId kTextEntryCancel = 0x40514019;
inline constexpr InputId kMenuHeldLeft = 0x40514020;
inline constexpr InputId kMenuHeldUp = 0x40514021;
inline constexpr InputId kMenuHeldRight = 0x40514022;
inline constexpr InputId kMenuHeldDown = 0x40514023;
inline constexpr InputId kMenuPause = 0x40514024;
inline constexpr InputId kMenuCustomization = 0x40514025;
inline constexpr InputId kMenuJoin = 0x40514026;
inline constexpr InputId kMenuButtonX = 0x40514027;
inline constexpr InputId kMenuButtonY = 0x40514028;
inline constexpr InputId kMenuButtonA = 0x40514029;
inline constexpr InputId kMenuButtonB = 0x40514030;
inline constexpr InputId kMenuButtonLeftShoulder = 0x40514031;
inline constexpr InputId kMenuButtonRightShoulder = 0x40514032;
inline constexpr InputId kMenuButtonLeftThumb = 0x40514033;
inline constexpr InputId kMenuButtonRightThumb = 0x40514034;
inline constexpr InputId kMenuStartGame = 0x40514038;

inline constexpr InputId kGameStateBack = 0x40524000;

inline constexpr InputId kCursorClick = 0x40534000;
inline constexpr InputId kCursorPositionX = 0x40534001;
inline constexpr InputId kCursorPositionY = 0x40534002;

inline constexpr InputId kDebugToggleInput = 0x40544000;
inline constexpr InputId kDebugToggleConsole = 0x40544001;
inline constexpr InputId kDebugToggleMetronome = 0x40544002;
inline constexpr InputId kDebugToggleBalanceBoard = 0x40544003;
inline constexpr InputId kDebugKeyK = 0x40544004;
inline constexpr InputId kDebugKeyA = 0x40544005;
inline constexpr InputId kDebugKeyB = 0x40544006;
inline constexpr InputId kDebugKeyDown = 0x40544007;

inline constexpr InputId kAccelerationX = 0x40554000;
inline constexpr InputId kAccelerationY = 0x40554001;
inline constexpr InputId kAccelerationZ = 0x40554002;
inline constexpr InputId kButton1 = 0x40554003;
inline constexpr InputId kButton2 = 0x40554004;
inline constexpr InputId kButton3 = 0x40554005;
inline constexpr InputId kButton4 = 0x40554006;
inline constexpr InputId kLeftStickCentred = 0x40554007;
inline constexpr InputId kLeftStickLeft = 0x40554008;
inline constexpr InputId kLeftStickUp = 0x40554009;
inline constexpr InputId kLeftStickRight = 0x40554010;
inline constexpr InputId kLeftStickDown = 0x40554011;
inline constexpr InputId kRightStickCentred = 0x40554012;
inline constexpr InputId kRightStickLeft = 0x40554013;
inline constexpr InputId kRightStickUp = 0x40554014;
inline constexpr InputId kRightStickRight = 0x40554015;
inline constexpr InputId kRightStickDown = 0x40554016;
inline constexpr InputId kMatLeft = 0x40554017;
inline constexpr InputId kMatUp = 0x40554018;
inline constexpr InputId kMatRight = 0x40554019;
inline constexpr InputId kMatDown = 0x40554020;
inline constexpr InputId kDancingRestart = 0x40554021;
inline constexpr InputId kDancingChangeValue = 0x40554022;
inline constexpr InputId kActivateBonus = 0x40554023;
inline constexpr InputId kSkipIntro = 0x40554024;

inline constexpr InputId kRenderTestRotateX = 0x40564000;
inline constexpr InputId kRenderTestRotateY = 0x40564001;
inline constexpr InputId kRenderTestRotateObject = 0x40564002;
inline constexpr InputId kRenderTestMoveObject = 0x40564003;

inline constexpr InputId kSongEditorActivate = 0x40574000;
inline constexpr InputId kSongEditorPlayStop = 0x40574001;

inline constexpr InputId kCreditsExit = 0x40584000;

}  // namespace tavrolo::GameAction
