#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/foundation/worker_thread.h"
#include "game/services/state/game_state.h"

namespace tavrolo {

/// Owns the game's states and is the one place where they come and go. Changes are queued and carried out in order by
/// `ProcessQueue`. A push takes at least two frames: the state loads on the "Loader" thread, with all input switched
/// off, and whatever is queued behind it waits. A push of an unknown name is reported and dropped; a pop of nothing is
/// ignored.
///
/// It belongs to the main thread, except that a loading state may cause a `Push`, `Pop` or `Switch`.
class GameStateStack : NonCopyable {
public:
    GameStateStack();
    ~GameStateStack();

    void Push(GameStateParameters parameters);
    void Pop();
    /// Replaces every state that is on the stack when the command's turn comes.
    void Switch(GameStateParameters parameters);

    /// Once a frame, in this order.
    void ProcessQueue();
    void Update(float dt);
    void Render();

    /// For shutting down: lets a running load finish, ends every state at once, the newest first, and drops the queue.
    void PopAll();

    size_t GetStateCount() const { return states.size(); }
    /// Null when the stack is empty.
    GameState* GetTop() const { return states.empty() ? nullptr : states.back().state.get(); }

    /// True while a state is loading or a change is queued.
    bool IsChanging() const;

    /// Without the loader thread, `Load` follows `Init` at once.
    void SetLoadOnLoaderThread(bool enabled) { loadOnLoaderThread = enabled; }

private:
    /// The parameters of a push, or nothing for a pop.
    struct Command {
        std::optional<GameStateParameters> push;
        bool replacesAll = false;
    };

    struct Entry {
        std::unique_ptr<GameState> state;
        /// What the state gave the `RenderEngine`, to be put back whenever the state runs.
        std::vector<RenderView*> views;
    };

    struct Pending {
        Entry entry;
        GameStateParameters parameters;
    };

    void Enqueue(Command command);
    /// Null when the queue is empty.
    Command* PeekCommand();
    void DropCommand();

    /// Creates the state in the first pass and starts it in the one after its load: true once the command is done.
    bool ExecutePush(Command& command);
    void CreateState(GameStateParameters parameters);
    void FinishPush();
    void PlacePending();
    void PopTop();
    static void RestoreViews(const Entry& entry);

    mutable std::mutex queueMutex;
    std::deque<Command> commands;
    /// Bottom first.
    std::vector<Entry> states;
    /// Belongs to the loader while that is busy.
    std::optional<Pending> pending;
    bool loadOnLoaderThread = true;
    WorkerThread loader;
};

}  // namespace tavrolo
