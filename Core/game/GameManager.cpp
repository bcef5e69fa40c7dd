// The game manager's construction, destruction, message queue and per-frame pump.
#include "Core/game/GameManager.h"

#include <utility>

#include "engine/base/Log.h"
#include "Core/web/ActiveConfig.h"
#include "Core/web/ModifyUserInfo.h"
#include "Core/web/RecommondServer.h"
#include "Core/web/ReqGameConfig.h"
#include "Core/web/SwitchInfo.h"

namespace {

// Detaches a web request object from the manager: a reply still in flight finds no receiver. The
// HTTP client keeps its own reference until the reply has been delivered.
template <class T>
void dropWebObject(T*& object) {
    if (object == nullptr) return;
    object->setWebCallBack(nullptr);
    object->release();
    object = nullptr;
}

}  // namespace

GameManager::GameManager(std::unique_ptr<ITableModel> table) : m_pTable(std::move(table)) {
    m_sevenQuery.disabled = true;
    m_userInfo.gameinfo.curActiveLevel = -1;
}

GameManager::~GameManager() {
    dropWebObject(m_pModifyUserInfo);
    dropWebObject(m_pReqGameConfig);
    dropWebObject(m_pRecommondServer);
    dropWebObject(m_pActiveConfig);
    dropWebObject(m_pSwitchInfo);
    // The table model and the queue outlive the connection manager (declared before it), which
    // stops the network loop and deletes every connection as the members go.
    m_pCurGameServer = nullptr;
}

void GameManager::regGame(IGame* game) {
    m_pTable->regGame(game);
}

void GameManager::pushManagerMsg(ManagerMessage message) {
    Lock guard(m_queueLock);
    m_msgQueue.push_back(std::move(message));
}

size_t GameManager::queuedMessages() const {
    Lock guard(m_queueLock);
    return m_msgQueue.size();
}

void GameManager::queueEvent(int id, int source) {
    pushManagerMsg({id, source, kPayloadNone, nullptr});
}

void GameManager::queueBool(int id, bool value) {
    pushManagerMsg({id, 0, kPayloadBool, std::make_shared<bool>(value)});
}

void GameManager::queueText(int id, const std::string& text) {
    pushManagerMsg({id, 0, kPayloadText, std::make_shared<std::string>(text)});
}

void GameManager::onGameUpdate() {
    ManagerMessage message;
    bool have = false;
    m_queueLock.Lock();
    if (!m_msgQueue.empty()) {
        message = std::move(m_msgQueue.front());
        m_msgQueue.pop_front();
        have = true;
    }
    m_queueLock.Unlock();

    if (have) {
        if (message.id == kMsgConnectResult) {
            bool ok = message.payload != nullptr && *static_cast<bool*>(message.payload.get());
            handleConnectResult(message.source, ok);
        } else {
            raiseMessage(message);
        }
        message.payload.reset();  // the payload goes once the last listener has returned
    }

    m_serverManager.onGameServerUpdate();
}

void GameManager::raiseMessage(const ManagerMessage& message) {
    void* cell = message.payload.get();
    switch (message.kind) {
        case kPayloadInt:
            fireEvent(message.source, message.id, cell != nullptr ? *static_cast<int*>(cell) : 0);
            break;
        case kPayloadBool:
            fireEvent(message.source, message.id, cell != nullptr && *static_cast<bool*>(cell));
            break;
        case kPayloadText: {
            const char* text = cell != nullptr ? static_cast<std::string*>(cell)->c_str() : nullptr;
            fireEvent(message.source, message.id, static_cast<void*>(const_cast<char*>(text)));
            break;
        }
        default:
            fireEvent(message.source, message.id, cell);
            break;
    }
}

void GameManager::reqGameTask(int param) {
    if (m_pCurGameServer != nullptr) m_pCurGameServer->reqGameTask(param);
}

void GameManager::getTimeGift(int param) {
    if (m_pCurGameServer != nullptr) m_pCurGameServer->getTimeGift(param);
}

void GameManager::reqTimeGift(int param) {
    if (m_pCurGameServer != nullptr) m_pCurGameServer->reqTimeGift(param);
}
