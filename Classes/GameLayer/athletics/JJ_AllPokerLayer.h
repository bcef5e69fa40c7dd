// JJ_AllPokerLayer: the card container of the athletics table (layout class "JJ_AllPokerLayer"). It
// holds the six seat hands (JJ_UserPokerLayer, table seat i in m_pUserPokerLayer i + 1) and the own
// hand with its action bar (JJ_MyPokerLayer), turns the seat hands round the table when the local
// player sits down so that the own seat is drawn at the bottom (and its seat hand hidden), deals a
// whole deal round by round with one running delay, and forwards every card, mark and button call of
// the table scene to the right hand. It is the scene's only way to the hands.
//
// The hands are bound and retained. A seat outside 0-5, a seat without a hand or an unbound own hand
// makes the call do nothing. Engine thread only.
#pragma once

#include <map>
#include <vector>

#include "Classes/GameLayer/athletics/JJ_MyPokerLayer.h"
#include "Classes/GameLayer/widgets/SeatRing.h"
#include "Classes/GameLayer/athletics/JJ_UserPokerLayer.h"
#include "Classes/GameSeatInfo.h"

class JJ_AllPokerLayer : public kit::Screen<JJ_AllPokerLayer> {
public:
    static constexpr float kDealTail = 0.2f;

    void onEnter() override;
    void onExit() override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    JJ_UserPokerLayer* getUserPokerLayer(int seat) const;
    JJ_MyPokerLayer* getMyPokerLayer() const { return m_pMyPokerLayer; }

    // ---- placement and dealing ----
    void onSelfSitDown(int seat, bool animate);
    void onCallBackSelfSitDownEnd();
    void onCallBackSelfSitDownEnd2();
    // Deals every round in order (round r = 0 ... size - 1, an absent round dealing nothing): the
    // local player's cards to the own hand, the others to their seat's hand; `delay` grows by 0.15
    // per card animated and then by 0.2.
    void sendPoker(const std::map<int, std::vector<PokerUnitInfo>>& rounds, float& delay);

    // ---- the own hand ----
    void setCallBack1(engine::RefCounted* owner, engine::MenuFn watch, engine::MenuFn discard,
                      engine::MenuFn allIn, engine::MenuFn bet);
    void setCallBack2(engine::RefCounted* owner, engine::MenuFn chip1, engine::MenuFn chip2,
                      engine::MenuFn chip3, engine::MenuFn chip4, engine::MenuFn chip5);
    void showActionButton(bool show);
    void cleanActionButton();
    void showChipButton(bool show);
    void cleanChipButton();
    // Only stores the amount: the next showActionButton draws it.
    void showFollowText(int amount);
    void showActionNameSelf(int action);
    void cleanActionNameSelf();
    void watchPokerSelf(int type, int n, const int* values);
    void openPokerSelf(int type, int n, const int* values, float& delay);
    void dropPokerSelf(int n, const int* values);
    void showHasBullSelf(bool hasBull);

    // ---- a seat's hand ----
    void openPoker(int seat, int type, int n, const int* values, float& delay);
    void dropPoker(int seat, int n, const int* values);
    // The seat's cards drawn at once, without storing them.
    void setUserPokerLayer(int seat, int n, const int* values);
    void showWatchPoker(int seat);
    void cleanWatchState(int seat);
    void showActionName(int seat, int action);
    void cleanActionName(int seat);
    void showHasBull(int seat, bool hasBull);

    // ---- every hand ----
    void setAllVisible(bool visible);
    void cleanAllData();
    void cleanAllPoker();
    void cleanAllActions();

    kit::Bound<JJ_UserPokerLayer> m_pUserPokerLayer1, m_pUserPokerLayer2, m_pUserPokerLayer3, m_pUserPokerLayer4,
        m_pUserPokerLayer5, m_pUserPokerLayer6;
    kit::Bound<JJ_MyPokerLayer> m_pMyPokerLayer;

private:
    JJ_UserPokerLayer* handByNumber(int n) const;  // m_pUserPokerLayer(n + 1)
    void settleHands();

    std::map<int, JJ_UserPokerLayer*> m_seats;
    SeatRing m_turn;
};

using JJ_AllPokerLayerLoader = kit::ScreenLoader<JJ_AllPokerLayer>;
