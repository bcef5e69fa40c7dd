// JJ_UserPokerLayer: the five cards of one table seat at the athletics table (layout class
// "JJ_UserPokerLayer"), six of them in the card container JJ_AllPokerLayer, which forwards the
// scene's calls and moves them round the table with their seats. It draws the dealt cards, the mark
// that the player has looked, the player's last action and, at the result, the revealed hand in
// reveal order with its hand type. The hands at view seats 1 and 2 are mirrored: their cards run
// right to left and their marks use the right-hand sprites. The hand at the local player's seat is
// hidden (the own hand draws those cards).
//
// It takes no touches and resolves no callbacks. Members are bound and retained; unbound ones are
// skipped. Engine thread only.
#pragma once

#include "Classes/GameLayer/athletics/JJ_PokerHand.h"

class JJ_UserPokerLayer : public kit::Screen<JJ_UserPokerLayer, JJ_PokerHand> {
public:
    void onEnter() override;
    void onExit() override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    void setSeatId(int seat) { m_seatId = seat; }
    int getSeatId() const { return m_seatId; }
    void setViewSeatId(int viewSeat) { m_viewSeat = viewSeat; }
    int getViewSeatId() const { return m_viewSeat; }

    // Hides both action marks, the hand type and both watch marks, then turns every used card over.
    void dropPoker();
    // Draws the value on slot `index` at once, turns it over and shows or hides it; not stored.
    void showPoker(int index, int value, bool show);
    void showPoker(int n, const int* values, bool show);
    // Draws the value on a slot, shows it and turns it over.
    void dropPoker(int index, int value);
    void showWatchPoker();
    void cleanWatchState();
    void showActionName(int action);
    void cleanActionName();
    void showHasBull(bool hasBull);
    void setAllVisible(bool visible);
    void cleanAllPoker();

    kit::Bound<engine::Sprite> m_pSpriteL, m_pSpriteR;
    kit::Bound<engine::Sprite> m_pSprite_WatchL, m_pSprite_WatchR;

protected:
    bool mirrored() const override { return m_viewSeat == 1 || m_viewSeat == 2; }
    bool faceDownJoins() const override { return true; }
    void hideRevealMarks() override;
    void gatherSprites(std::vector<engine::Sprite*>& moved, engine::Point& onto) const override;

private:
    int m_seatId = 0;
    int m_viewSeat = 0;
};

using JJ_UserPokerLayerLoader = kit::ScreenLoader<JJ_UserPokerLayer>;
