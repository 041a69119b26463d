#include "game/tools/songeditor/editor_fixture.h"

#include "engine/input/input_controller.h"
#include "game/services/input/input_mapper_tavrolo.h"
#include "game/services/rules/game_logic.h"
#include "game/tools/songeditor/event_strip.h"

namespace tavrolo {

using platform::Input;

EditorTest::EditorTest() {
    StartEngine({.graphics = false, .bakedData = true});
    InputController::Instance().RegisterInputMapper("tavrolo", std::make_unique<InputMapperTavrolo>());
    GameLogic::Instance().SetAllDeviceTypes(DeviceType::Keyboard);
    TheSong().GetRecord().secondsPerBeat = kBeat;
    TheSong().GetRecord().beatsPerMinute = 60 / kBeat;
    TheSong().hooks.createEvent = [] { return SongEditor::Instance().CreateToolBoxEvent(); };
    Application().onUpdate = [](float dt) { SongEditor::Instance().Update(dt); };
}

EditorTest::~EditorTest() {
    Editor().Clear();
    TheSong().Unload();
}

ControllerEvent& EditorTest::AddStep(float time, float duration, int lane, InputType type) {
    auto step = std::make_unique<ControllerEvent>();
    step->SetName(TheSong().MakeEventName());
    step->time = time;
    step->duration = duration;
    step->track = lane;
    step->SetInputType(type);
    return static_cast<ControllerEvent&>(*TheSong().AppendEvent(std::move(step)));
}

void EditorTest::Rebuild() {
    Editor().Clear();
    Editor().Rebuild();
    Editor().SetActive(true);
    Editor().Pause();
    Step();
}

Vector2 EditorTest::TrackPoint(float time, int lane) {
    return {Track().TimeToX(time), Track().GetArea().y + 22 + 33 * static_cast<float>(lane)};
}

void EditorTest::MoveTo(const Vector2& point) {
    Input().MoveMouseTo(point.x, point.y);
    Step();
}

void EditorTest::Press(MouseButton button, bool down) {
    Input().SetMouseButton(button, down);
    Step();
}

void EditorTest::Drag(const Vector2& from, const Vector2& to, MouseButton button) {
    MoveTo(from);
    Press(button, true);
    MoveTo(to);
    Press(button, false);
}

void EditorTest::Click(const Vector2& at, MouseButton button) {
    MoveTo(at);
    Press(button, true);
    Press(button, false);
}

void EditorTest::Tap(Key key, std::initializer_list<Key> held) {
    for (const Key each : held) Input().SetKey(each, true);
    Input().SetKey(key, true);
    Step();
    Input().SetKey(key, false);
    for (const Key each : held) Input().SetKey(each, false);
    Step();
}

void EditorTest::TurnWheel(float notches, bool withControl) {
    Input().SetKey(Key::LeftControl, withControl);
    Input().TurnWheel(notches);
    Step();
    Input().SetKey(Key::LeftControl, false);
    Step();
}

std::vector<float> EditorTest::SelectedTimes() {
    std::vector<float> times;
    for (const EventStrip* strip : Track().GetSelection()) times.push_back(strip->GetEvent().time);
    return times;
}

}  // namespace tavrolo
