// UserInfoLayer: the six seat heads of the bullfight and athletics tables, keyed by table seat.
//
// Head n (member m_pUserHeadn of "ccb/UserInfoLayer.ccbi", class "UserInfoLayer") belongs to seat n
// and its layout position is the position of screen seat n. Entering the screen builds the seat map,
// empties every head, numbers seats and screen seats 0-5 and wires the heads' callbacks; until then
// every per-seat operation finds no head. When the local player sits down the table turns, so that
// the own seat is drawn at screen seat 0 (along the seat positions in 1 s, or at once). The layer
// forwards the table scene's per-seat requests to the right head, turns the game logic's player
// events into head states, and opens the player detail ("ccb/UserDetail.ccbi", z 100, tag 106, on
// the layer's parent) when a head picture is touched.
//
// Heads are retained while bound; the game logic and game manager are reached through g_game and the
// hall state and are not held. A seat, user id or screen seat without a head does nothing or gives
// null. Engine thread only.
#pragma once

#include <map>

#include "Classes/GameLayer/widgets/SeatRing.h"
#include "Classes/GameLayer/widgets/UserHeadBase.h"
#include "Classes/PlayerGeneralAction.h"
#include "Core/game/HallRecords.h"
#include "engine/geom/Geometry.h"
#include "lobbylayer/kit/ScreenKit.h"

class UserInfoLayer : public kit::Screen<UserInfoLayer> {
public:
    static constexpr int kSeats = 6;
    static constexpr int kDetailZ = 100;
    static constexpr int kDetailTag = 106;
    static constexpr const char* kDetailLayout = "ccb/UserDetail.ccbi";

    void onEnter() override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    // ---- set-up and look-up ----
    void initUserLayer();
    UserHeadItem* getUserHead(int seat) const;
    UserHeadItem* getHeadByUserid(int userId) const;
    UserHeadItem* getHeadByViewid(int screenSeat) const;
    bool meIsLooker() const;

    // ---- players and seats ----
    void setPlayerInfo(const PlayerInfo& info);
    void onPlayerState(const PlayerGeneralAction& action);
    void onSelfSitDown(int seat, bool animated) { onSelfSitDownAc(seat, animated); }
    void onSelfSitDown(const PlayerInfo& info);
    void onSelfSitDownAc(int seat, bool animated);
    void onSelfStandup(const PlayerInfo& info);
    void clearInfo(int seat);
    void clearAllInfo();
    void setMyItemVisiable(bool visible);
    void setShowMyItem(bool show) { m_bShowMyItem = show; }
    void setSeeID() { m_bSeeId = true; }

    // ---- per seat ----
    void setBobo(int seat, int amount);
    void setTakeCoin(int seat, int amount);
    void setDiamod(int seat, int diamonds);
    void setPour(int seat, int amount);
    void startTimer(int seat, float seconds);
    void stopTimer(int seat);
    void showActionName(int seat, int flag);
    void setWinnerVisiable(int seat, bool visible);
    void showWinner(int seat, bool visible);

    // ---- all heads ----
    void onGameStart();
    void clearBanker();
    void setBanker(int seat);
    void setBankerWithAction(int seat);
    void hidebank();
    void setAllWinnerDisable();
    void removeAllAnmation();
    void cleanAllActionName();
    void cleanAllActions();

    // ---- head callbacks ----
    void onSitCallBack(engine::Node* sender);
    void onItemTouch(engine::Node* head);

    const engine::Point& layoutPosition(int screenSeat) const { return m_ring.screenPosition(screenSeat); }
    const engine::Point& currentPosition(int seat) const { return m_ring.seatPosition(seat); }

    kit::Bound<UserHeadItem> m_pUserHead0;
    kit::Bound<UserHeadItem> m_pUserHead1;
    kit::Bound<UserHeadItem> m_pUserHead2;
    kit::Bound<UserHeadItem> m_pUserHead3;
    kit::Bound<UserHeadItem> m_pUserHead4;
    kit::Bound<UserHeadItem> m_pUserHead5;
    bool m_bShowMyItem = true;

private:
    UserHeadItem* memberAt(int n) const;
    // The end of a turn: every head stands exactly at its seat's position.
    void onTurnEnd();
    // Empties a head: open for sitting while the local player watches, closed while he sits.
    void emptyHead(UserHeadItem* head) const;

    std::map<int, UserHeadItem*> m_seatMap;
    SeatRing m_ring;
    bool m_bSeeId = false;
};

using UserInfoLayerLoader = kit::ScreenLoader<UserInfoLayer>;
