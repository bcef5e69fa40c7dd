// DN_userPoker: the five cards of one seat at the bullfight table (layout class "UserPoker"), one
// per seat inside the card container DN_AllPoker, which gives it a user id and a screen seat and is
// its only caller. Dealt cards fly in from the screen's centre with the deal sound; known cards are
// placed at once; the settled hand is drawn face up with its type (BullHand). The hands at screen
// seats 1 and 2 lay their cards out mirrored (card n in slot 4 - n). The hand at the local
// player's seat stays hidden and holds the local cards for the world-war compare. It takes no
// touches and evaluates nothing.
//
// Members are bound and retained. Engine thread only.
#pragma once

#include "Classes/GameLayer/bullfight/BullHand.h"

class DN_userPoker : public kit::Screen<DN_userPoker, BullHand> {
public:
    static constexpr int kDealSound = 45;

    void onEnter() override;
    void onExit() override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    int slotOf(int card) const override;
    void setUserId(int userId) { m_userId = userId; }
    int getUserId() const { return m_userId; }
    void setViewSeat(int screenSeat) { m_viewSeat = screenSeat; }
    int getViewSeat() const { return m_viewSeat; }

    void sendPoker(int value, float delay);
    void setPoker(int value);
    void setPokers(const int values[5]);
    void setResult(bool shown);
    void clearPokerItems();
    void playSoundSendPoker();
    void setSnatch();

    kit::Bound<engine::Sprite> m_userPoker1, m_userPoker2, m_userPoker3, m_userPoker4, m_userPoker5;

private:
    int m_userId = 0;
    int m_viewSeat = 0;
};

using DN_userPokerLoader = kit::ScreenLoader<DN_userPoker>;
