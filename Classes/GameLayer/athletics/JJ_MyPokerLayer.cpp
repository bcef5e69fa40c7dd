/*
 * Drives the local player's cards, action buttons and raise-chip panel. Entering the screen hides
 * everything and records the card positions; after that the scene's calls show the parts.
 * showActionButton and showChipButton take a fresh copy of the game logic's turn state, let the
 * jjwidget rules decide, and only apply the answer to the widgets. A tap goes through callOwner to
 * the stored handler, after which the bar or the chips are shut off. Looking at the hidden cards
 * stores them in m_cards and starts the sort sequence inherited from JJ_PokerHand, which ends in
 * showPokerType.
 */
#include "Classes/GameLayer/athletics/JJ_MyPokerLayer.h"

#include <vector>

#include "Classes/CGameLogic.h"
#include "Classes/GameLayer/bullfight/BullView.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/textures/TextureCache.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/kit/ScreenKit.h"

namespace act = engine::act;

namespace {
// Copies the values the button rules need out of the game logic at the moment of the call, so the
// bar and the chip panel must be rebuilt to follow a later change. Without a game logic the
// defaults of TurnState are returned.
jjwidget::TurnState turnState() {
    jjwidget::TurnState turn;
    if (CGameLogic* logic = g_lobby.getGameLogic()) {
        turn.heldSpeaker = logic->m_pendingSpeaker;
        turn.isWatched = logic->m_bWatched;
        turn.actedSinceWatch = logic->m_bJJActionFlag;
        turn.myLeftTake = logic->m_myTakeCoins;
        turn.myBet = logic->m_myBet;
        turn.maxBet = logic->m_maxBet;
    }
    return turn;
}

// Without a game logic the list is empty, which leaves the chip labels blank in showChipButton.
std::vector<int> chipValues() {
    CGameLogic* logic = g_lobby.getGameLogic();
    return logic ? logic->getChipValue() : std::vector<int>();
}

// Unbound menu items arrive here as null and are skipped, so the loops over all items need no
// checks of their own.
void enable(engine::MenuItem* item, bool enabled) {
    if (item) item->setEnabled(enabled);
}
}  // namespace

// The base class enters first; the widgets are then reset before touches are switched on.
void JJ_MyPokerLayer::onEnter() {
    engine::Layer::onEnter();
    initLayer();
    setTouchEnabled(true);
}

void JJ_MyPokerLayer::onExit() {
    engine::Layer::onExit();
    setTouchEnabled(false);
}

// Puts the layer in its empty state: follow digits removed, cards, marks, buttons, chips and panel
// hidden, and the buttons disabled as well as hidden.
void JJ_MyPokerLayer::initLayer() {
    if (m_pNode) m_pNode->removeAllChildren();
    // Where the cards and the type caption stand now becomes their home. The sort sequence sends
    // the cards back there and setAllVisible the caption, so this has to run before any action
    // moves them.
    captureHome();
    for (int n = 0; n < 5; ++n) kit::show(spriteByNumber(n), false);
    kit::show(m_pSprite_HasNiu, false);
    kit::show(m_pSprite_NiuNiu, false);
    for (int i = 0; i < jjwidget::kActionItems; ++i) {
        kit::show(actionItem(i), false);
        enable(actionItem(i), false);
    }
    for (int i = 0; i < jjwidget::kChips; ++i) {
        kit::show(chipItem(i), false);
        enable(chipItem(i), false);
        kit::show(chipLabel(i), false);
        kit::show(chipCover(i), false);
    }
    kit::show(m_pLayer_BetChip, false);
    kit::show(m_pSprite_PokerTypeBg, false);
    kit::show(m_pSprite_PokerTypeName, false);
    kit::show(m_pSprite_ActionName, false);
}

// The layer's own priority and swallowing are set before the base class registers the touch. The
// two menus get their own priorities afterwards, if they are bound.
void JJ_MyPokerLayer::registerTouch() {
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    engine::Layer::registerTouch();
    if (m_pMenu) m_pMenu->setTouchPriority(kMenuPriority);
    if (m_pMenu2) m_pMenu2->setTouchPriority(kChipMenuPriority);
}

// The panel's visibility doubles as its open state; an unbound panel counts as closed.
bool JJ_MyPokerLayer::panelOpen() const { return m_pLayer_BetChip && m_pLayer_BetChip->isVisible(); }

bool JJ_MyPokerLayer::touchBegan(engine::Touch* touch) {
    if (!panelOpen()) return false;
    // A touch on the open panel is claimed, so it does not close the panel.
    if (!kit::touchOutside(m_pLayer_BetChip, touch)) return true;
    engine::Layer* panel = m_pLayer_BetChip;
    const float height = panel->getContentSize().height;
    // The slide is relative and undoes the upward slide of showChipButton by the same height. The
    // panel is hidden only once it is down, and then the action bar that onClickPlusChip removed
    // is built again from the current turn state.
    panel->runAction(act::sequence({act::moveBy(kPanelSlide, engine::Point(0, -height)), act::hide(),
                                    act::callFn([this] { showActionButton(true); })}));
    return false;
}

// Maps the callback names of the layout to the handlers below; a name missing from the list gives
// null. A new button callback has to be added here to be found.
engine::MenuFn JJ_MyPokerLayer::resolveMenuCallback(engine::RefCounted* target, const char* name) {
    ENGINE_RESOLVE_MENU("onClickWatchPoker", JJ_MyPokerLayer::onClickWatchPoker);
    ENGINE_RESOLVE_MENU("onClickDiscard", JJ_MyPokerLayer::onClickDiscard);
    ENGINE_RESOLVE_MENU("onClickAllIn", JJ_MyPokerLayer::onClickAllIn);
    ENGINE_RESOLVE_MENU("onClickBetChip", JJ_MyPokerLayer::onClickBetChip);
    ENGINE_RESOLVE_MENU("onClickPlusChip", JJ_MyPokerLayer::onClickPlusChip);
    ENGINE_RESOLVE_MENU("onClickBetChip1", JJ_MyPokerLayer::onClickBetChip1);
    ENGINE_RESOLVE_MENU("onClickBetChip2", JJ_MyPokerLayer::onClickBetChip2);
    ENGINE_RESOLVE_MENU("onClickBetChip3", JJ_MyPokerLayer::onClickBetChip3);
    ENGINE_RESOLVE_MENU("onClickBetChip4", JJ_MyPokerLayer::onClickBetChip4);
    ENGINE_RESOLVE_MENU("onClickBetChip5", JJ_MyPokerLayer::onClickBetChip5);
    return nullptr;
}

// The members shared by all hands are tried first, then those of this layer. False means that
// neither list knows the name.
bool JJ_MyPokerLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    if (bindHandMember(target, name, node)) return true;
    KIT_BIND(m_pSprite_HasNiu);
    KIT_BIND(m_pLayerBtnAction);
    KIT_BIND(m_pMenu);
    KIT_BIND(m_pMenuItem_Watch);
    KIT_BIND(m_pMenuItem_Discard);
    KIT_BIND(m_pMenuItem_AllIn1);
    KIT_BIND(m_pMenuItem_AllIn2);
    KIT_BIND(m_pMenuItem_Bet);
    KIT_BIND(m_pMenuItem_Follow);
    KIT_BIND(m_pMenuItem_Plus);
    KIT_BIND(m_pNode);
    KIT_BIND(m_pLayer_BetChip);
    KIT_BIND(m_pMenu2);
    KIT_BIND(m_pMenuItem_BetChip1);
    KIT_BIND(m_pMenuItem_BetChip2);
    KIT_BIND(m_pMenuItem_BetChip3);
    KIT_BIND(m_pMenuItem_BetChip4);
    KIT_BIND(m_pMenuItem_BetChip5);
    KIT_BIND(m_pLabel_BetChip1);
    KIT_BIND(m_pLabel_BetChip2);
    KIT_BIND(m_pLabel_BetChip3);
    KIT_BIND(m_pLabel_BetChip4);
    KIT_BIND(m_pLabel_BetChip5);
    KIT_BIND(m_pSprite_ChipFg1);
    KIT_BIND(m_pSprite_ChipFg2);
    KIT_BIND(m_pSprite_ChipFg3);
    KIT_BIND(m_pSprite_ChipFg4);
    KIT_BIND(m_pSprite_ChipFg5);
    KIT_BIND(m_pSprite_ActionName);
    return false;
}

// Translates an item index of the jjwidget rules into its button, so that loops from 0 to
// kActionItems - 1 reach them all. The result is null for an unknown index or an unbound button.
engine::MenuItem* JJ_MyPokerLayer::actionItem(int item) const {
    switch (item) {
        case jjwidget::kWatch: return m_pMenuItem_Watch;
        case jjwidget::kDiscard: return m_pMenuItem_Discard;
        case jjwidget::kAllIn1: return m_pMenuItem_AllIn1;
        case jjwidget::kAllIn2: return m_pMenuItem_AllIn2;
        case jjwidget::kBet: return m_pMenuItem_Bet;
        case jjwidget::kFollow: return m_pMenuItem_Follow;
        case jjwidget::kPlus: return m_pMenuItem_Plus;
        default: return nullptr;
    }
}

// The table has five entries while the check uses kChips, so a larger kChips needs more entries
// here and in chipLabel and chipCover. An index outside the range gives null.
engine::MenuItem* JJ_MyPokerLayer::chipItem(int i) const {
    engine::MenuItem* const items[] = {m_pMenuItem_BetChip1, m_pMenuItem_BetChip2, m_pMenuItem_BetChip3,
                                       m_pMenuItem_BetChip4, m_pMenuItem_BetChip5};
    return i >= 0 && i < jjwidget::kChips ? items[i] : nullptr;
}

engine::Label* JJ_MyPokerLayer::chipLabel(int i) const {
    engine::Label* const labels[] = {m_pLabel_BetChip1, m_pLabel_BetChip2, m_pLabel_BetChip3, m_pLabel_BetChip4,
                                     m_pLabel_BetChip5};
    return i >= 0 && i < jjwidget::kChips ? labels[i] : nullptr;
}

engine::Sprite* JJ_MyPokerLayer::chipCover(int i) const {
    engine::Sprite* const covers[] = {m_pSprite_ChipFg1, m_pSprite_ChipFg2, m_pSprite_ChipFg3, m_pSprite_ChipFg4,
                                      m_pSprite_ChipFg5};
    return i >= 0 && i < jjwidget::kChips ? covers[i] : nullptr;
}

// Both setCallBack functions write the same m_pOwner, and callOwner runs every handler on it. The
// two calls must therefore name the same owner, or the handlers of the first call would run on the
// object of the second. The owner is a plain pointer and is not retained here, so it must be
// cleared with null before it goes away.
void JJ_MyPokerLayer::setCallBack1(engine::RefCounted* owner, engine::MenuFn watch, engine::MenuFn discard,
                                   engine::MenuFn allIn, engine::MenuFn bet) {
    m_pOwner = owner;
    m_watch = watch;
    m_discard = discard;
    m_allIn = allIn;
    m_bet = bet;
}

void JJ_MyPokerLayer::setCallBack2(engine::RefCounted* owner, engine::MenuFn chip1, engine::MenuFn chip2,
                                   engine::MenuFn chip3, engine::MenuFn chip4, engine::MenuFn chip5) {
    m_pOwner = owner;
    m_chips[0] = chip1;
    m_chips[1] = chip2;
    m_chips[2] = chip3;
    m_chips[3] = chip4;
    m_chips[4] = chip5;
}

// Runs a handler on the owner with this layer as the sender; without an owner or a handler the tap
// has no effect on the scene.
void JJ_MyPokerLayer::callOwner(engine::MenuFn handler) {
    if (!m_pOwner || !handler) return;
    retain();  // the owner may take this layer off the screen in its handler
    (m_pOwner->*handler)(this);
    release();
}

// ---- cards ----

void JJ_MyPokerLayer::hideRevealMarks() {
    kit::show(m_pSprite_HasNiu, false);
    kit::show(m_pSprite_NiuNiu, false);
}

// The has-bull mark and an older type picture are cleared first. For types 0 to 10 the base class
// then makes m_pSprite_NiuNiu visible again with the new picture.
void JJ_MyPokerLayer::showPokerType() {
    hideRevealMarks();
    JJ_PokerHand::showPokerType();
}

// Picture 2 is left out because it is the middle card: the other four slide onto its home and
// back. The base class gathers onto picture 0 instead.
void JJ_MyPokerLayer::gatherSprites(std::vector<engine::Sprite*>& moved, engine::Point& onto) const {
    moved.clear();
    for (int n : {0, 1, 3, 4})
        if (engine::Sprite* s = spriteByNumber(n)) moved.push_back(s);
    onto = m_home[2];
}

// Shows the hidden cards at once and sorts the hand later. m_cards must hold them before the sort,
// because onCallBackResetPoker reorders and redraws from that array.
void JJ_MyPokerLayer::watchPoker(int type, int n, const int* values) {
    m_handType = type;
    hideRevealMarks();
    // At most two values are taken, for slots 3 and 4. With null values no card changes, but the
    // hand type is still stored and the sequence still runs.
    for (int i = 0; i < n && i < 2 && values; ++i) {
        m_cards[3 + i] = values[i];
        if (engine::Sprite* sprite = getPokerSprite(3 + i)) {
            drawCard(sprite, values[i]);
            sprite->setVisible(true);
        }
    }
    // The cards gather after 2.0 s, are redrawn in order and spread at 2.4 s, and the hand type
    // appears at 2.8 s.
    runSortSequence(2.0f);
}

// Changes only the picture. m_cards keeps its value, so a later sort redraws the slot from there
// and not from this call.
void JJ_MyPokerLayer::showPoker(int index, int value) {
    engine::Sprite* sprite = getPokerSprite(index);
    if (!sprite) return;
    drawCard(sprite, value);
    sprite->setVisible(true);
}

// The mark becomes visible for both answers; only its picture differs.
void JJ_MyPokerLayer::showHasBull(bool hasBull) {
    if (!m_pSprite_HasNiu) return;
    bullview::setPicture(m_pSprite_HasNiu, hasBull ? "game/images/hasniu.png" : "game/images/bull_0.png");
    m_pSprite_HasNiu->setVisible(true);
}

void JJ_MyPokerLayer::showActionName(int action) {
    // Hiding first means that an action without a picture leaves no mark of an earlier action on
    // the screen.
    kit::show(m_pSprite_ActionName, false);
    const std::string picture = jjwidget::actionPicture(action);
    if (picture.empty() || !m_pSprite_ActionName) return;
    bullview::setPicture(m_pSprite_ActionName, picture);
    m_pSprite_ActionName->setVisible(true);
}

void JJ_MyPokerLayer::cleanActionName() { kit::show(m_pSprite_ActionName, false); }

// Shows or hides the cards, marks, buttons and chips together, and enables the buttons along with
// showing them. The follow digits are removed in both cases and come back only through
// setFollowText; the chip covers and the panel itself are left as they are.
void JJ_MyPokerLayer::setAllVisible(bool visible) {
    if (m_pNode) m_pNode->removeAllChildren();
    for (int n = 0; n < 5; ++n) kit::show(spriteByNumber(n), visible);
    kit::show(m_pSprite_HasNiu, visible);
    kit::show(m_pSprite_NiuNiu, visible);
    for (int i = 0; i < jjwidget::kActionItems; ++i) {
        kit::show(actionItem(i), visible);
        enable(actionItem(i), visible);
    }
    for (int i = 0; i < jjwidget::kChips; ++i) {
        kit::show(chipItem(i), visible);
        enable(chipItem(i), visible);
        kit::show(chipLabel(i), visible);
    }
    kit::show(m_pSprite_PokerTypeBg, visible);
    kit::show(m_pSprite_PokerTypeName, visible);
    kit::show(m_pSprite_ActionName, visible);
    // A special hand type slides its caption onto the background picture, so the caption is put
    // back to its home for the next reveal.
    if (m_pSprite_PokerTypeName) m_pSprite_PokerTypeName->setPosition(m_captionHome);
}

// Hides the pictures only. The stored values and the card count stay until cleanAllData or a new
// deal changes them.
void JJ_MyPokerLayer::cleanAllPoker() {
    for (int n = 0; n < 5; ++n) kit::show(spriteByNumber(n), false);
    kit::show(m_pSprite_HasNiu, false);
    kit::show(m_pSprite_NiuNiu, false);
}

// ---- the action bar ----

void JJ_MyPokerLayer::hideActionBar() {
    if (m_pNode) m_pNode->removeAllChildren();
    for (int i = 0; i < jjwidget::kActionItems; ++i) {
        kit::show(actionItem(i), false);
        enable(actionItem(i), false);
    }
}

// Starts from an empty bar and applies what the rules return, so no button of an earlier turn
// survives.
void JJ_MyPokerLayer::showActionButton(bool show) {
    hideActionBar();
    const jjwidget::ActionBar bar = jjwidget::actionBar(turnState(), m_followCount, chipValues(), show);
    for (int i = 0; i < jjwidget::kActionItems; ++i) {
        if (!bar.items[i].visible && !bar.items[i].enabled) continue;
        kit::show(actionItem(i), bar.items[i].visible);
        enable(actionItem(i), bar.items[i].enabled);
    }
    // A negative amount means there is nothing to write; 0 is still passed on to setFollowText.
    if (bar.amount >= 0) setFollowText(bar.amount);
}

// Replaces the old digits with one sprite per picture name, placed from left to right.
void JJ_MyPokerLayer::setFollowText(int amount) {
    if (!m_pNode) return;
    m_pNode->removeAllChildren();
    std::vector<std::string> names;
    g_lobby.changeNumPath(amount, names);
    float x = 0;
    for (const std::string& name : names) {
        engine::Sprite* digit = engine::Sprite::create(name);
        if (!digit) continue;
        digit->setAnchorPoint(engine::Point(0, 0));
        digit->setScale(0.7f);
        digit->setPosition(engine::Point(x, -15));
        m_pNode->addChild(digit);
        // The step is the scaled width: pictures 20 wide stand at 0, 14 and 28. A picture that
        // could not be created is skipped and leaves no gap.
        x += 0.7f * digit->getContentSize().width;
    }
}

// Hiding also removes the follow digits, but showing does not bring them back. Whether the buttons
// are enabled is not changed.
void JJ_MyPokerLayer::setAllActionButtonVisible(bool visible) {
    for (int i = 0; i < jjwidget::kActionItems; ++i) kit::show(actionItem(i), visible);
    if (!visible && m_pNode) m_pNode->removeAllChildren();
}

void JJ_MyPokerLayer::setAllActionBtnEnable(bool enabled) {
    for (int i = 0; i < jjwidget::kActionItems; ++i) enable(actionItem(i), enabled);
}

// ---- the raise-chip panel ----

void JJ_MyPokerLayer::showChipButton(bool show) {
    const std::vector<int> chips = chipValues();
    for (int i = 0; i < jjwidget::kChips; ++i) {
        engine::Label* label = chipLabel(i);
        if (!label) continue;
        // Chips beyond the room's list get an empty text: with three values, labels 3 and 4 are
        // blank.
        label->setString(i < static_cast<int>(chips.size()) ? g_lobby.changeNum(chips[i]) : std::string());
        label->setVisible(true);
    }
    for (int i = 0; i < jjwidget::kChips; ++i) {
        kit::show(chipItem(i), false);
        enable(chipItem(i), false);
        kit::show(chipLabel(i), false);
        kit::show(chipCover(i), false);
    }
    // The rules decide for each chip whether it can be tapped and whether its cover lies over it.
    const jjwidget::ChipPanel panel = jjwidget::chipPanel(turnState(), m_followCount, chips, show);
    for (int i = 0; i < jjwidget::kChips; ++i) {
        kit::show(chipItem(i), show);
        kit::show(chipLabel(i), show);
        enable(chipItem(i), panel.enabled[i]);
        kit::show(chipCover(i), panel.covered[i]);
    }
    if (!m_pLayer_BetChip) return;
    m_pLayer_BetChip->setVisible(true);
    // This move is relative, so the panel has to be in its lowered place when it starts.
    m_pLayer_BetChip->runAction(
        act::moveBy(kPanelSlide, engine::Point(0, m_pLayer_BetChip->getContentSize().height)));
}

// Computes an absolute target from the current position and visibility, so repeating a call on a
// resting panel does not move it further. With a height of 100, a hidden panel at y -100 goes to
// 0, while a visible one at 0 stays there.
void JJ_MyPokerLayer::setAllChipButtonVisible(bool visible) {
    engine::Layer* panel = m_pLayer_BetChip;
    if (!panel) return;
    const float height = panel->getContentSize().height;
    const engine::Point at = panel->getPosition();
    if (visible) {
        const engine::Point to = panel->isVisible() ? at : at + engine::Point(0, height);
        panel->setVisible(true);
        panel->runAction(act::moveTo(kPanelSlide, to));
    } else {
        const engine::Point to = panel->isVisible() ? at - engine::Point(0, height) : at;
        // The hide comes last so that the panel stays in sight while it slides down.
        panel->runAction(act::sequence({act::moveTo(kPanelSlide, to), act::hide()}));
    }
}

void JJ_MyPokerLayer::setAllBetBtnEnable(bool enabled) {
    for (int i = 0; i < jjwidget::kChips; ++i) enable(chipItem(i), enabled);
}

// ---- buttons ----

void JJ_MyPokerLayer::onClickWatchPoker(engine::RefCounted*) { callOwner(m_watch); }

// The handler runs before the bar is hidden, so buttons it shows in this bar are hidden again. The
// same holds for all in and bet.
void JJ_MyPokerLayer::onClickDiscard(engine::RefCounted*) {
    callOwner(m_discard);
    hideActionBar();
}

void JJ_MyPokerLayer::onClickAllIn(engine::RefCounted*) {
    callOwner(m_allIn);
    hideActionBar();
}

void JJ_MyPokerLayer::onClickBetChip(engine::RefCounted*) {
    callOwner(m_bet);
    hideActionBar();
}

// Asks the owner nothing: the bar only gives way to the chip panel, and the bet is made when a
// chip is tapped.
void JJ_MyPokerLayer::onClickPlusChip(engine::RefCounted*) {
    hideActionBar();
    showChipButton(true);
}

// i must be 0 to 4, as the five callbacks below pass it; it is not checked. All chips are disabled
// after the handler so that one opening of the panel does not send a second raise. The panel
// itself is not closed here.
void JJ_MyPokerLayer::chipChosen(int i) {
    callOwner(m_chips[i]);
    setAllBetBtnEnable(false);
}

void JJ_MyPokerLayer::onClickBetChip1(engine::RefCounted*) { chipChosen(0); }
void JJ_MyPokerLayer::onClickBetChip2(engine::RefCounted*) { chipChosen(1); }
void JJ_MyPokerLayer::onClickBetChip3(engine::RefCounted*) { chipChosen(2); }
void JJ_MyPokerLayer::onClickBetChip4(engine::RefCounted*) { chipChosen(3); }
void JJ_MyPokerLayer::onClickBetChip5(engine::RefCounted*) { chipChosen(4); }
