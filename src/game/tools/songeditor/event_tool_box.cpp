#include "game/tools/songeditor/event_tool_box.h"

#include <algorithm>

#include "engine/render/device/render_device.h"
#include "game/dance/gestures/gesture_manager.h"
#include "game/dance/judging/controller_event.h"
#include "game/dance/judging/gesture_event.h"
#include "game/services/rules/game_logic.h"
#include "game/tools/songeditor/editor_input.h"
#include "game/tools/songeditor/editor_look.h"

namespace tavrolo {
namespace {

using namespace editor_look;

constexpr float kRightMargin = 230;
constexpr float kTop = 30;
constexpr float kWidth = 200;
constexpr float kBelow = 260;
constexpr float kRowTop = 25;
constexpr float kRowPitch = 25;
constexpr float kRowHeight = 20;

/// Of stick and mat steps, in palette order.
struct NamedType {
    const char* name;
    InputType type;
};

constexpr NamedType kStickEntries[] = {
    {"LStick Left", InputType::LeftStickLeft},    {"LStick Up", InputType::LeftStickUp},
    {"LStick Right", InputType::LeftStickRight},  {"LStick Down", InputType::LeftStickDown},
    {"RStick Left", InputType::RightStickLeft},   {"RStick Up", InputType::RightStickUp},
    {"RStick Right", InputType::RightStickRight}, {"RStick Down", InputType::RightStickDown},
};

constexpr NamedType kMatEntries[] = {
    {"DanceMat Left", InputType::MatLeft},
    {"DanceMat Up", InputType::MatUp},
    {"DanceMat Right", InputType::MatRight},
    {"DanceMat Down", InputType::MatDown},
};

enum class Palette { Gestures, Sticks, Mat, None };

Palette PaletteOfFirstPlayer() {
    switch (GameLogic::Instance().GetDeviceType(0)) {
    case DeviceType::Gesture:
    case DeviceType::BalanceBoard: return Palette::Gestures;
    case DeviceType::Controller:
    case DeviceType::Keyboard: return Palette::Sticks;
    case DeviceType::DanceMat:
    case DeviceType::SharedKeyboard: return Palette::Mat;
    }
    return Palette::None;
}

/// `type` stepped by one within [first, last], round at the ends.
int StepWithin(int type, int step, InputType first, InputType last) {
    const int low = static_cast<int>(first);
    const int high = static_cast<int>(last);
    const int next = type + step;
    return next > high ? low : next < low ? high : next;
}

}  // namespace

void EventToolBox::Build() {
    const RenderDevice& device = RenderDevice::Instance();
    const auto width = static_cast<float>(device.GetWidth());
    const auto height = static_cast<float>(device.GetHeight());
    area = {width - kRightMargin, kTop, kWidth, height - kBelow};

    const auto addTypes = [&](std::span<const NamedType> named) {
        for (const auto& [name, type] : named) entries.push_back({name, static_cast<int>(type), {}});
    };
    switch (PaletteOfFirstPlayer()) {
    case Palette::Gestures:
        for (int slot = 0; slot < kGestureEntryCount; ++slot) {
            entries.push_back({GestureManager::GetGestureName(slot), kGestureEntry, {}});
        }
        break;
    case Palette::Sticks: addTypes(kStickEntries); break;
    case Palette::Mat: addTypes(kMatEntries); break;
    case Palette::None: break;
    }
    selected = entries.empty() ? -1 : std::max(selected, 0);
    selected = ClampIndex(selected);
    // A long palette closes its rows up to stay inside the panel.
    const float pitch =
        entries.empty() ? kRowPitch : std::min(kRowPitch, (area.height - kRowTop) / static_cast<float>(entries.size()));
    const float rowHeight = std::min(kRowHeight, pitch - 2);
    for (int i = 0; i < std::ssize(entries); ++i) {
        entries[i].rect = {area.x + 5, area.y + kRowTop + pitch * static_cast<float>(i), area.width - 10, rowHeight};
    }
}

int EventToolBox::ClampIndex(int index) const {
    return entries.empty() ? -1 : std::clamp(index, 0, static_cast<int>(entries.size()) - 1);
}

void EventToolBox::HandleInput() {
    using namespace editor_input;
    const Vector2 mouse = MousePosition();
    const auto over = std::ranges::find_if(entries, [&](const Entry& entry) { return entry.rect.Contains(mouse); });
    hovered = over == entries.end() ? -1 : static_cast<int>(over - entries.begin());
    if (WentDown(MouseButton::Left) && area.Contains(mouse) && hovered != -1) selected = hovered;

    const float wheel = Wheel();
    if (IsControlHeld() && wheel != 0) selected = ClampIndex(selected + (wheel < 0 ? 1 : -1));
}

void EventToolBox::Render() const {
    Fill(area, kPanel);
    for (int i = 0; i < std::ssize(entries); ++i) {
        const Entry& entry = entries[i];
        Fill(entry.rect, i == selected ? kChosenEntry : kPanelLight);
        DrawEditorText(entry.name, entry.rect.x + 3, entry.rect.y + 3, kWidth, kRowHeight);
        if (i == hovered || i == selected) Outline(entry.rect, Color32::kWhite);
    }
    DrawEditorText("Available Input Events:", area.x + 5, area.y + 5, area.width, area.height);
}

std::unique_ptr<SongEvent> EventToolBox::CreateEvent() const {
    if (selected < 0 || selected >= std::ssize(entries)) return nullptr;
    const Entry& entry = entries[selected];
    switch (PaletteOfFirstPlayer()) {
    case Palette::Gestures: {
        auto event = std::make_unique<GestureEvent>();
        event->SetGestureName(entry.name);
        return event;
    }
    case Palette::Sticks:
    case Palette::Mat: {
        auto event = std::make_unique<ControllerEvent>();
        event->SetInputType(static_cast<InputType>(entry.inputType));
        return event;
    }
    case Palette::None: break;
    }
    return nullptr;
}

void EventToolBox::NextInputKind(SongEvent& event) const {
    StepKind(event, 1);
}

void EventToolBox::PreviousInputKind(SongEvent& event) const {
    StepKind(event, -1);
}

void EventToolBox::StepKind(SongEvent& event, int step) const {
    const Palette palette = PaletteOfFirstPlayer();
    if (palette == Palette::Gestures) {
        auto* gesture = dynamic_cast<GestureEvent*>(&event);
        if (!gesture) return;
        const auto found = std::ranges::find(entries, gesture->GetGestureName(), &Entry::name);
        if (found == entries.end()) return;
        const auto count = std::ssize(entries);
        gesture->SetGestureName(entries[((found - entries.begin()) + step + count) % count].name);
        return;
    }
    auto* controller = dynamic_cast<ControllerEvent*>(&event);
    if (!controller || palette == Palette::None) return;
    const int type = static_cast<int>(controller->GetInputType());
    const int next = palette == Palette::Sticks
                         ? StepWithin(type, step, InputType::LeftStickLeft, InputType::RightStickDown)
                         : StepWithin(type, step, InputType::MatLeft, InputType::MatDown);
    controller->SetInputType(static_cast<InputType>(next));
}

}  // namespace tavrolo
