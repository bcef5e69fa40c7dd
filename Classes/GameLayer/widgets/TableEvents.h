// TableEvents: the hall events the table scenes take themselves, written once for the three tables.
//   - 115, a server notice of type 1 or 3: its text joins the table's ticker;
//   - 103, the player's record, and 142, a balance change alone (the record is then the game
//     manager's cache, which it updated): kept, and the table's own counts are redrawn 1.0 s later;
//   - 150, coins exchanged: the table's alert with the exchange text (the coins, then the number of
//     exchanges), and where the table says so its own counts 1.0 s later too;
//   - 116 and 117, the play-count task, 118 and 119, the online-time gift: the record is kept and
//     the table's step runs once at the scene's next pass;
//   - 403, the sound package unpacked: the table's music step at the scene's next pass.
// What each table then does is its own: its steps (members of the scene, scheduled on it, so they
// run while it is on stage) are data, and a step a table lacks is null, as is the event for it.
// Engine thread only.
#pragma once

#include <functional>
#include <string>

#include "Core/game/HallRecords.h"
#include "Core/game/HallTaskRecords.h"
#include "engine/base/Callbacks.h"

class TableTicker;

namespace engine {
class Node;
}

class TableEvents {
public:
    struct Steps {
        engine::TimerFn ownCounts = nullptr;     // the player's own counts, from record()
        bool countsAfterExchange = false;        // also 1.0 s after an exchange
        engine::TimerFn taskState = nullptr;     // task()
        engine::TimerFn taskFinished = nullptr;  // taskFinished()
        engine::TimerFn giftState = nullptr;     // gift()
        engine::TimerFn giftGiven = nullptr;     // giftGiven()
        engine::TimerFn soundPack = nullptr;
    };
    static constexpr float kCountsDelay = 1.0f;

    // The steps of a six-seat table, which both name alike: updataUserInfo, TastReq, TastFinish,
    // GiftReq, GiftGet and restartMusic.
    template <class Scene>
    static Steps sixSeatSteps() {
        Steps steps;
        steps.ownCounts = ENGINE_TIMER(Scene::updataUserInfo);
        steps.taskState = ENGINE_TIMER(Scene::TastReq);
        steps.taskFinished = ENGINE_TIMER(Scene::TastFinish);
        steps.giftState = ENGINE_TIMER(Scene::GiftReq);
        steps.giftGiven = ENGINE_TIMER(Scene::GiftGet);
        steps.soundPack = ENGINE_TIMER(Scene::restartMusic);
        return steps;
    }

    // `scene` and `ticker` belong to the table scene that owns this object; `alert` opens its alert.
    TableEvents(engine::Node* scene, TableTicker* ticker, Steps steps, std::function<void(const std::string&)> alert);

    // Takes hall event `id` when it is one of the above (a null payload changes nothing); true when
    // it was one, whether or not this table has a step for it.
    bool take(int id, void* data);

    const UserInfo& record() const { return m_record; }
    // A new table's counts start from nothing.
    void clearRecord() { m_record = UserInfo(); }
    const QueryMyTask& task() const { return m_task; }
    const FinishMyTask& taskFinished() const { return m_taskFinished; }
    const TimeGiftBQuery& gift() const { return m_gift; }
    const TimeGiftGiving& giftGiven() const { return m_giftGiven; }

private:
    void runOnce(engine::TimerFn step, float delay);

    engine::Node* m_scene;
    TableTicker* m_ticker;
    Steps m_steps;
    std::function<void(const std::string&)> m_alert;
    UserInfo m_record;
    QueryMyTask m_task;
    FinishMyTask m_taskFinished;
    TimeGiftBQuery m_gift;
    TimeGiftGiving m_giftGiven;
};
