#include "game/services/state/game_state_stack.h"

#include <atomic>
#include <thread>

#include <gmock/gmock.h>

#include "engine/data/messages/message_server.h"
#include "engine/data/object/factory.h"
#include "engine/input/input_controller.h"
#include "engine/render/render_engine.h"
#include "support/sandbox.h"

namespace tavrolo {
namespace {

using testing::ElementsAre;

/// What the probes of one test did, and what holds up their loading.
struct Script : Singleton<Script> {
    void Note(const std::string& event) {
        std::lock_guard lock(mutex);
        events += events.empty() ? event : ' ' + event;
    }

    std::string Take() {
        std::lock_guard lock(mutex);
        return std::exchange(events, {});
    }

    std::mutex mutex;
    std::string events;
    std::atomic<bool> holdLoad = false;
    std::thread::id loadThread;
};

struct Probe : GameState, MessageListener {
    Probe() { MessageServer::Instance().AddListener(this); }

    void Init(GameStateParameters& parameters) override {
        name = parameters.GetString("name");
        lively = parameters.Has("lively");
        RenderEngine::Instance().SetViews({&GetRenderView(), &secondView});
        Note("init");
    }
    void Load(GameStateParameters&) override {
        script.holdLoad.wait(true);
        script.loadThread = std::this_thread::get_id();
        Note("load");
    }
    void Start(GameStateParameters&) override { NoteInOwnViews("start"); }
    void Exit() override { Note("exit"); }
    void Update(float) override { NoteInOwnViews("update"); }
    void Render() override { NoteInOwnViews("render"); }
    bool UpdateWhenCovered() const override { return lively; }
    bool OnMessage(MessageId, const Variant&) override {
        Note("hear");
        return false;
    }

    void Note(const char* event) { script.Note(name + '.' + event); }
    void NoteInOwnViews(const char* event) {
        EXPECT_THAT(RenderEngine::Instance().GetViews(), ElementsAre(&GetRenderView(), &secondView)) << name << event;
        Note(event);
    }

    Script& script = Script::Instance();
    String name;
    bool lively = false;
    RenderView secondView;
};

class GameStateStackThreadTest : public SandboxTest {
protected:
    GameStateStackThreadTest() { Factory<GameState>::Instance().Register<Probe>("Probe"); }

    static GameStateParameters Named(const char* name) { return GameStateParameters("Probe").SetString("Name", name); }
    static bool IsInputOn() { return InputController::Instance().GetEnabledStates().at(0).enabled; }

    std::string Settle() {
        while (stack.IsChanging()) stack.ProcessQueue();
        return script.Take();
    }

    void ReleaseLoad() {
        script.holdLoad = false;
        script.holdLoad.notify_all();
    }

    Script& script = Script::Instance();
    GameStateStack stack;
};

TEST_F(GameStateStackThreadTest, CommandsRunInOrderOneLoadAtATime) {
    stack.Push(Named("a"));
    stack.Push(Named("b"));
    stack.Pop();
    stack.Push(Named("c"));
    EXPECT_EQ(Settle(), "a.init a.load a.start b.init b.load b.start b.exit c.init c.load c.start");
    EXPECT_NE(script.loadThread, std::this_thread::get_id());

    stack.Switch(Named("d"));
    EXPECT_EQ(Settle(), "c.exit a.exit d.init d.load d.start");

    stack.Push(Named("e"));
    stack.Switch(Named("f"));
    EXPECT_EQ(Settle(), "e.init e.load e.start e.exit d.exit f.init f.load f.start");
    EXPECT_EQ(stack.GetStateCount(), 1u);
}

TEST_F(GameStateStackThreadTest, APushTakesTwoPassesEvenOnTheMainThread) {
    stack.SetLoadOnLoaderThread(false);
    stack.Push(Named("a"));
    stack.ProcessQueue();
    EXPECT_EQ(script.Take(), "a.init a.load");
    stack.ProcessQueue();
    EXPECT_EQ(script.Take(), "a.start");
}

TEST_F(GameStateStackThreadTest, CoveredStatesRenderAndUpdateOnlyIfTheyAsk) {
    stack.Push(Named("a").SetInt("lively", 1));
    stack.Push(Named("b"));
    stack.Push(Named("c"));
    Settle();

    stack.Update(0.1f);
    stack.Render();

    EXPECT_EQ(script.Take(), "a.update c.update a.render b.render c.render");
}

TEST_F(GameStateStackThreadTest, ALoadingStateHearsNothingAndKeepsItsViews) {
    stack.Push(Named("a"));
    Settle();
    script.holdLoad = true;
    stack.Push(Named("b"));

    stack.ProcessQueue();
    stack.ProcessQueue();
    stack.Update(0.1f);
    MessageServer::Instance().SendMessage("Test/ping");
    EXPECT_FALSE(IsInputOn());
    ReleaseLoad();
    EXPECT_EQ(Settle(), "b.init a.update a.hear b.load b.start");

    MessageServer::Instance().SendMessage("Test/ping");
    EXPECT_EQ(script.Take(), "a.hear b.hear");
    EXPECT_TRUE(IsInputOn());
}

TEST_F(GameStateStackThreadTest, PoppingLeavesNoDanglingView) {
    stack.Push(Named("a"));
    stack.Push(Named("b"));
    stack.Pop();
    Settle();
    EXPECT_EQ(RenderEngine::Instance().GetViews().at(0), &stack.GetTop()->GetRenderView());

    stack.Pop();
    Settle();
    EXPECT_THAT(RenderEngine::Instance().GetViews(), ElementsAre(nullptr));
}

TEST_F(GameStateStackThreadTest, ImpossibleCommandsAreDropped) {
    stack.Pop();
    stack.Push(GameStateParameters("Nonesuch"));

    EXPECT_EQ(Settle(), "");
    EXPECT_EQ(TakeReports(), "Factory: could not create\n\"Nonesuch\"\n");
    EXPECT_TRUE(IsInputOn());
}

TEST_F(GameStateStackThreadTest, QuittingDuringALoadWaitsForItAndEndsTheState) {
    stack.Push(Named("a"));
    Settle();
    script.holdLoad = true;
    stack.Push(Named("b"));
    stack.Push(Named("never"));
    stack.ProcessQueue();
    const std::jthread slowDisk([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ReleaseLoad();
    });

    stack.PopAll();

    EXPECT_EQ(Settle(), "b.init b.load b.exit a.exit");
}

TEST(GameStateParametersTest, KeysIgnoreCaseAndReadingAddsThem) {
    GameStateParameters parameters("State");
    parameters.SetString("X", "old").SetFloat("x", 0.5f);
    EXPECT_EQ(parameters.GetString("X"), "0.500000");
    EXPECT_EQ(parameters.GetFloat("x"), 0.5f);

    EXPECT_FALSE(parameters.Has("missing"));
    EXPECT_EQ(parameters.GetInt("Missing"), 0);
    EXPECT_TRUE(parameters.Has("missing"));
}

}  // namespace
}  // namespace tavrolo
