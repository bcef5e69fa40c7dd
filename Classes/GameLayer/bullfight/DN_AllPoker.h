// DN_AllPoker: every hand at the bullfight table (layout class "AllPoker"): the local player's own
// hand (m_myPoker) and one seat hand per table seat (m_userPokern for seat n). The table scene deals
// through it (the local player's cards fly into the own hand and are kept, hidden, in the local
// seat's hand too), places known cards, draws settled hands, marks task achievements, turns the
// hands round the table when the local player sits down (BullSeatPlaces), and at a world-war table
// plays the compare of the two best hands with a shock effect and the best-hand badge.
//
// Members are bound and retained; the shock sprite and the badge are its children. A seat, user or
// screen seat without a hand is skipped with a log line. Engine thread only.
#pragma once

#include <vector>

#include "Classes/GameLayer/bullfight/BullSeatPlaces.h"
#include "Classes/GameLayer/bullfight/DN_myPoker.h"
#include "Classes/GameLayer/bullfight/DN_userPoker.h"
#include "Classes/PlayerGeneralAction.h"
#include "lobbylayer/kit/ScreenKit.h"

// One dealt card: a table seat and a card value (0 face down).
struct SendPoker {
    int seat = 0;
    int value = 0;
};

class DN_AllPoker : public kit::Screen<DN_AllPoker> {
public:
    static constexpr float kDealStep = 0.12f;
    static constexpr int kRaiseZ = 10;
    static constexpr int kEffectZ = 11;
    static constexpr int kShockSound = 49;
    static constexpr const char* kShockSheet = "game/images/shock";
    static constexpr const char* kBadge = "game/images/Icon_BestN.png";

    void onEnter() override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    void onSendPoker(std::vector<SendPoker> cards);
    void onSetPokers(int seat, const int values[5]);
    void setMypokerVal(const int values[5]);
    void setWorldUserPokerRet(int seat, const int values[5], int type);
    void setUserPokerRet(int seat, const int values[5], int type);
    void onMovePoker(int firstUserId, int secondUserId, float delay);
    void onAchieve(int userId, bool shown);
    void onCleanAchieve();
    void onSelfSitDown(int seat, bool animated);
    void onPlayerState(const PlayerGeneralAction& action);
    void clearAllPoker();
    void clearAllPokerVal();
    void recoverAllColor();
    void setAllVisable(bool shown);
    void setAllResultVisable(bool shown);
    void setVisable(bool shown, int n);
    void setAllPaixingEnd() {}
    void onRemoveBestNiu();
    void setSnatch(int seat);

    DN_userPoker* getPokerItem(int seat) const;
    DN_userPoker* getOtherItem(int seat) const;
    DN_userPoker* getPokerItemByUserid(int userId) const;
    DN_userPoker* getPokerItemByViewid(int screenSeat) const;
    engine::Sprite* shockSprite() const { return m_pShock; }
    engine::Sprite* bestBadge() const { return m_pBest; }

    kit::Bound<DN_myPoker> m_myPoker;
    kit::Bound<DN_userPoker> m_userPoker0, m_userPoker1, m_userPoker2, m_userPoker3, m_userPoker4, m_userPoker5;

private:
    DN_userPoker* memberAt(int n) const;
    int mySeat() const;
    void onCompair();
    void bestNiu(engine::Node* node);
    void myPokerMoveEnd(engine::Node* node, int userId);

    BullSeatPlaces m_places;
    engine::Sprite* m_pShock = nullptr;
    engine::Sprite* m_pBest = nullptr;
};

using DN_AllPokerLoader = kit::ScreenLoader<DN_AllPoker>;
