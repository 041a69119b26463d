// The half of `Song` that keeps the events and those who listen to them.

#include <algorithm>

#include "engine/data/cast/cast_tree.h"
#include "engine/foundation/log.h"
#include "game/services/rules/game_logic.h"
#include "game/services/song/input_event_listener.h"
#include "game/services/song/song.h"

namespace tavrolo {
namespace {

constexpr const char* kEventsCast = "SongEvents";

CastTree& Casts() {
    return CastManager::Instance().GetTree();
}

}  // namespace

const char* Song::GetSongFileSuffix(DeviceType device) {
    switch (device) {
    case DeviceType::Controller:
    case DeviceType::Keyboard: return "controller";
    case DeviceType::DanceMat:
    case DeviceType::SharedKeyboard: return "dancemat";
    default: return "gesture";
    }
}

const char* Song::GetControlName(DeviceType device) {
    return device == DeviceType::BalanceBoard ? "balanceBoard" : GetSongFileSuffix(device);
}

Cast* Song::GetEventsCast() const {
    return Casts().FindCast(kEventsCast);
}

void Song::LoadEvents(std::string_view name) {
    DeleteEvents();
    const String stem = name.substr(0, name.find('.'));
    const char* suffix = GetSongFileSuffix(GameLogic::Instance().GetDeviceType(0));
    const String path = String::CreateFormatted("[PP]/Common/Songs/%s_%s", stem.CStr(), suffix);
    Casts().GetOrCreateCast(kEventsCast)->SetFileName(path);
    if (!Casts().Load(kEventsCast)) DebugPrint("%s: the song's steps cannot be loaded", path.CStr());
}

void Song::CollectEvents() {
    const Cast* cast = GetEventsCast();
    events = cast ? cast->GetMembers<SongEvent>() : std::vector<SongEvent*>();
    SortEvents();
    ReindexEvents();
    ResetEvents();
}

void Song::DeleteEvents() {
    events.clear();
    cursor = 0;
    if (CastManager::Existing()) Casts().DeleteCast(kEventsCast);
}

void Song::UpdateEvents(float delta) {
    SkipDoneEvents();
    for (int i = cursor; i < GetEventCount() && time >= events[i]->time - events[i]->lead; ++i) {
        events[i]->UpdateTiming(delta);
    }
}

void Song::SkipDoneEvents() {
    while (cursor < GetEventCount() && events[cursor]->GetState() == SongEvent::State::Done) ++cursor;
}

SongEvent* Song::NextEvent() {
    return cursor < GetEventCount() ? events[cursor++] : nullptr;
}

void Song::ResetEvents() {
    for (SongEvent* event : events) event->Reset();
    cursor = 0;
}

SongEvent* Song::AddEvent(float start, float duration, int track) {
    std::unique_ptr<SongEvent> created = hooks.createEvent ? hooks.createEvent() : nullptr;
    if (!created) return nullptr;
    created->SetName(MakeEventName());
    created->time = start;
    created->duration = duration;
    created->track = track;
    SongEvent* event = AppendEvent(std::move(created));
    SortEvents();
    ReindexEvents();
    return event;
}

SongEvent* Song::AppendEvent(std::unique_ptr<SongEvent> event) {
    events.push_back(event.get());
    Casts().GetOrCreateCast(kEventsCast)->AddMember(std::move(event));
    return events.back();
}

void Song::RemoveEvent(SongEvent* event) {
    const auto found = std::ranges::find(events, event);
    if (found == events.end()) return;
    if (found - events.begin() < cursor) --cursor;
    events.erase(found);
    GetEventsCast()->RemoveMember(event);
}

void Song::SortEvents() {
    std::ranges::stable_sort(events, {}, &SongEvent::time);
}

void Song::ReindexEvents() {
    for (int i = 0; i + 1 < GetEventCount(); ++i) {
        if (events[i]->duration < 0) events[i]->duration = events[i + 1]->time - events[i]->time;
    }
}

String Song::MakeEventName() const {
    const Cast* cast = GetEventsCast();
    for (int number = 0;; ++number) {
        String name = String::CreateFormatted("GestureEvent%d", number);
        if (!cast || !cast->FindMember(name)) return name;
    }
}

void Song::AddListener(InputEventListener* listener, int playerMask) {
    subscriptions.push_back({listener, playerMask});
}

void Song::RemoveListener(InputEventListener* listener) {
    const auto found = std::ranges::find(subscriptions, listener, &Subscription::listener);
    if (found != subscriptions.end()) subscriptions.erase(found);
}

void Song::Broadcast(const InputEventMessage& message) const {
    for (const auto& [listener, playerMask] : subscriptions) {
        if ((playerMask & message.playerMask) > 0) listener->OnInputEvent(message);
    }
}

}  // namespace tavrolo
