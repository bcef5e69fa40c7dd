#include "Core/GameEventProducer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Core/GameEventIds.h"
#include "engine/base/EngineThread.h"
#include "engine/test/TestHooks.h"

namespace {

// A listener that records its calls into a shared journal and may act from inside its handler.
struct Recorder : IGameEvent {
    Recorder(std::string n, std::vector<std::string>* j) : name(std::move(n)), journal(j) {}
    void onGameEvent(int source, int id, void* data) override {
        journal->push_back(name + ":" + std::to_string(id));
        lastSource = source;
        lastData = data;
        if (action) action();
    }
    std::string name;
    std::vector<std::string>* journal;
    std::function<void()> action;
    int lastSource = -1;
    void* lastData = reinterpret_cast<void*>(0x1);
};

struct Harness {
    GameEventProducer producer;
    std::vector<std::string> journal;
    Recorder a{"A", &journal}, b{"B", &journal}, c{"C", &journal}, d{"D", &journal};

    void addABC() {
        producer.addListener(&a);
        producer.addListener(&b);
        producer.addListener(&c);
    }
    std::vector<std::string> fire(int id) {
        journal.clear();
        producer.fireEvent(0, id);
        return journal;
    }
};

struct FanOut : ::testing::Test, Harness {};

using Calls = std::vector<std::string>;

TEST_F(FanOut, CallsInRegistrationOrderWithoutDuplicates) {
    addABC();
    producer.addListener(&b);
    EXPECT_EQ(fire(1), (Calls{"A:1", "B:1", "C:1"}));
    producer.removeListener(&b);
    EXPECT_EQ(fire(2), (Calls{"A:2", "C:2"}));
    producer.removeListener(&d);  // absent: nothing changes
    producer.removeListener(nullptr);
    producer.addListener(nullptr);
    EXPECT_EQ(fire(3), (Calls{"A:3", "C:3"}));
}

TEST_F(FanOut, PayloadWordsOfEachOverload) {
    producer.addListener(&a);
    int record = 7;
    EXPECT_EQ(producer.fireEvent(5, GM_EVT_MY_FARE, static_cast<void*>(&record)), 0);
    EXPECT_EQ(a.lastSource, 5);
    EXPECT_EQ(a.lastData, &record);
    EXPECT_EQ(producer.fireEvent(0, GM_EVT_GAME_CONFIG_RESULT, true), 0);
    EXPECT_EQ(a.lastData, reinterpret_cast<void*>(1));
    EXPECT_TRUE(eventFlag(a.lastData));
    producer.fireEvent(0, GM_EVT_GAME_CONFIG_RESULT, false);
    EXPECT_FALSE(eventFlag(a.lastData));
    producer.fireEvent(0, GM_EVT_SERVER_ERROR, -101011);
    EXPECT_EQ(eventInt(a.lastData), -101011);
    producer.fireEvent(0, GM_EVT_ENTER_TABLE);
    EXPECT_EQ(a.lastData, nullptr);
}

// What a handler does during a dispatch over A, B, C (B acts), and who is then called for that event
// and for the next one.
struct ChangeCase {
    const char* what;
    std::function<void(Harness&)> act;  // installed on B
    Calls during;
    Calls next;
};

TEST_F(FanOut, ListenersChangedDuringDispatchRunOnce) {
    const std::vector<ChangeCase> cases = {
        {"removes itself", [](Harness& f) { f.b.action = [&f] { f.producer.removeListener(&f.b); }; },
         {"A:1", "B:1", "C:1"}, {"A:2", "C:2"}},
        {"removes a later one", [](Harness& f) { f.b.action = [&f] { f.producer.removeListener(&f.c); }; },
         {"A:1", "B:1"}, {"A:2", "B:2"}},
        {"removes an earlier one", [](Harness& f) { f.b.action = [&f] { f.producer.removeListener(&f.a); }; },
         {"A:1", "B:1", "C:1"}, {"B:2", "C:2"}},
        {"adds one", [](Harness& f) { f.b.action = [&f] { f.producer.addListener(&f.d); }; },
         {"A:1", "B:1", "C:1"}, {"A:2", "B:2", "C:2", "D:2"}},
        {"removes all", [](Harness& f) {
             f.b.action = [&f] {
                 f.producer.removeListener(&f.a);
                 f.producer.removeListener(&f.b);
                 f.producer.removeListener(&f.c);
             };
         },
         {"A:1", "B:1"}, {}},
        {"removes a later one and adds it back", [](Harness& f) {
             f.b.action = [&f] {
                 f.producer.removeListener(&f.c);
                 f.producer.addListener(&f.c);
             };
         },
         {"A:1", "B:1"}, {"A:2", "B:2", "C:2"}},
        {"removes itself and adds a new one", [](Harness& f) {
             f.b.action = [&f] {
                 f.producer.removeListener(&f.b);
                 f.producer.addListener(&f.d);
             };
         },
         {"A:1", "B:1", "C:1"}, {"A:2", "C:2", "D:2"}},
    };
    for (const ChangeCase& k : cases) {
        Harness f;
        f.addABC();
        k.act(f);
        EXPECT_EQ(f.fire(1), k.during) << k.what;
        f.b.action = nullptr;
        EXPECT_EQ(f.fire(2), k.next) << k.what;
    }
}

TEST_F(FanOut, NestedDispatchKeepsTheOuterOneIntact) {
    addABC();
    // B raises a second event from its handler; during that inner dispatch, C removes A.
    b.action = [this] {
        b.action = nullptr;
        c.action = [this] {
            c.action = nullptr;
            producer.removeListener(&a);
        };
        producer.fireEvent(0, 9);
    };
    EXPECT_EQ(fire(1), (Calls{"A:1", "B:1", "A:9", "B:9", "C:9", "C:1"}));
    EXPECT_EQ(fire(2), (Calls{"B:2", "C:2"}));
}

// The list belongs to the engine thread: raising an event, adding or removing a listener from
// another thread is refused loudly. Debug and sanitizer builds check strictly from the start; the
// test turns the strict check on so that every build shows it.
TEST(FanOutDeathTest, UseFromAnotherThreadAborts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* what;
        std::function<void(Harness&)> call;
    } calls[] = {
        {"fireEvent", [](Harness& h) { h.producer.fireEvent(0, 1); }},
        {"addListener", [](Harness& h) { h.producer.addListener(&h.d); }},
        {"removeListener", [](Harness& h) { h.producer.removeListener(&h.a); }},
    };
    for (const auto& c : calls) {
        EXPECT_DEATH(
            {
                engine::test::setStrictThreadCheck(true);
                engine::markEngineThread();
                Harness h;
                h.addABC();
                std::thread([&] { c.call(h); }).join();
            },
            std::string("engine call off engine thread: GameEventProducer::") + c.what)
            << c.what;
    }
}

// A producer whose listeners are all in place before a worker raises its events (the single-file
// downloader's) is made as such, and its worker raises them.
TEST(FanOutThreads, AProducerSetBeforeItsEventsIsRaisedOnAWorker) {
    struct WorkerProducer : GameEventProducer {
        WorkerProducer() : GameEventProducer(Threads::kSetBeforeEvents) {}
    } producer;
    std::vector<std::string> journal;
    Recorder a{"A", &journal};
    engine::markEngineThread();
    engine::test::setStrictThreadCheck(true);
    producer.addListener(&a);
    std::thread([&] { producer.fireEvent(0, 406); }).join();
    producer.removeListener(&a);
    engine::test::setStrictThreadCheck(engine::kStrictThreadCheckByDefault);
    EXPECT_EQ(journal, (Calls{"A:406"}));
}

}  // namespace
