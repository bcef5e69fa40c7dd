// DN_myPoker: the local player's five cards at the bullfight table (layout class "MyPoker"), inside
// the card container DN_AllPoker. The player raises three cards by touch (priority -300) while the
// arithmetic panel adds their points; the show button accepts three raised cards that make a
// multiple of ten and sends the hand with them first; the no-bull button is accepted only for a
// hand without a bull (bullrules::handType). Both stop the shared clock. A special hand (five small,
// four of a kind, five face cards) is sent at once on the deal (isBigPoker). The settled hand is
// drawn with its type, effect and voice (BullHand). The server decides every result.
//
// Members are bound and retained; the clock is borrowed from the scene. Unbound panel or tip members
// are skipped. Engine thread only.
#pragma once

#include "Classes/GameLayer/bullfight/BullHand.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"

class DN_clock;

class DN_myPoker : public kit::Screen<DN_myPoker, BullHand> {
public:
    static constexpr int kTouchPriority = -300;
    static constexpr float kRaise = 20.0f;

    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine::Touch* touch) override;
    void registerTouch() override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;
    engine::MenuFn resolveMenuCallback(engine::RefCounted* target, const char* name) override;

    void registerClock(DN_clock* clock) { m_pClock = clock; }
    void setPokserVal(const int values[5]);
    const int* hand() const { return m_hand; }
    void sendPoker(int value, float delay);
    void setPoker(int value);
    void setPokers(const int values[5]);
    void btnSetVisiable(bool shown);
    void setCalLayerVisiable(bool shown);
    void numSetVisiable(bool shown);
    void setChoiceEnable(bool enabled);
    bool choiceEnabled() const { return m_choiceEnabled; }
    void setAchieve(bool shown);
    void setSelectCardTips();
    void setCompairCardTips();
    void cleanTips();
    static int calRet(const int values[5]);
    bool isBigPoker();
    void result(const int values[5], int type) { BullHand::result(values, type); }
    void result(bool hasBull);
    void setResult(bool shown);
    void recoverPos();
    void clearPokerVal();
    void clearPokerItems();
    void OpenPoker();
    void closePoker();
    // The arithmetic panel for three chosen values (0: a free pair).
    void setNum(const int chosen[3]);
    void liangPaiClick(engine::RefCounted* sender);
    void noNiuClick(engine::RefCounted* sender);
    bool isRaised(int card) const { return card >= 0 && card < 5 && m_raised[card]; }
    // The chosen values in raise order (0: free).
    int chosenValue(int k) const { return m_chosen[k].value; }
    const engine::Point& hitEdge(int i) const { return m_edges[i]; }
    int halfHeight() const { return m_halfHeight; }

    kit::Bound<engine::Sprite> m_myPoker1, m_myPoker2, m_myPoker3, m_myPoker4, m_myPoker5;
    kit::Bound<engine::Label> m_pLabelText;
    kit::Bound<engine::Menu> m_menu;
    kit::Bound<engine::MenuItem> m_meiNiu;
    kit::Bound<engine::MenuItem> m_mliangpai;
    kit::Bound<engine::Layer> m_calLayer;
    kit::Bound<engine::Sprite> m_calResult;
    kit::Bound<engine::Label> m_Label1, m_Label2, m_Label3, m_Label4;

private:
    struct Chosen {
        int value = 0;
        int index = -1;
    };
    void toggle(int card);
    // Sends the hand in its stored order after a decision: controls hidden, cards home, choice off,
    // clock stopped.
    void decide();

    int m_halfWidth = 0;
    int m_halfHeight = 0;
    engine::Point m_edges[6];
    int m_hand[5] = {0, 0, 0, 0, 0};
    bool m_raised[5] = {false, false, false, false, false};
    Chosen m_chosen[3];
    DN_clock* m_pClock = nullptr;
    bool m_choiceEnabled = false;
};

using DN_myPokerLoader = kit::ScreenLoader<DN_myPoker>;
