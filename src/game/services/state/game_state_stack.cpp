#include "game/services/state/game_state_stack.h"

#include <chrono>
#include <thread>

#include "engine/data/object/factory.h"
#include "engine/input/input_controller.h"
#include "engine/render/render_engine.h"
#include "platform/system/memory.h"

namespace tavrolo {
namespace {

constexpr int kLoaderPriority = -1;
// Gives the processor to the loader at the cost of the loading screen's frame rate.
constexpr std::chrono::milliseconds kSleepWhileLoading(15);

void SetMuted(GameState& state, bool muted) {
    if (auto* listener = dynamic_cast<MessageListener*>(&state)) listener->SetMuted(muted);
}

}  // namespace

GameStateStack::GameStateStack() : loader(kLoaderPriority, "Loader") {}

GameStateStack::~GameStateStack() {
    PopAll();
}

void GameStateStack::Push(GameStateParameters parameters) {
    Enqueue({std::move(parameters)});
}

void GameStateStack::Pop() {
    Enqueue({});
}

void GameStateStack::Switch(GameStateParameters parameters) {
    Enqueue({std::move(parameters), true});
}

void GameStateStack::Enqueue(Command command) {
    std::lock_guard lock(queueMutex);
    commands.push_back(std::move(command));
}

GameStateStack::Command* GameStateStack::PeekCommand() {
    std::lock_guard lock(queueMutex);
    return commands.empty() ? nullptr : &commands.front();
}

void GameStateStack::DropCommand() {
    std::lock_guard lock(queueMutex);
    commands.pop_front();
}

bool GameStateStack::IsChanging() const {
    std::lock_guard lock(queueMutex);
    return pending || !commands.empty();
}

// A command stays at the front until it is done: new ones are added behind it, which leaves it where it is.
void GameStateStack::ProcessQueue() {
    if (!loader.IsDone()) {
        std::this_thread::sleep_for(kSleepWhileLoading);
        return;
    }
    while (Command* command = PeekCommand()) {
        if (command->push) {
            if (!ExecutePush(*command)) return;
        } else if (!states.empty()) {
            PopTop();
        }
        DropCommand();
    }
}

bool GameStateStack::ExecutePush(Command& command) {
    if (pending) {
        FinishPush();
        InputController::Instance().SetAllMappersEnabled(true);
        return true;
    }
    while (command.replacesAll && !states.empty()) PopTop();
    InputController::Instance().SetAllMappersEnabled(false);
    CreateState(std::move(*command.push));
    if (pending) return false;

    // Nothing to wait for: the command is dropped, with the input it has taken away.
    InputController::Instance().SetAllMappersEnabled(true);
    return true;
}

void GameStateStack::CreateState(GameStateParameters parameters) {
    std::unique_ptr<GameState> created = Factory<GameState>::Instance().Create(parameters.GetName());
    if (!created) return;

    GameState& state = *created;
    pending = Pending{{std::move(created)}, std::move(parameters)};
    state.CreateCameras();
    state.Init(pending->parameters);
    // Kept now, because the states below put their own views back every frame of the load.
    pending->entry.views = RenderEngine::Instance().GetViews();

    SetMuted(state, true);
    const auto load = [this] {
        pending->entry.state->Load(pending->parameters);
        // By now the states that this one replaced are gone, and the load has let go of what it made on the way. The
        // allocator would keep all those pages resident until some later load reused them; giving them back takes
        // up to a few tens of milliseconds, which the loading screen hides.
        platform::ReturnFreeMemory();
    };
    if (loadOnLoaderThread) {
        loader.StartJob(load);
    } else {
        load();
    }
}

void GameStateStack::FinishPush() {
    auto& [entry, parameters] = *pending;
    SetMuted(*entry.state, false);
    RestoreViews(entry);
    entry.state->Start(parameters);
    entry.views = RenderEngine::Instance().GetViews();
    PlacePending();
}

void GameStateStack::PlacePending() {
    states.push_back(std::move(pending->entry));
    pending.reset();
}

void GameStateStack::PopTop() {
    GameState& top = *states.back().state;
    top.Exit();
    top.ReleaseCameras();
    states.back().state.reset();
    states.pop_back();

    RenderEngine::Instance().SetViews({nullptr});
    if (!states.empty()) RestoreViews(states.back());
}

void GameStateStack::PopAll() {
    loader.Wait();
    if (pending) {
        PlacePending();
        InputController::Instance().SetAllMappersEnabled(true);
    }
    while (!states.empty()) PopTop();

    std::lock_guard lock(queueMutex);
    commands.clear();
}

void GameStateStack::RestoreViews(const Entry& entry) {
    if (!entry.views.empty()) RenderEngine::Instance().SetViews(entry.views);
}

void GameStateStack::Update(float dt) {
    for (const Entry& entry : states) {
        RestoreViews(entry);
        if (entry.state->UpdateWhenCovered() || &entry == &states.back()) entry.state->Update(dt);
    }
}

void GameStateStack::Render() {
    for (const Entry& entry : states) {
        RestoreViews(entry);
        entry.state->Render();
    }
}

}  // namespace tavrolo
