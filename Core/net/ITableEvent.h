// ITableEvent: the table receiver of a server connection (implemented by the table model).
//
// Every operation has a default body that does nothing, except getUserID, whose default returns
// -1. The first int is the connection's server id, except onTrustee and onPlayerReady (a user id)
// and onGameMessage (the frame parameter). Called on the engine thread by the reply handlers. The
// records behind the pointers of onEnterTable, onPlayerEnter and onPlayerUpdate belong to the
// caller and live only during the call: a receiver copies what it keeps.
#pragma once

#include <string>

#include "Core/game/HallRecords.h"

namespace google {
namespace protobuf {
class MessageLite;
}
}  // namespace google

class ITableEvent {
public:
    virtual ~ITableEvent() = default;

    virtual void onPlayerChat(int, GsChatMsg) {}
    virtual void onEnterTable(int, EnterTable*) {}
    virtual void onLeaveTable(int, int /*ret*/, std::string /*msg*/) {}
    virtual void onSitdown(int, int /*ret*/, std::string /*msg*/) {}
    virtual void onStandup(int, int /*ret*/, std::string /*msg*/) {}
    virtual void onReady(int, int /*ret*/, std::string /*msg*/) {}
    virtual void onGameStart(int) {}
    // The envelope is the received game envelope (tutorial::Pro_GameMsg), valid during the call.
    virtual void onGameMessage(int /*parameter*/, google::protobuf::MessageLite* /*envelope*/) {}
    virtual void onPlayerEnter(int, PlayerInfo*) {}
    virtual void onPlayerLeave(int, int /*userId*/) {}
    virtual void onPlayerSitDown(int, int /*userId*/, int /*seat*/) {}
    virtual void onPlayerStandUp(int, int /*userId*/) {}
    virtual void onPlayerUpdate(int, PlayerInfo*) {}
    virtual void onTrustee(int /*userId*/, bool /*on*/) {}
    virtual void onCardTask(CardTaskQuery) {}
    virtual void onTaskFinish(CardTaskFinish) {}
    virtual void onQueryTimeGift(TimeGiftBQuery) {}
    virtual void onGetTimeGift(TimeGiftGiving) {}
    virtual void onGameEnd(int) {}
    virtual void onPlayerReady(int /*userId*/) {}
    virtual void onPublicTask(GetMyPublicTaskMsg) {}
    virtual void onFinishPublicTask(FinishPublicTaskMsg) {}
    virtual void onPublicTaskGoods(GetMyPublicTaskGoodsMsg) {}
    virtual void onPublicTaskReward(GetMyPublicTaskRewardMsg) {}
    virtual void onPublicTaskBuyBox(GetMyPublicTaskBuyBox) {}
    virtual void setUserId(int) {}
    virtual int getUserID() { return -1; }
};
