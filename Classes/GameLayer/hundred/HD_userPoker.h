// HD_userPoker: one five-card hand of the hundred-player table (the banker's or that of a bet area),
// built by the layout reader (class "HDUserPoker"). It deals cards into five fixed slots with a
// flying animation, turns them face up with a flip, places them at once, shows the hand type as a
// picture when the round is settled and clears itself. It evaluates nothing.
//
// The five slot sprites, their resting places and the base scale are captured at the first entry
// only. Cards are counted in two tables: dealt (the next slot to deal) and opened (the next slot to
// turn); a card beyond the fifth slot is counted but not drawn. A flip's back sprite is removed once
// it has collapsed. Takes no touches. Bound members are retained until the hand goes; a member the
// layout lacks is skipped. Engine thread only.
#pragma once

#include <map>
#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "lobbylayer/kit/ScreenKit.h"

class HD_userPoker : public kit::Screen<HD_userPoker> {
public:
    static constexpr int kSlots = 5;
    static constexpr float kDealDuration = 0.3f;
    static constexpr float kFlipDuration = 0.2f;
    static constexpr int kDealSound = 45;
    static constexpr int kBackZ = 10;

    void initDate();
    void sendPoker(int card, float delay);
    void setPokers(int card, float delay);
    void setPoker(int card);
    // Forgets the dealt cards and places five cards at once (reads exactly five values).
    void setPokers(const int* cards);
    void result(int scoreFlag, const int* cards, int type, float delay, int, int);
    void openPoker();
    void displayNiu(int type);
    void displayScore() {}
    std::string getBeishu(int type) const;
    void clearPokerVal();
    void clearPokerItems();
    engine::Sprite* getPokerSprite(int index) const;
    engine::Point getPokerPos(int index) const;
    void playSoundSendPoker();
    void setSnatch();
    void recoverColor();

    void setIndex(int index) { m_nIndex = index; }
    int getIndex() const { return m_nIndex; }
    float baseScale() const { return m_fBaseScale; }
    int dealtCount() const { return static_cast<int>(m_dealt.size()); }
    int openedCount() const { return static_cast<int>(m_opened.size()); }
    const std::map<int, int>& openedCards() const { return m_opened; }

    void onEnter() override;
    void onExit() override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    kit::Bound<engine::Sprite> m_userPoker1, m_userPoker2, m_userPoker3, m_userPoker4, m_userPoker5;
    kit::Bound<engine::Sprite> m_pResult;
    kit::Bound<engine::Label> m_pResultScore;

private:
    void drawCard(engine::Sprite* sprite, int card);
    void removeBack(engine::Node* back);
    // Records a dealt or placed card; returns its slot.
    int recordDealt(int card);

    std::map<int, engine::Sprite*> m_slotSprites;  // slot -> bound sprite (owned by the bound members)
    std::map<int, engine::Point> m_slotPos;
    float m_fBaseScale = 1.0f;
    std::map<int, int> m_dealt;
    std::map<int, int> m_opened;
    int m_nIndex = 0;
    int m_resultCards[kSlots] = {0, 0, 0, 0, 0};
    int m_nResultType = 0;
    int m_nScoreFlag = 0;
};

using HD_userPokerLoader = kit::ScreenLoader<HD_userPoker>;
