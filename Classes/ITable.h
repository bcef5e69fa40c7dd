// The table the game logic and the table scenes act at: sit, stand, leave, get ready, hand over to
// the robot, send game messages and chat, ask for the table tasks and the timed gift, and look the
// table's players up.
//
// Implemented by the table model (Table). Requests go out on the table's current connection and
// are dropped silently while it has none; none waits for an answer (answers arrive as table events).
// Look-ups of a user id or seat that is not present return false and leave the output untouched.
// Engine thread only.
#pragma once

#include <string>
#include <vector>

#include "Core/game/HallRecords.h"

namespace google {
namespace protobuf {
class MessageLite;
}
}  // namespace google

class ITable {
public:
    virtual void reqSitdown(int seat, bool autoReady) = 0;
    virtual void reqStandup() = 0;
    virtual void reqLeaveTable(bool force) = 0;
    virtual void reqReady() = 0;
    virtual void reqTrustee(bool on) = 0;
    // Wraps msg into the game envelope of this table with the game command id.
    virtual void sendGameMessage(int parameter, int gameCmd, google::protobuf::MessageLite* msg) = 0;
    virtual void sendChatMessage(std::string text) = 0;
    virtual TableInfo getTableInfo() = 0;
    virtual void reqGameTask() = 0;
    virtual void reqGetTimeGift() = 0;
    virtual void reqTimeGift() = 0;
    // A negative scene stands for the current table's scene.
    virtual void reqChangeTable(int scene, int room, int table) = 0;
    virtual void reqCardTask() = 0;
    virtual void reqPubilcTask(int) = 0;
    virtual void reqPubilcTaskGoods(int) = 0;
    virtual void reqPubilcTaskReward(int) = 0;
    virtual void reqPubilcTaskBuy(int) = 0;
    // True when a seated player has that user id (watchers do not count).
    virtual bool isPlayer(int userId) = 0;
    // Seated players and watchers alike.
    virtual bool getPlayerInfo(int userId, PlayerInfo& out) = 0;
    virtual int getViewSeatId(int seat) = 0;
    virtual void setTableCount(int n) = 0;
    virtual int getViewIdByUserid(int userId) = 0;
    virtual bool getPlayerInfoBySeatID(int seat, PlayerInfo& out) = 0;
    virtual int getUserId() { return 0; }
    // A line with target lists: the text travels as the expression text, with the public and private
    // target user ids.
    virtual void sendChatMessage(std::string text, std::vector<int> publicTo, std::vector<int> privateTo) = 0;

protected:
    ~ITable() = default;
};
