// HD_AllPoker: the five hands of a hundred-player round (banker, tian, di, xuan, huang: hand
// indices 0-4), built by the layout reader (class "HDAllPoker"); the table scene deals, places,
// opens and clears cards only through it. A list of cards becomes a staggered run of animations:
// the k-th entry of a list starts 0.12 s x k after the list, an entry naming a missing hand still
// taking its time step.
//
// The hand table is filled at entry (after the hands have entered and captured their slots), so
// before the first entry it is empty and clearAllPoker clears nothing. An index outside 0-4 finds
// no hand and does nothing. Bound hands are retained until the layer goes. Engine thread only.
#pragma once

#include <map>
#include <vector>

#include "Classes/GameLayer/hundred/HD_userPoker.h"
#include "lobbylayer/kit/ScreenKit.h"

class HD_AllPoker : public kit::Screen<HD_AllPoker> {
public:
    // One dealt card: the hand index (0-4) and the card value (0 face down).
    struct SendPoker {
        int index = 0;
        int value = 0;
    };
    static constexpr int kHands = 5;

    HD_userPoker* getPokerItem(int index) const;
    void onSendPoker(std::vector<SendPoker> cards);
    void onSetPokers(std::vector<SendPoker> cards);
    void onSetPokers(int index, const int* cards);
    void setUserPokerRet(int index, const int* cards, int type, float delay, int a, int b);
    void clearAllPoker();
    void clearAllPokerVal();
    void setAllVisable(bool visible);
    void setVisable(bool visible, int index);
    void setSnatch(int index);
    void recoverAllColor();

    void onEnter() override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    kit::Bound<HD_userPoker> m_pBankPoker, m_pTianPoker, m_pDiPoker, m_pXuanPoker, m_pHuangPoker;

private:
    HD_userPoker* member(int index) const;

    std::map<int, HD_userPoker*> m_hands;  // hand index -> bound hand (owned by the bound members)
};

using HD_AllPokerLoader = kit::ScreenLoader<HD_AllPoker>;
