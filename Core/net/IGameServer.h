// IGameServer: the request interface of one server connection.
//
// Every operation has a default body: the request operations return 0 and send nothing,
// getGameState returns 0, getPlayerInfo an empty record, the rest do nothing. A connection
// (GameServer) overrides the requests it sends; each returns 1 when the frame went into the socket
// client's send buffer and 0 when there is no client or the frame was refused. Called on the
// engine thread (by the game manager and the table model).
#pragma once

#include <list>
#include <string>
#include <vector>

#include "Core/game/HallRecords.h"

namespace google {
namespace protobuf {
// Only pointers to it appear below, so the name is enough here; code that builds or reads a
// message includes the protobuf header itself.
class MessageLite;
}
}  // namespace google

class ITableEvent;

// A score line of a finished hand; carried by writeScore, which nothing calls.
struct ScoreInfo {
    int userId = 0;
    int score = 0;
};

// Nothing here is pure virtual, so a connection may implement just a part. The price is that the
// compiler does not report a missing override: the call compiles, runs the default and returns 0,
// the same value as a refused frame. Mark overrides with override, so that a changed parameter
// list fails to build instead of silently adding a new function.
class IGameServer {
public:
    // Virtual, so that deleting a connection through an IGameServer pointer runs the derived
    // destructor too.
    virtual ~IGameServer() = default;

    virtual int reqTableList(int, int, int) { return 0; }
    // The parameters are unnamed and five of them are plain ints, so swapped arguments compile
    // without a warning; take their order from the overriding method.
    virtual int reqEnterTable(int, int, int, int, int, bool) { return 0; }
    virtual int reqSitDown(int, int, int, int, bool) { return 0; }
    virtual int reqStandUp(int, int, int) { return 0; }
    virtual int reqLeaveTable(int, int, int, bool) { return 0; }
    virtual int reqPrepare(int, int, int) { return 0; }
    virtual int reqTrustee(int, int, int, bool) { return 0; }
    virtual int reqSendChat(int, int, int, std::string) { return 0; }
    // The argument count picks the overload: four arguments reach the one above, six reach this
    // one. A class that overrides just one of them hides the other from calls made through its own
    // type, unless it adds a using declaration; calls through IGameServer still see both. The
    // string and both vectors come by value, so an override may keep or change them freely.
    virtual int reqSendChat(int, int, int, std::string, std::vector<int>, std::vector<int>) { return 0; }
    virtual int sendGameMessage(int, google::protobuf::MessageLite*) { return 0; }
    virtual int reqSceneCount() { return 0; }
    virtual int reqKeepLoginAward(int) { return 0; }
    virtual int reqGetKeepLogin(int) { return 0; }
    virtual int reqGameTask(int) { return 0; }
    virtual int getTimeGift(int) { return 0; }
    virtual int reqTimeGift(int) { return 0; }
    virtual int reqBankruptyProtect(int) { return 0; }
    virtual int reqAchieve(int) { return 0; }
    // The result tells whether the request was queued and is not a number of mails: 0 does not
    // mean an empty mailbox, nor 1 a single mail. The same goes for the other requests that ask
    // for a count, a rank or a list.
    virtual int reqMailCount() { return 0; }
    virtual int reqMailContent(int) { return 0; }
    virtual int reqDelMail(int*, int) { return 0; }
    virtual int reqChangeDesk(int, int, int) { return 0; }
    virtual int reqFirst7Day() { return 0; }
    virtual int reqGetFirst7Day(int) { return 0; }
    virtual int reqSearchTable(int) { return 0; }
    virtual int reqCardTask() { return 0; }
    virtual int reqSearchMyFare() { return 0; }
    virtual int reqSearchGameReFare() { return 0; }
    // The spelling is part of the interface: a method spelled differently in a derived class does
    // not override this one, and callers would go on getting 0.
    virtual int reqApllyFare(std::string, int) { return 0; }
    virtual int reqStarFare(int) { return 0; }
    virtual int reqMyRank(int) { return 0; }
    virtual int reqMRZX(int) { return 0; }
    virtual int reqCoinRank(int) { return 0; }
    virtual int reqPointRank(int) { return 0; }
    virtual int reqAchieveRank(int) { return 0; }
    virtual int reqPlayCountRank(int) { return 0; }
    virtual int reqGradeActiveRank(int) { return 0; }
    virtual int reqPayCoinRank(int) { return 0; }
    virtual int reqWinCoinRank(int) { return 0; }
    virtual int reqMatchApply(int) { return 0; }
    virtual int reqMatchCancle(int) { return 0; }
    virtual int reqMatchExit(int) { return 0; }
    virtual int reqMatchApplyInfo() { return 0; }
    virtual int reqMatchUserInfo(int) { return 0; }
    virtual int reqMatchPlayers(int, int) { return 0; }
    virtual int reqMatchInfo(int) { return 0; }
    virtual int reqMatchCfg() { return 0; }
    virtual int reqPropList() { return 0; }
    virtual int reqUseProp(int) { return 0; }
    virtual int reqSaleProp(int) { return 0; }
    virtual int reqPropEffect() { return 0; }
    virtual int reqBuyProp(int, int) { return 0; }
    virtual int reqMoneyBuyProp() { return 0; }
    virtual int reqQuTimeLimitProp() { return 0; }
    virtual int reqGetTimeLimitProp(int) { return 0; }
    virtual int reqPubilcTask(int) { return 0; }
    virtual int reqPubilcTaskGoods(int) { return 0; }
    virtual int reqPubilcTaskReward(int) { return 0; }
    virtual int reqPubilcTaskBuy(int) { return 0; }
    virtual int reqUnlockLevels() { return 0; }
    virtual int reqCurrentLevelInfo(int) { return 0; }
    virtual int reqStartLevelGame(int) { return 0; }
    virtual int reqRestartLevelGame(int) { return 0; }
    virtual int reqLevelAward(int) { return 0; }
    virtual int reqLevelStar() { return 0; }
    virtual int reqOpenLevelMode(bool) { return 0; }
    virtual int reqGameCfg() { return 0; }
    virtual int reqVipReq() { return 0; }
    virtual int reqVipGet() { return 0; }
    virtual int reqFirstPayMsg() { return 0; }
    virtual int reqFirstPayGiving() { return 0; }
    virtual int reqGradeGivingReq() { return 0; }
    virtual int reqGradeGivingGet() { return 0; }
    virtual int reqQueryRankAward(int, int) { return 0; }
    virtual int reqGetRankAward(int, int) { return 0; }
    virtual void registGameTableEvent(ITableEvent*) {}
    // Returns nothing, so unlike with sendGameMessage the caller cannot tell whether anything was
    // done. The default neither keeps nor frees the message.
    virtual void sendGameMsgToClient(int, google::protobuf::MessageLite*) {}
    virtual void setGameState(int) {}
    // The base stores no state, so this stays 0 whatever setGameState was given; a class that
    // overrides one needs to override the other.
    virtual int getGameState() { return 0; }
    virtual void setGameStart() {}
    virtual void setGameEnd() {}
    // Takes the list by value, which needs ScoreInfo complete at this point; that is why the
    // struct is defined above the class.
    virtual void writeScore(std::list<ScoreInfo>) {}
    virtual void setReady(int) {}
    virtual void updatePlayerCoin(int) {}
    virtual PlayerInfo getPlayerInfo() { return PlayerInfo(); }
    virtual void swapSeat(int, int) {}
};
