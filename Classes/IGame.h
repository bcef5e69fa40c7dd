// What the table model tells the game logic: one operation per table event.
//
// Every operation has a default body that does nothing, except the two table accessors, which store
// and return the registered table (none at construction and after destruction). The table model
// registers itself once at start-up (registTable) and never unregisters. Records are passed by
// value; a pointer argument belongs to the caller. Engine thread only.
#pragma once

#include <string>

#include "Classes/ITable.h"
#include "Core/game/HallRecords.h"

class IGame {
public:
    IGame() = default;
    IGame(const IGame&) = delete;
    IGame& operator=(const IGame&) = delete;
    virtual ~IGame() { m_pTable = nullptr; }

    virtual ITable* getTable() { return m_pTable; }
    virtual void registTable(ITable* table) { m_pTable = table; }

    virtual void onPlayerEnter(bool /*seated*/, PlayerInfo /*player*/) {}
    virtual void onPlayerLeave(int /*userId*/) {}
    virtual void onPlayerSitDown(int /*userId*/, int /*seat*/) {}
    virtual void onPlayerStandUp(int /*userId*/) {}
    virtual void onPlayerUpdate(PlayerInfo* /*player*/) {}
    // kind: 1 sit, 2 stand, 3 leave, 4 ready; ret is the server's result code.
    virtual void onActionResult(int /*kind*/, int /*ret*/, std::string /*msg*/) {}
    virtual void onPlayerChat(int /*userId*/, std::string /*msg*/) {}
    virtual void onGameStart() {}
    virtual void onGameMessage(int /*param*/, int /*cmdId*/, std::string /*body*/) {}
    virtual void onTrustee(int /*userId*/, bool /*on*/) {}
    virtual void onCardTask(CardTaskQuery /*query*/) {}
    virtual void onCardTaskFinish(CardTaskFinish /*finish*/) {}
    virtual void onTimeGiftOver() {}
    virtual void onStartTimeGift(bool /*running*/, int /*seconds*/) {}
    virtual void onGameEnd() {}
    virtual void onPlayerReady(int /*userId*/) {}
    virtual void onPlayerChat(GsChatMsg /*msg*/) {}
    virtual void onPublicTask(GetMyPublicTaskMsg /*task*/) {}
    virtual void onFinishPublicTask(FinishPublicTaskMsg /*task*/) {}
    virtual void onPublicTaskGoods(GetMyPublicTaskGoodsMsg /*goods*/) {}
    virtual void onPublicTaskReward(GetMyPublicTaskRewardMsg /*reward*/) {}
    virtual void onPublicTaskBuyBox(GetMyPublicTaskBuyBox /*box*/) {}

private:
    ITable* m_pTable = nullptr;
};
