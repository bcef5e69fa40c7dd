/*
 * Passes table events on to the hands that show them. Dealt cards, results and achievements go to
 * m_myPoker for the local player and to the seat hand found through m_places for another player.
 * The local player's own seat hand is kept hidden beside m_myPoker and comes forward for the
 * compare, which swaps the two and swaps them back at its end. Lookup by user id rests on the ids
 * that onSelfSitDown() and onPlayerState() put on the hands. The compare itself is two action
 * sequences, one on either hand, timed to fit each other.
 */
#include "Classes/GameLayer/bullfight/DN_AllPoker.h"

#include "Classes/CGameLogic.h"
#include "Classes/GameLayer/bullfight/BullView.h"
#include "Classes/GameLayer/widgets/TableWidgetKit.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/textures/FrameAnimation.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/kit/TextureLoader.h"
#include "lobbylayer/kit/ScreenKit.h"

void DN_AllPoker::onEnter() {
    engine::Layer::onEnter();
    // Clearing and hiding work before m_places is filled because they reach the hands through
    // memberAt(), which reads the bound members.
    clearAllPoker();
    setAllVisable(false);
    engine::Node* const hands[BullSeatPlaces::kSeats] = {m_userPoker0, m_userPoker1, m_userPoker2,
                                                         m_userPoker3, m_userPoker4, m_userPoker5};
    m_places.capture(hands);
    // The view seat starts equal to the tag that capture() has just given the same hand;
    // onSelfSitDown() brings the two back in step after a turn.
    for (int n = 0; n < BullSeatPlaces::kSeats; ++n)
        if (DN_userPoker* hand = memberAt(n)) hand->setViewSeat(n);
}

bool DN_AllPoker::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_myPoker);
    KIT_BIND(m_userPoker0);
    KIT_BIND(m_userPoker1);
    KIT_BIND(m_userPoker2);
    KIT_BIND(m_userPoker3);
    KIT_BIND(m_userPoker4);
    KIT_BIND(m_userPoker5);
    return false;
}

// The index is the number in the member's name, which is also the table seat that capture() files
// the hand under. A number outside 0 to 5 gives null, as does a member that is not bound.
DN_userPoker* DN_AllPoker::memberAt(int n) const {
    DN_userPoker* const hands[BullSeatPlaces::kSeats] = {m_userPoker0, m_userPoker1, m_userPoker2,
                                                         m_userPoker3, m_userPoker4, m_userPoker5};
    return n >= 0 && n < BullSeatPlaces::kSeats ? hands[n] : nullptr;
}

// Without game logic the answer is -1. Callers therefore also test that the seat is not negative,
// or an event carrying seat -1 would pass for the local player's.
int DN_AllPoker::mySeat() const {
    CGameLogic* logic = g_lobby.getGameLogic();
    return logic ? logic->getMySeatid() : -1;
}

// The cast holds because onEnter() captures nothing but DN_userPoker nodes.
DN_userPoker* DN_AllPoker::getPokerItem(int seat) const { return static_cast<DN_userPoker*>(m_places.node(seat)); }

DN_userPoker* DN_AllPoker::getOtherItem(int seat) const {
    engine::log("### enter %s, seatid=%d", "getOtherItem", seat);
    return getPokerItem(seat);
}

DN_userPoker* DN_AllPoker::getPokerItemByUserid(int userId) const {
    // The map is walked in ascending seat order, so if two hands carry the same user id the lower
    // table seat wins.
    for (const auto& entry : m_places.nodes()) {
        auto* hand = static_cast<DN_userPoker*>(entry.second);
        if (hand->getUserId() == userId) return hand;
    }
    engine::log("Not find  DN_userPoker* userid=%d", userId);
    return nullptr;
}

DN_userPoker* DN_AllPoker::getPokerItemByViewid(int screenSeat) const {
    engine::log("### enter %s, viewid=%d", "getPokerItemByViewid", screenSeat);
    for (const auto& entry : m_places.nodes()) {
        auto* hand = static_cast<DN_userPoker*>(entry.second);
        // This compares the view seat stored in the hand, not the node's tag, so it is right only
        // while onSelfSitDown() copies the tags over after a turn.
        if (hand->getViewSeat() == screenSeat) return hand;
    }
    return nullptr;
}

// ---- cards ----

void DN_AllPoker::onSendPoker(std::vector<SendPoker> cards) {
    const int own = mySeat();
    for (size_t n = 0; n < cards.size(); ++n) {
        const SendPoker& card = cards[n];
        // The delay follows the card's place in the whole list, not within its hand, so the cards
        // leave one after another round the table: the first at 0 s, the third (n = 2) at 0.24 s.
        // A card for a seat without a hand still uses up its step.
        const float delay = static_cast<float>(n) * kDealStep;
        if (card.seat == own && own >= 0) {
            if (m_myPoker) {
                m_myPoker->setVisible(true);
                m_myPoker->sendPoker(card.value, delay);
            }
            // The seat hand gets the value without the flight, so that it holds the same cards
            // when the compare brings it forward; onMovePoker() looks the hand up there and wants
            // five dealt cards.
            if (DN_userPoker* hidden = getPokerItem(own)) {
                hidden->setVisible(false);
                hidden->setPoker(card.value);
            }
        } else if (DN_userPoker* hand = getPokerItem(card.seat)) {
            engine::log("DN_userPoker* seatid=%d", card.seat);
            hand->setVisible(true);
            hand->sendPoker(card.value, delay);
        }
    }
}

void DN_AllPoker::onSetPokers(int seat, const int values[5]) {
    // The layer itself is shown too, since a visible hand inside a hidden layer would not be
    // drawn.
    setVisible(true);
    if (seat == mySeat() && seat >= 0) {
        if (m_myPoker) {
            m_myPoker->setVisible(true);
            m_myPoker->setPokers(values);
        }
    } else if (DN_userPoker* hand = getPokerItem(seat)) {
        hand->setVisible(true);
        hand->setPokers(values);
    }
}

void DN_AllPoker::setMypokerVal(const int values[5]) {
    if (m_myPoker) m_myPoker->setPokserVal(values);
}

void DN_AllPoker::setWorldUserPokerRet(int seat, const int values[5], int type) {
    engine::log("DN_AllPoker enter function %s", "setWorldUserPokerRet");
    if (seat == mySeat() && seat >= 0) {
        DN_userPoker* hidden = getPokerItem(seat);
        // A visible seat hand means the local player's cards are being shown there, as during the
        // compare. Then m_myPoker is hidden so the two do not appear together, but it still
        // receives the result and has it ready when myPokerMoveEnd() shows it again. Otherwise
        // m_myPoker alone shows the result.
        if (hidden && hidden->isVisible()) {
            if (m_myPoker) {
                m_myPoker->setVisible(false);
                m_myPoker->worldresult(seat, values, type);
            }
            hidden->worldresult(seat, values, type);
        } else if (m_myPoker) {
            m_myPoker->setVisible(true);
            m_myPoker->worldresult(seat, values, type);
        }
        return;
    }
    if (DN_userPoker* hand = getPokerItem(seat)) {
        hand->setVisible(true);
        hand->worldresult(seat, values, type);
        engine::log("find DN_userPoker* seatid =%d ", seat);
    } else {
        engine::log("Not find seatid=%d", seat);
    }
}

void DN_AllPoker::setUserPokerRet(int seat, const int values[5], int type) {
    if (seat == mySeat() && seat >= 0) {
        if (m_myPoker) {
            m_myPoker->setVisible(true);
            m_myPoker->result(values, type);
        }
    } else if (DN_userPoker* hand = getPokerItem(seat)) {
        hand->setVisible(true);
        hand->result(values, type);
    }
}

void DN_AllPoker::setSnatch(int seat) {
    if (DN_userPoker* hand = getPokerItem(seat)) {
        // The zeros are face-down cards, so the result is drawn as five backs, with -1 passed as
        // the type.
        const int backs[5] = {0, 0, 0, 0, 0};
        hand->setVisible(true);
        hand->result(backs, -1);
    }
}

// ---- the world-war compare ----

void DN_AllPoker::onMovePoker(int firstUserId, int secondUserId, float delay) {
    DN_userPoker* first = getPokerItemByUserid(firstUserId);
    DN_userPoker* second = getPokerItemByUserid(secondUserId);
    // Both hands must be found and hold exactly five dealt cards. The test comes before any
    // change, so a refused compare leaves the order, visibility and positions as they were.
    if (!first || !second || first->dealt().size() != 5 || second->dealt().size() != 5) {
        engine::log("pPokerItem1 or 2 can't find ");
        return;
    }
    const engine::Size win = engine::Director::instance()->winSize();
    const engine::Point left(win.width * 0.4f, win.height * 0.5f);
    const engine::Point right(win.width * 0.8f, win.height * 0.5f);
    // The hand that already stands further right goes to the right spot, so the two do not cross
    // on the way. On a window 1000 wide the spots are at x 400 and 800; with equal x the first
    // hand goes left.
    const bool firstRight = first->getPosition().x > second->getPosition().x;
    const engine::Point firstTo = firstRight ? right : left;
    const engine::Point secondTo = firstRight ? left : right;
    // Raised so that the two hands pass over their siblings. myPokerMoveEnd() takes the same
    // kRaiseZ off again, once for each hand, so the two amounts must stay equal.
    for (DN_userPoker* hand : {first, second})
        if (hand->getParent()) hand->getParent()->reorderChild(hand, hand->getLocalZOrder() + kRaiseZ);

    const int own = tablewidgets::ownUserId();
    // The local player's cards travel in the seat hand, so it takes over from m_myPoker until
    // myPokerMoveEnd() swaps them back.
    if (firstUserId == own) {
        first->setVisible(true);
        kit::show(m_myPoker, false);
    } else if (secondUserId == own) {
        second->setVisible(true);
        kit::show(m_myPoker, false);
    }

    namespace act = engine::act;
    // The offsets are worked out once, before the delay, and negated for the way back, so a hand
    // returns to where it stood when the compare was ordered.
    const engine::Point firstBy = firstTo - first->getPosition();
    const engine::Point secondBy = secondTo - second->getPosition();
    // The two sequences must last equally long. Counted from the end of the delay, both hands
    // arrive at 0.4 s, the shock starts then, the badge appears at 2.4 s, and at 3.4 s this
    // sequence removes the badge as both hands set off back, arriving at 3.8 s. Changing one wait
    // means changing its partner in the other sequence.
    first->runAction(act::sequence({act::wait(delay), act::moveBy(0.4f, firstBy), act::wait(3.0f),
                                    act::call(this, ENGINE_CALL(DN_AllPoker::onRemoveBestNiu)),
                                    act::moveBy(0.4f, engine::Point(-firstBy.x, -firstBy.y)),
                                    act::callFn([this, first, firstUserId]() { myPokerMoveEnd(first, firstUserId); })}));
    second->runAction(act::sequence({act::wait(delay), act::moveBy(0.4f, secondBy),
                                     act::call(this, ENGINE_CALL(DN_AllPoker::onCompair)), act::wait(2.0f),
                                     act::callN(this, ENGINE_CALL_N(DN_AllPoker::bestNiu)), act::wait(1.0f),
                                     act::moveBy(0.4f, engine::Point(-secondBy.x, -secondBy.y)),
                                     act::callFn([this, second, secondUserId]() { myPokerMoveEnd(second, secondUserId); })}));
}

void DN_AllPoker::onCompair() {
    // The pointer is cleared together with the removal, because the sprite belongs to its parent
    // and the pointer must not outlive it. The sprite stays after its animation ends, until the
    // next compare or clearAllPoker().
    if (m_pShock) {
        m_pShock->removeFromParent();
        m_pShock = nullptr;
    }
    const std::string base = tablewidgets::baseName(kShockSheet);
    const std::string plist = std::string(kShockSheet) + ".plist";
    TextureLoader* loader = TextureLoader::sharedTextureLoader();
    loader->loadTextureFile(plist);
    std::vector<engine::SpriteFrame*> frames;
    // The frames are numbered from 1, and they are made while the sheet is loaded, before the
    // unload below.
    for (int n = 1; n <= 3; ++n)
        if (engine::SpriteFrame* frame = loader->makeSpriteFrameByName(base + "_" + std::to_string(n) + ".png"))
            frames.push_back(frame);
    // It animates only with all three frames. With one or two the first frame found stands still,
    // and with none an empty sprite takes its place. A full run is 3 frames of 0.15 s, five times
    // over, or 2.25 s.
    engine::FrameAnimation* animation = frames.size() == 3 ? engine::FrameAnimation::create(frames, 0.15f) : nullptr;
    loader->unloadTextureFile(plist);
    bullview::sound(kShockSound);
    const engine::Size win = engine::Director::instance()->winSize();
    m_pShock = frames.empty() ? engine::Sprite::create() : engine::Sprite::createWithFrame(frames[0]);
    if (!m_pShock) return;
    m_pShock->setPosition(engine::Point(win.width * 0.5f, win.height * 0.53f));
    addChild(m_pShock, kEffectZ);
    if (animation) m_pShock->runAction(engine::act::repeat(engine::act::frames(animation), 5));
}

// The node is the second hand of the compare, whose sequence makes this call, so the badge goes to
// the second user passed to onMovePoker(). An earlier badge is removed first, which keeps m_pBest
// pointing at the one on show. The pop takes 0.6 s and is over before the hand sets off back 1 s
// later.
void DN_AllPoker::bestNiu(engine::Node* node) {
    onRemoveBestNiu();
    m_pBest = engine::Sprite::create(kBadge);
    if (!m_pBest) return;
    m_pBest->setPosition(node->getPosition());
    addChild(m_pBest, kEffectZ);
    m_pBest->runAction(engine::act::sequence({engine::act::scaleTo(0.1f, 2.0f), engine::act::scaleTo(0.5f, 1.0f)}));
}

// May be called when there is no badge. The compare relies on this, since the first hand's
// sequence and both move ends call it.
void DN_AllPoker::onRemoveBestNiu() {
    if (!m_pBest) return;
    m_pBest->removeFromParent();
    m_pBest = nullptr;
}

// Runs once for each compared hand when it is back in place. The swap to m_myPoker is made only
// for the local player's hand; the other stays visible.
void DN_AllPoker::myPokerMoveEnd(engine::Node* node, int userId) {
    onRemoveBestNiu();
    if (node->getParent()) node->getParent()->reorderChild(node, node->getLocalZOrder() - kRaiseZ);
    if (userId == tablewidgets::ownUserId()) {
        node->setVisible(false);
        kit::show(m_myPoker, true);
    }
}

// ---- achievements, seats and players ----

void DN_AllPoker::onAchieve(int userId, bool shown) {
    if (userId == tablewidgets::ownUserId()) {
        if (m_myPoker) m_myPoker->setAchieve(shown);
    } else if (DN_userPoker* hand = getPokerItemByUserid(userId)) {
        hand->setAchieve(shown);
    }
}

void DN_AllPoker::onCleanAchieve() {
    if (m_myPoker) m_myPoker->setAchieve(false);
    for (const auto& entry : m_places.nodes()) static_cast<DN_userPoker*>(entry.second)->setAchieve(false);
}

void DN_AllPoker::onSelfSitDown(int seat, bool animated) {
    engine::log("### enter %s, seatid=%d", "onSelfSitDown", seat);
    const int own = tablewidgets::ownUserId();
    engine::log("m_myPoker setUserId %d", own);
    // The id is set before the turn so that a lookup by user id, such as the compare makes, finds
    // the local player's seat hand.
    if (DN_userPoker* hand = getPokerItem(seat)) hand->setUserId(own);
    // The swap to m_myPoker waits for the end of the turn, so the seat hand can be seen moving to
    // its place first.
    m_places.turn(this, seat, animated, [this, seat]() {
        kit::show(m_myPoker, true);
        kit::show(getPokerItem(seat), false);
    });
    // The screen seats count from now on (the mirrored slots follow them).
    for (const auto& entry : m_places.nodes())
        static_cast<DN_userPoker*>(entry.second)->setViewSeat(entry.second->getTag());
}

void DN_AllPoker::onPlayerState(const PlayerGeneralAction& action) {
    engine::log("### %s", "onPlayerState");
    const PlayerInfo& player = action.player;
    if (action.action == PlayerGeneralAction::kStoodUp || action.action == PlayerGeneralAction::kLeft) {
        engine::log("playerState.type == generalActionStandUp || playerState.type == generalActionLeave");
        // m_myPoker is matched by seat because this class gives it no user id, while the seat
        // hands below are matched by id, which also catches a hand whose player is recorded at
        // another seat.
        if (player.seatID == mySeat() && player.seatID >= 0 && m_myPoker) m_myPoker->clearPokerItems();
        for (const auto& entry : m_places.nodes()) {
            auto* hand = static_cast<DN_userPoker*>(entry.second);
            if (hand->getUserId() == player.userID) hand->clearPokerItems();
        }
    } else if (action.action == PlayerGeneralAction::kSatDown) {
        engine::log("playerState.type == generalActionSitDown");
        if (DN_userPoker* hand = getPokerItem(player.seatID)) hand->setUserId(player.userID);
    }
}

// ---- clearing and showing ----

void DN_AllPoker::clearAllPoker() {
    for (int n = 0; n < BullSeatPlaces::kSeats; ++n) {
        if (DN_userPoker* hand = memberAt(n)) {
            // Stopping the actions also cancels what is left of a compare, including the calls
            // waiting in its sequences, so no shock or badge turns up after the table is cleared.
            hand->stopAllActions();
            hand->clearPokerItems();
        }
    }
    if (m_pShock) {
        m_pShock->removeFromParent();
        m_pShock = nullptr;
    }
    if (m_myPoker) m_myPoker->clearPokerItems();
    setAllResultVisable(false);
}

void DN_AllPoker::clearAllPokerVal() {
    if (m_myPoker) m_myPoker->clearPokerVal();
    for (int n = 0; n < BullSeatPlaces::kSeats; ++n)
        if (DN_userPoker* hand = memberAt(n)) hand->clearPokerVal();
}

void DN_AllPoker::recoverAllColor() {
    if (m_myPoker) m_myPoker->recoverColor();
    for (int n = 0; n < BullSeatPlaces::kSeats; ++n)
        if (DN_userPoker* hand = memberAt(n)) hand->recoverColor();
}

void DN_AllPoker::setAllVisable(bool shown) {
    kit::show(m_myPoker, shown);
    for (int n = 0; n < BullSeatPlaces::kSeats; ++n) kit::show(memberAt(n), shown);
}

void DN_AllPoker::setAllResultVisable(bool shown) {
    engine::log("DN_AllPoker::setAllResultVisable");
    if (m_myPoker) m_myPoker->setResult(shown);
    for (int n = 0; n < BullSeatPlaces::kSeats; ++n)
        if (DN_userPoker* hand = memberAt(n)) hand->setResult(shown);
}

// Here n picks the bound member directly and is counted from 0.
void DN_AllPoker::setVisable(bool shown, int n) { kit::show(memberAt(n), shown); }
