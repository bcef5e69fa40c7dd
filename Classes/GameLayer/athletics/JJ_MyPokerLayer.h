// JJ_MyPokerLayer: the local player's side of the athletics table (layout class "JJ_MyPokerLayer"),
// a child of the card container JJ_AllPokerLayer, which forwards the scene's calls to it: the five
// own cards (three dealt face up, two hidden until the player looks), the hand type once revealed,
// the own action mark, the action bar (watch, discard, all in, bet, follow, raise) laid out from the
// game logic's turn state with the follow amount in digit pictures, and the raise-chip panel whose
// chips are covered when the player cannot afford them.
//
// The layer sends nothing: each button calls the owner's handler (the table scene), with this layer
// as the sender, and then hides what it must. A handler runs only when an owner and the handler are
// set. Touches: the layer at -400, the action menu at -401, the chip menu at -402; a touch outside
// the open chip panel closes it. Members are bound and retained; unbound ones are skipped. Engine
// thread only.
#pragma once

#include "Classes/GameLayer/athletics/JJ_PokerHand.h"
#include "Classes/GameLayer/athletics/JJ_WidgetRules.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"

class JJ_MyPokerLayer : public kit::Screen<JJ_MyPokerLayer, JJ_PokerHand> {
public:
    static constexpr int kTouchPriority = -400;
    static constexpr int kMenuPriority = -401;
    static constexpr int kChipMenuPriority = -402;
    static constexpr float kPanelSlide = 0.25f;

    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine::Touch* touch) override;
    void registerTouch() override;
    engine::MenuFn resolveMenuCallback(engine::RefCounted* target, const char* name) override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    // The owner and its watch, discard, all-in and follow handlers; the five chip handlers. Each
    // call overwrites the owner; a null owner clears it.
    void setCallBack1(engine::RefCounted* owner, engine::MenuFn watch, engine::MenuFn discard,
                      engine::MenuFn allIn, engine::MenuFn bet);
    void setCallBack2(engine::RefCounted* owner, engine::MenuFn chip1, engine::MenuFn chip2,
                      engine::MenuFn chip3, engine::MenuFn chip4, engine::MenuFn chip5);

    // The own hidden cards after a look: cards 3 and 4 drawn at once, the sort sequence 2 s later.
    void watchPoker(int type, int n, const int* values);

    // The action bar for the player's turn, from the game logic's turn state.
    void showActionButton(bool show);
    void showActionButton() { showActionButton(true); }
    void setFollowCount(int count) { m_followCount = count; }
    int getFollowCount() const { return m_followCount; }
    // Draws an amount in digit pictures in m_pNode.
    void setFollowText(int amount);
    // Opens the raise-chip panel.
    void showChipButton(bool show);
    void setAllActionButtonVisible(bool visible);
    void setAllActionBtnEnable(bool enabled);
    // Slides the chip panel in (true) or out (false).
    void setAllChipButtonVisible(bool visible);
    void setAllBetBtnEnable(bool enabled);

    void showActionName(int action);
    void cleanActionName();
    void showHasBull(bool hasBull);
    void setAllVisible(bool visible);
    void cleanAllPoker();
    engine::Sprite* getPoker(int index) const { return getPokerSprite(index); }
    void showPoker(int index, int value);

    // The menu callbacks.
    void onClickWatchPoker(engine::RefCounted* sender);
    void onClickDiscard(engine::RefCounted* sender);
    void onClickAllIn(engine::RefCounted* sender);
    void onClickBetChip(engine::RefCounted* sender);
    void onClickPlusChip(engine::RefCounted* sender);
    void onClickBetChip1(engine::RefCounted* sender);
    void onClickBetChip2(engine::RefCounted* sender);
    void onClickBetChip3(engine::RefCounted* sender);
    void onClickBetChip4(engine::RefCounted* sender);
    void onClickBetChip5(engine::RefCounted* sender);

    kit::Bound<engine::Sprite> m_pSprite_HasNiu;
    kit::Bound<engine::Layer> m_pLayerBtnAction;
    kit::Bound<engine::Menu> m_pMenu;
    kit::Bound<engine::MenuItem> m_pMenuItem_Watch, m_pMenuItem_Discard, m_pMenuItem_AllIn1, m_pMenuItem_AllIn2,
        m_pMenuItem_Bet, m_pMenuItem_Follow, m_pMenuItem_Plus;
    kit::Bound<engine::Node> m_pNode;
    kit::Bound<engine::Layer> m_pLayer_BetChip;
    kit::Bound<engine::Menu> m_pMenu2;
    kit::Bound<engine::MenuItem> m_pMenuItem_BetChip1, m_pMenuItem_BetChip2, m_pMenuItem_BetChip3,
        m_pMenuItem_BetChip4, m_pMenuItem_BetChip5;
    kit::Bound<engine::Label> m_pLabel_BetChip1, m_pLabel_BetChip2, m_pLabel_BetChip3, m_pLabel_BetChip4,
        m_pLabel_BetChip5;
    kit::Bound<engine::Sprite> m_pSprite_ChipFg1, m_pSprite_ChipFg2, m_pSprite_ChipFg3, m_pSprite_ChipFg4,
        m_pSprite_ChipFg5;
    kit::Bound<engine::Sprite> m_pSprite_ActionName;

protected:
    bool faceDownJoins() const override { return false; }
    void hideRevealMarks() override;
    void showPokerType() override;
    void gatherSprites(std::vector<engine::Sprite*>& moved, engine::Point& onto) const override;

private:
    void initLayer();
    engine::MenuItem* actionItem(int item) const;
    engine::MenuItem* chipItem(int i) const;
    engine::Label* chipLabel(int i) const;
    engine::Sprite* chipCover(int i) const;
    void hideActionBar();
    void callOwner(engine::MenuFn handler);
    void chipChosen(int i);
    bool panelOpen() const;

    engine::RefCounted* m_pOwner = nullptr;
    engine::MenuFn m_watch = nullptr, m_discard = nullptr, m_allIn = nullptr, m_bet = nullptr;
    engine::MenuFn m_chips[jjwidget::kChips] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    int m_followCount = 0;
};

using JJ_MyPokerLayerLoader = kit::ScreenLoader<JJ_MyPokerLayer>;
