// JJ_PokerHand: what the athletics table's two hands share (the own hand JJ_MyPokerLayer and another
// seat's hand JJ_UserPokerLayer): five card slots whose layout positions are their home positions,
// the cards stored for the hand, the deal flight from the screen's centre, the reveal at the result
// with its sort sequence (cards gather, are redrawn in reveal order and spread again), the turn-over
// of a dropped hand and the hand-type picture (types 0-10) or special-type effect (11-13) with its
// voice.
//
// A hand at a mirrored seat draws slot i on the fifth-minus-i sprite; the own hand never mirrors.
// Layout members are bound by the derived class through bindHandMember and retained; a member that
// is not bound is skipped. Engine thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "lobbylayer/kit/ScreenKit.h"

class JJ_PokerHand : public engine::Layer {
public:
    static constexpr float kFlight = 0.15f;
    static constexpr float kTurnHalf = 0.2f;

    // The voice is looked up by the seat's player.
    void setUserId(int userId) { m_userId = userId; }
    int getUserId() const { return m_userId; }

    // Deals slot `index` (0-4): stores the value, flies the card in after `delay` seconds and grows
    // `delay` by 0.15 when the slot has a sprite.
    void sendPoker(int index, int value, float& delay);
    // Card count := n and cards 0 ... n-1 := values (nothing for n <= 0; at most 5).
    void savePoker(int n, const int* values);
    void savePokerType(int type) { m_handType = type; }
    // The result reveal: after `delay` seconds the hidden cards turn over, 1 s later the sort
    // sequence runs; `delay` grows by 2.0 (types up to 10) or 3.0 (11-13).
    void openPoker(float& delay);
    // Every used card turns over to its stored value.
    void dropPoker();
    // Card count and cards := 0; the five sprites are drawn face down.
    void cleanAllData();
    // Stops the running actions of the hand itself (the cards' own flights go on).
    void cleanAllActions() { stopAllActions(); }

    static int getPokerPoint(int value);
    static int getPokerColor(int value);
    static std::string getActionName(int action);

    int cardCount() const { return m_cardCount; }
    int card(int slot) const { return slot >= 0 && slot < 5 ? m_cards[slot] : 0; }
    int handType() const { return m_handType; }
    // The sprite that draws slot i (mirrored or not), or null.
    engine::Sprite* getPokerSprite(int slot) const;
    // The home position of slot i (mirrored or not), the zero point outside 0-4.
    engine::Point getPointPoint(int slot) const;

    kit::Bound<engine::Sprite> m_pSprite_Poker1, m_pSprite_Poker2, m_pSprite_Poker3, m_pSprite_Poker4,
        m_pSprite_Poker5;
    kit::Bound<engine::Sprite> m_pSprite_NiuNiu;
    kit::Bound<engine::Layer> m_pLayer_PokerType;
    kit::Bound<engine::Sprite> m_pSprite_PokerTypeBg, m_pSprite_PokerTypeName;

protected:
    // Binds the shared members by name; true when the name matched.
    bool bindHandMember(engine::RefCounted* target, const char* name, engine::Node* node);
    // At entry: the card sprites get tags 0-4 and their layout positions become the home positions;
    // the caption's layout position is remembered.
    void captureHome();
    virtual bool mirrored() const { return false; }
    // Whether a face-down card may join the triple of the reveal order.
    virtual bool faceDownJoins() const = 0;
    // The marks hidden when the hidden cards turn over at the result.
    virtual void hideRevealMarks() = 0;
    // The hand-type display; the own hand hides its marks first.
    virtual void showPokerType();
    // The gathering of the sort sequence: the sprites that move and the home position they meet on.
    virtual void gatherSprites(std::vector<engine::Sprite*>& moved, engine::Point& onto) const;

    engine::Sprite* spriteByNumber(int n) const;  // m_pSprite_Poker(n + 1), n 0-4
    void drawCard(engine::Sprite* sprite, int value);
    // Turns one sprite over: x scale to 0, the value drawn, x scale back (0.2 s each).
    void turnOver(engine::Sprite* sprite, int value, float wait = 0);
    // Runs the sort sequence after `wait` seconds.
    void runSortSequence(float wait);
    // The reorder step of the sort sequence: the cards in reveal order, every used slot redrawn.
    void onCallBackResetPoker();
    void playTypeVoice(int type);

    int m_userId = 0;
    int m_handType = 0;
    int m_cardCount = 0;
    int m_cards[5] = {0, 0, 0, 0, 0};
    engine::Point m_home[5];
    engine::Point m_captionHome;
};
