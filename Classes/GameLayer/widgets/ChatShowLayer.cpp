/*
 * Routes chat by table seat to per-seat items and keeps each item's place in step with the
 * seating. On entry initData fills m_items and the position arrays that the other methods read, so
 * a lookup before that finds no item. A text or face turns its nodes on and starts an action whose
 * last step calls the matching end method, which hides them again. A seating change rewrites each
 * item's screen seat, and that seat picks the bubble side for later texts.
 */
#include "Classes/GameLayer/widgets/ChatShowLayer.h"

#include "Classes/CGameLogic.h"
#include "Classes/ChatText.h"
#include "lobbylayer/Lobby.h"
#include "Core/util/Utils.h"
#include "engine/actions/Actions.h"
#include "lobbylayer/kit/HallKit.h"
#include "lobbylayer/kit/TextureLoader.h"

// ---- ChatShowItemLayer ----

void ChatShowItemLayer::onEnter() {
    kit::Screen<ChatShowItemLayer>::onEnter();
    initLayer();
}

// Hides the parts until a chat call shows them. A bubble side is prepared when its sprite, label
// and layer are all bound; the label takes its text area from the layer's content size, so the
// layout decides it.
void ChatShowItemLayer::initLayer() {
    if (m_pSpFace) m_pSpFace->setVisible(false);
    if (m_pLayer) m_pLayer->setVisible(false);
    if (m_pSpriteL && m_pLabelL && m_pLayerL) {
        m_pLabelL->setDimensions(m_pLayerL->getContentSize());
        m_pLabelL->setVisible(false);
        m_pSpriteL->setVisible(false);
    }
    if (m_pSpriteR && m_pLabelR && m_pLayerR) {
        m_pLabelR->setDimensions(m_pLayerR->getContentSize());
        m_pLabelR->setVisible(false);
        m_pSpriteR->setVisible(false);
    }
}

// Shows the side that fits the current screen seat and hides the other, because a turn may have
// carried the item across while its old bubble was up. It does not touch m_pLayer:
// ChatShowLayer::showChatMsg turns that on first, through setItemVisiable.
void ChatShowItemLayer::showChatMsg(const std::string& text) {
    const bool left = usesLeftBubble();
    engine::Sprite* shownBg = left ? m_pSpriteL.get() : m_pSpriteR.get();
    engine::Label* shown = left ? m_pLabelL.get() : m_pLabelR.get();
    engine::Sprite* otherBg = left ? m_pSpriteR.get() : m_pSpriteL.get();
    engine::Label* other = left ? m_pLabelR.get() : m_pLabelL.get();
    if (!shown || !shownBg) return;
    if (otherBg) otherBg->setVisible(false);
    if (other) other->setVisible(false);
    shownBg->setVisible(true);
    // Drops the timer of an earlier text. Without this, a text that arrives 1.5 s after the last
    // one would be hidden 0.5 s later instead of after its own 2 s.
    shown->stopAllActions();
    shown->setVisible(true);
    shown->setString(text);
    shown->setColor(engine::Color3{0, 0, 0});
    shown->runAction(engine::act::sequence(
        {engine::act::wait(kBubbleSeconds), engine::act::call(this, ENGINE_CALL(ChatShowItemLayer::onEndMsg))}));
}

// Runs as the timer's last step and also from onClean. Stopping the label's actions cancels a
// timer still pending when the bubble is cleared early.
void ChatShowItemLayer::onEndMsg() {
    if (m_pLayer) m_pLayer->setVisible(false);
    const bool left = usesLeftBubble();
    engine::Label* label = left ? m_pLabelL.get() : m_pLabelR.get();
    engine::Sprite* bg = left ? m_pSpriteL.get() : m_pSpriteR.get();
    if (label) {
        label->stopAllActions();
        label->setVisible(false);
    }
    if (bg) bg->setVisible(false);
}

void ChatShowItemLayer::showChatFace(int face) {
    if (!m_pSpFace) return;
    TextureLoader* loader = TextureLoader::sharedTextureLoader();
    loader->loadTextureFile("game/chat/chat.plist");
    const std::string name = std::to_string(face) + ".png";
    const engine::Rect rect = loader->getTextureRectByName(name);
    engine::SpriteFrame* frame = loader->makeSpriteFrameByName(name);
    // A face number without a picture gives an empty rect or no frame; leaving here keeps the
    // sprite as it was. Face 7 needs a frame named "7.png".
    if ((rect.size.width == 0 && rect.size.height == 0) || !frame) return;
    m_pSpFace->setAnchorPoint(engine::Point(0.5f, 0.5f));
    m_pSpFace->setVisible(true);
    m_pSpFace->setDisplayFrame(frame);
    m_pSpFace->runAction(engine::act::sequence({engine::act::moveBy(0, engine::Point(0, 0)),
                                                engine::act::moveBy(kFaceSeconds, engine::Point(0, kFaceRise)),
                                                engine::act::call(this, ENGINE_CALL(ChatShowItemLayer::onEndFace))}));
}

// The rise is relative to where the sprite stands, so it has to return to (0, 0) here; left at 60,
// the next face would climb from 60 to 120.
void ChatShowItemLayer::onEndFace() {
    if (!m_pSpFace) return;
    m_pSpFace->stopAllActions();
    m_pSpFace->setPosition(engine::Point(0, 0));
    m_pSpFace->setVisible(false);
}

// Sets visibility alone: actions already running go on and still reach their end methods.
void ChatShowItemLayer::setChatVisiable(bool bubble, bool face) {
    if (m_pLayer) m_pLayer->setVisible(bubble);
    if (m_pSpFace) m_pSpFace->setVisible(face);
}

void ChatShowItemLayer::onClean() {
    onEndMsg();
    onEndFace();
}

bool ChatShowItemLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pSpFace);
    KIT_BIND(m_pSpriteL);
    KIT_BIND(m_pSpriteR);
    KIT_BIND(m_pLayer);
    KIT_BIND(m_pLayerL);
    KIT_BIND(m_pLayerR);
    KIT_BIND(m_pLabelL);
    KIT_BIND(m_pLabelR);
    return false;
}

// ---- ChatShowLayer ----

void ChatShowLayer::onEnter() {
    kit::Screen<ChatShowLayer>::onEnter();
    initData();
}

// Slot i starts as both table seat i and screen seat i. From then on the key in m_items stays the
// table seat, while the item's own screenSeat follows the turns. m_home is indexed by screen seat,
// m_current by table seat.
void ChatShowLayer::initData() {
    ChatShowItemLayer* items[kSeats] = {m_pItem0, m_pItem1, m_pItem2, m_pItem3, m_pItem4, m_pItem5};
    m_items.clear();
    for (int i = 0; i < kSeats; ++i) {
        if (!items[i]) continue;
        m_items[i] = items[i];
        m_home[i] = items[i]->getPosition();
        m_current[i] = m_home[i];
        items[i]->setScreenSeat(i);
    }
}

ChatShowItemLayer* ChatShowLayer::getItem(int seat) const {
    auto it = m_items.find(seat);
    return it == m_items.end() ? nullptr : it->second;
}

// Matches the node's tag, not screenSeat(), and returns the first match in ascending table seat
// order, or null.
ChatShowItemLayer* ChatShowLayer::getItemByViewId(int view) const {
    for (const auto& entry : m_items)
        if (entry.second->getTag() == view) return entry.second;
    return nullptr;
}

void ChatShowLayer::setItemVisiable(int seat, bool bubble, bool face) {
    if (ChatShowItemLayer* item = getItem(seat)) item->setChatVisiable(bubble, face);
}

// Upper-casing comes before the prefix test, so the STR_CHAT_FACE string matches only if it holds
// no lower-case letters. A face line returns before any node is touched; other text hides a face
// still on show.
void ChatShowLayer::showChatMsg(int seat, const std::string& text) {
    ChatShowItemLayer* item = getItem(seat);
    if (!item) return;
    const std::string shown = lowToUpper(text);
    // A face line never shows as text: it arrives through ChatFaceShow. Only a prefix at the start
    // makes a face line.
    if (ChatText::startsWith(shown, kit::lang("STR_CHAT_FACE"))) return;
    setItemVisiable(seat, true, false);
    item->showChatMsg(shown);
}

void ChatShowLayer::ChatFaceShow(int seat, int face) {
    if (ChatShowItemLayer* item = getItem(seat)) item->showChatFace(face);
}

// Turns the items to the seating the game logic reports; the seat argument goes only to the log.
// If table seat 2 now maps to screen seat 0, item 2 gets screen seat 0 and m_current[2] becomes
// m_home[0].
void ChatShowLayer::onSelfSitDown(int seat, bool animated) {
    engine::log("ChatShowLayer onSelfSitDown seat=%d animated=%d", seat, animated ? 1 : 0);
    CGameLogic* logic = g_lobby.getGameLogic();
    if (!logic) return;
    for (int i = 0; i < kSeats; ++i) {
        ChatShowItemLayer* item = getItem(i);
        if (!item) continue;
        // Read before setScreenSeat below overwrites it; the move needs the old screen seat as its
        // start.
        const int from = item->screenSeat();
        const int to = logic->SwitchViewSeatId(i);
        if (to < 0 || to >= kSeats) continue;
        item->setScreenSeat(to);
        m_current[i] = m_home[to];
        if (from == to) continue;
        item->setVisible(true);
        if (animated) {
            // Without a move action the item stays put for now, and placeItems sets it down at the
            // end of the wait.
            if (engine::Action* move = logic->getMoveAction(from, to, m_home)) item->runAction(move);
        } else {
            item->setPosition(m_current[i]);
        }
    }
    runAction(engine::act::sequence({engine::act::wait(animated ? kMoveSeconds : 0.0f),
                                     engine::act::call(this, ENGINE_CALL(ChatShowLayer::placeItems))}));
}

// Ends the seating step by putting the items exactly on their targets, wherever their moves left
// them.
void ChatShowLayer::placeItems() {
    for (int i = 0; i < kSeats; ++i)
        if (ChatShowItemLayer* item = getItem(i)) item->setPosition(m_current[i]);
}

void ChatShowLayer::onClean(int seat) {
    if (ChatShowItemLayer* item = getItem(seat)) item->onClean();
}

// Clears the seat's bubble and face but leaves the items where the last turn put them.
void ChatShowLayer::onSelfStandup(int seat) {
    onClean(seat);
}

bool ChatShowLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pItem0);
    KIT_BIND(m_pItem1);
    KIT_BIND(m_pItem2);
    KIT_BIND(m_pItem3);
    KIT_BIND(m_pItem4);
    KIT_BIND(m_pItem5);
    return false;
}
