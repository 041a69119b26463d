#include <thread>

#include <gmock/gmock.h>

#include "engine/foundation/log.h"
#include "engine/foundation/ref.h"
#include "engine/foundation/singleton.h"
#include "engine/foundation/worker_thread.h"

namespace orvandel {
namespace {

std::string deaths;

struct Older : Singleton<Older> {
    ~Older() { deaths += "older "; }
};

struct Younger : Singleton<Younger> {
    Younger() { Older::Instance(); }
    ~Younger() { deaths += "younger "; }
};

struct Shared : ReferenceCounted {
    ~Shared() override { deaths += Ref<Shared>::IfAlive(this) ? "revived " : "shared "; }
};

TEST(Singleton, DiesBeforeWhatItsConstructorUsedAndComesBack) {
    deaths.clear();
    for (int run = 0; run < 2; ++run) {
        Younger::Instance();
        DestroySingletons();
        EXPECT_EQ(Older::Existing(), nullptr);
    }
    EXPECT_EQ(deaths, "younger older younger older ");
}

TEST(WorkerThread, SharesReferencesAndSingletonsWithItsCaller) {
    deaths.clear();
    Ref<Shared> shared = MakeRef<Shared>();
    const auto copyOften = [](const Ref<Shared>& ref) {
        for (int i = 0; i < 10000; ++i) Ref<Shared>(ref).Reset();
    };

    WorkerThread worker(-1, "Test");
    Older* seenByWorker = nullptr;
    worker.StartJob([&, shared] {
        seenByWorker = &Older::Instance();
        copyOften(shared);
    });
    const Older* seenHere = &Older::Instance();
    copyOften(shared);
    shared.Reset();
    while (!worker.IsDone()) std::this_thread::yield();

    EXPECT_EQ(seenByWorker, seenHere);
    EXPECT_EQ(deaths, "shared ");
    DestroySingletons();
}

TEST(WorkerThread, RunsEveryJobEvenWhenDestroyedAtOnce) {
    int runs = 0;
    {
        WorkerThread worker(0, "Test");
        for (int i = 0; i < 100; ++i) worker.StartJob([&] { ++runs; });
    }
    EXPECT_EQ(runs, 100);
}

TEST(LogDeathTest, OnlyReportsAndFatalErrorsAreHeard) {
    const auto fail = [] {
        SetFatalErrorBoxEnabled(false);
        LoadStepHook("trace");
        DebugPrint("report %d\n", 1);
        FatalError("no %s", "data");
    };
    EXPECT_EXIT(fail(), testing::ExitedWithCode(226), "^report 1\nno data\n$");
}

TEST(Log, TraceLinesAreIndentedForTheirOwnThreadOnly) {
    SetTraceEnabled(true);
    testing::internal::CaptureStderr();
    {
        const TraceIndent step;
        LoadStepHook("inner %d\n", 1);
        std::thread([] { LoadStepHook("beside"); }).join();
    }
    LoadStepHook("outer");
    SetTraceEnabled(false);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "  inner 1\nbeside\nouter\n");
}

}  // namespace
}  // namespace orvandel
