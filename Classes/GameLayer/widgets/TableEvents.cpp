/*
 * Sorts hall events by id and passes their content on to the table. Records are copied into
 * members first, and a step of the scene is then scheduled, which reads the copy through the
 * accessors. Notices go straight to the ticker and exchanges to the alert, without a stored
 * record.
 */
#include "Classes/GameLayer/widgets/TableEvents.h"

#include <utility>

#include "Classes/GameLayer/widgets/TableTicker.h"
#include "Core/GameEventData.h"
#include "Core/GameEventIds.h"
#include "Core/LangUtil.h"
#include "Core/game/IGameManager.h"
#include "Core/game/PushMsg.h"
#include "Core/res/DownRes.h"
#include "engine/scene/Node.h"
#include "lobbylayer/kit/HallKit.h"

TableEvents::TableEvents(engine::Node* scene, TableTicker* ticker, Steps steps,
                         std::function<void(const std::string&)> alert)
    : m_scene(scene), m_ticker(ticker), m_steps(steps), m_alert(std::move(alert)) {}

void TableEvents::runOnce(engine::TimerFn step, float delay) {
    // A null step is how a table opts out of an event; the record has been kept by then all the
    // same.
    if (step && m_scene) m_scene->scheduleOnce(step, delay);
}

bool TableEvents::take(int id, void* data) {
    switch (id) {
        case GM_EVT_NOTIFY_MSG:
            // Notices of other types are dropped here, yet the event still counts as taken.
            if (const NotifyStru* notice = eventData<GM_EVT_NOTIFY_MSG>(data))
                if (m_ticker && (notice->type == 1 || notice->type == 3)) m_ticker->queueNotice(notice->msg);
            return true;
        case GM_EVT_USER_GAME_INFO:
            if (const UserInfo* user = eventData<GM_EVT_USER_GAME_INFO>(data)) {
                // Copied because the step runs after this call has returned and has no access to
                // the payload. A newer record arriving before then replaces this one, so the step
                // draws the latest.
                m_record = *user;
                runOnce(m_steps.ownCounts, kCountsDelay);
            }
            return true;
        case GM_EVT_USER_INFO_CHANGE:
            // The payload is only tested for null; the values come from the game manager. Without
            // a manager the previous record stays and the counts are redrawn from it.
            if (eventData<GM_EVT_USER_INFO_CHANGE>(data)) {
                if (IGameManager* manager = kit::gameManager()) m_record = manager->getUserInfo();
                runOnce(m_steps.ownCounts, kCountsDelay);
            }
            return true;
        case GM_EVT_EXCHANGE_COINS:
            if (const ExchangeCoins* exchange = eventData<GM_EVT_EXCHANGE_COINS>(data)) {
                if (m_alert && g_pLangUtil)
                    m_alert(g_pLangUtil->getStr("STR_EXCHANGECOINS", "%d%d", exchange->coins, exchange->exchangeNum));
                // The exchange leaves m_record alone. The redraw shows whatever the record holds a
                // second later, including a balance change that arrives in the meantime.
                if (m_steps.countsAfterExchange) runOnce(m_steps.ownCounts, kCountsDelay);
            }
            return true;
        case GM_EVT_QUERY_GAME_TASK:
            if (const QueryMyTask* task = eventData<GM_EVT_QUERY_GAME_TASK>(data)) {
                m_task = *task;
                // Delay 0 still goes through the scheduler, so the step does not run inside this
                // call.
                runOnce(m_steps.taskState, 0);
            }
            return true;
        case GM_EVT_FINISH_TASK:
            if (const FinishMyTask* finished = eventData<GM_EVT_FINISH_TASK>(data)) {
                m_taskFinished = *finished;
                runOnce(m_steps.taskFinished, 0);
            }
            return true;
        case GM_EVT_QUERY_TIME_GIFT:
            if (const TimeGiftBQuery* gift = eventData<GM_EVT_QUERY_TIME_GIFT>(data)) {
                m_gift = *gift;
                runOnce(m_steps.giftState, 0);
            }
            return true;
        case GM_EVT_GET_TIME_GIFT:
            if (const TimeGiftGiving* given = eventData<GM_EVT_GET_TIME_GIFT>(data)) {
                m_giftGiven = *given;
                runOnce(m_steps.giftGiven, 0);
            }
            return true;
        case RES_EVT_READY:
            // The downloader raises its events on the engine thread.
            if (const DownRes* res = eventData<RES_EVT_READY>(data))
                if (res->module == "sound") runOnce(m_steps.soundPack, 0);
            return true;
        default:
            return false;
    }
}
