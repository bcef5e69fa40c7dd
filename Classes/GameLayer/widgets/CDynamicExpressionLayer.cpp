/*
 * Plays the expressions that players throw at each other across the table. The layer resolves the
 * seats of a message to items, writes the two positions into it and queues it on the sender's
 * item, whose update starts one queued throw per call. Each throw lives in a container of its own,
 * so several can overlap, and removing that container ends it. Most of the numbered routines fly a
 * picture to the target, then empty the container and build the hit in it from frame sheets.
 */
#include "Classes/GameLayer/widgets/CDynamicExpressionLayer.h"

#include <vector>

#include "Classes/GameLayer/widgets/CDynamicExpressionRules.h"
#include "Classes/GameLayer/widgets/TableWidgetKit.h"
#include "Core/GameSoundEff.h"
#include "Core/util/Utils.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/FrameAnimation.h"
#include "engine/textures/SpriteFrameCache.h"

namespace act = engine::act;

namespace {

void sound(int kind) {
    GameSoundEff::Instance()->playSoundEff(exprules::soundOf(kind));
}

// A hidden sprite of the picture (an empty sprite for ""), at p in the container; null when the
// picture is missing.
engine::Sprite* addSprite(engine::Node* container, const std::string& picture, const engine::Point& p) {
    engine::Sprite* sprite = picture.empty() ? engine::Sprite::create() : engine::Sprite::create(picture);
    if (!sprite) return nullptr;
    sprite->setPosition(p);
    // Hidden until its own sequence or its caller shows it, so a part that starts late is not seen
    // early.
    sprite->setVisible(false);
    container->addChild(sprite);
    return sprite;
}

// The frames action of a sheet, or null when its frames cannot be made.
engine::Action* framesOf(const std::string& name, int count) {
    engine::FrameAnimation* animation = CDynamicExpressionItem::createExpressionAnimate(name, count);
    return animation ? act::frames(animation) : nullptr;
}

}  // namespace

// ---- CDynamicExpressionItem ----

CDynamicExpressionItem::CDynamicExpressionItem() = default;

void CDynamicExpressionItem::setExpChatMsg(MyExpChatMsg msg) {
    m_queue.push_back(std::move(msg));
}

// Ends what is playing: the item's own actions, the children of m_pNode and the throw containers.
// Messages still in the queue are left there.
void CDynamicExpressionItem::finiLayer() {
    stopAllActions();
    if (m_pNode) m_pNode->removeAllChildren(true);
    // The throws under way stop with the item.
    std::vector<engine::Node*> throws;
    // The containers are collected first and removed afterwards, because removing a child while
    // walking getChildren() would change the list under the loop.
    for (engine::Node* child : getChildren())
        if (child->getName() == kThrowName) throws.push_back(child);
    for (engine::Node* container : throws) container->removeFromParent(true);
}

void CDynamicExpressionItem::onEnter() {
    kit::Screen<CDynamicExpressionItem>::onEnter();
    initLayer();
    scheduleUpdate();
}

// Ending the throws here means that an item which enters the stage again starts with no
// half-played container.
void CDynamicExpressionItem::onExit() {
    kit::Screen<CDynamicExpressionItem>::onExit();
    unscheduleUpdate();
    finiLayer();
}

void CDynamicExpressionItem::update(float) {
    if (m_queue.empty()) return;
    // A copy, not a reference: pop_front destroys the front element while its values are still
    // needed below.
    const MyExpChatMsg msg = m_queue.front();
    m_queue.pop_front();
    m_fromSeat = msg.fromSeatid;
    m_toSeat = msg.toSeatid;
    m_fromViewSeat = msg.fromViewSeatId;
    m_toViewSeat = msg.toViewSeatId;
    m_payCoin = msg.payCoin;
    m_msg = msg.msg;
    m_fromPos = msg.fromPos;
    m_toPos = msg.toPos;
    // The fields above hold just the latest message. Throws may overlap, so a routine has to read
    // them before it returns; its delayed callbacks work on captured copies such as the target
    // point.
    showNynamicExpression();
}

// Builds an animation from a sheet whose frames are named after baseName(name) with the numbers 1
// to count. It is all or nothing: with one frame missing the result is null, and the caller leaves
// out that part of the throw.
engine::FrameAnimation* CDynamicExpressionItem::createExpressionAnimate(const std::string& name, int count) {
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
    const std::string plist = name + ".plist";
    if (!cache.addFrames(plist, name + ".png")) return nullptr;
    const std::string base = tablewidgets::baseName(name);
    std::vector<engine::SpriteFrame*> frames;
    for (int i = 1; i <= count; ++i) {
        engine::SpriteFrame* frame = cache.frame(base + "_" + std::to_string(i) + ".png");
        if (frame) frames.push_back(frame);
    }
    // The animation has to be made before the next step takes the sheet's frames out of the cache,
    // since the pointers collected above come from there.
    engine::FrameAnimation* animation =
        frames.size() == static_cast<size_t>(count) ? engine::FrameAnimation::create(frames, kFrameSeconds) : nullptr;
    cache.removeFramesFromFile(plist);
    return animation;
}

// Turns the target position into the item's own coordinates and hands it to the routine for the
// message's kind. A message that kindOf does not recognise (below 0) is dropped before a container
// is made.
void CDynamicExpressionItem::showNynamicExpression() {
    const int kind = exprules::kindOf(m_msg);
    if (kind < 0) return;
    engine::Node* parent = getParent();
    // m_toPos is a position in the parent's space, so this relies on the target's item having the
    // same parent. With an unscaled item whose origin is at (100, 100) and a target at (300, 150),
    // the throw flies to (200, 50).
    const engine::Point world = parent ? parent->convertToWorldSpace(m_toPos) : m_toPos;
    const engine::Point to = convertToNodeSpace(world);
    engine::Node* container = engine::Node::create();
    // finiLayer finds running throws by this name; a container without it would outlive a stop.
    container->setName(kThrowName);
    addChild(container);
    switch (kind) {
    case 0: showNynamicExpression1(container, to); break;
    case 1: showNynamicExpression2(container, to); break;
    case 2: showNynamicExpression3(container, to); break;
    case 3: showNynamicExpression4(container, to); break;
    case 4: showNynamicExpression5(container, to); break;
    case 5: showNynamicExpression6(container, to); break;
    case 6: showNynamicExpression7(container, to); break;
    case 7: showNynamicExpression8(container, to); break;
    }
}

void CDynamicExpressionItem::onCallBack(engine::Node* container) {
    container->removeFromParent(true);
}

// Flies `picture` from the item's origin with `flight` (null: straight to the target in 0.7 s) and
// runs `hit` after `delay`; without the picture the hit follows at once.
// Returns the flying sprite (null without the picture).
static engine::Sprite* flyThenHit(engine::Node* container, const std::string& picture, engine::Action* flight,
                                  float delay, std::function<void()> hit) {
    engine::Sprite* flying = engine::Sprite::create(picture);
    if (!flying) {
        // Runs before this function returns, so the caller gets null and must not touch the flying
        // sprite.
        hit();
        return nullptr;
    }
    flying->setPosition(engine::Point(0, 0));
    container->addChild(flying);
    flying->runAction(flight);
    // The timer runs on the container, not on the flying sprite, because hit starts by removing
    // the container's children and would take its own timer with them. If the throw is stopped
    // early, the timer goes with the container and hit does not run.
    container->runAction(act::sequence({act::wait(delay), act::callFn(std::move(hit))}));
    return flying;
}

// The end of a throw, also of one that stops early: its container goes.
#define END_THROW(container) act::callFn([this, container] { onCallBack(container); })

void CDynamicExpressionItem::showNynamicExpression1(engine::Node* c, const engine::Point& to) {
    engine::Action* flight = act::moveTo(0.7f, to);
    engine::Sprite* flying = flyThenHit(c, "commonality/zhadanfrom.png", flight, 0.7f, [this, c, to] {
        c->removeAllChildren(true);
        // The frames are made before the sprite, so a missing sheet adds no sprite.
        engine::Action* frames = framesOf("commonality/zhadanto", 7);
        engine::Sprite* hit = frames ? addSprite(c, "", to) : nullptr;
        // The end of the throw sits in the hit sprite's sequence. Without that sprite nothing else
        // would remove the container, so it is removed here.
        if (!hit) {
            onCallBack(c);
            return;
        }
        hit->runAction(act::sequence({act::show(), act::callFn([] { sound(0); }), frames, END_THROW(c)}));
    });
    // The turn can be set only now, since flyThenHit makes the sprite; it is null when the picture
    // is missing.
    if (flying) flying->setRotation(exprules::bombTurn(to.x, to.y));
}

void CDynamicExpressionItem::showNynamicExpression2(engine::Node* c, const engine::Point& to) {
    const engine::Point up = to + engine::Point(0, 100);
    // The steps take 0.7 + 0.2 + 0.3 = 1.2 s, which must match the delay passed to flyThenHit, or
    // the hit would cut the flight short or leave a pause.
    engine::Action* flight = act::sequence(
        {act::moveTo(0.7f, up), act::wait(0.2f), act::jumpBy(0.3f, engine::Point(0, 0), 20, 1)});
    flyThenHit(c, "commonality/shandianfrom.png", flight, 1.2f, [this, c, to, up] {
        c->removeAllChildren(true);
        if (engine::Sprite* cloud = addSprite(c, "commonality/shandianto_1.png", up)) {
            // After 1.5 s the cloud takes the texture of the flight picture and fades for 1 s,
            // together the 2.5 s after which the container goes. The sprite created here only
            // lends its texture.
            cloud->runAction(act::sequence({act::show(), act::wait(1.5f), act::callFn([cloud] {
                                                if (engine::Sprite* s = engine::Sprite::create("commonality/shandianfrom.png"))
                                                    cloud->setTexture(s->getTexture());
                                                cloud->setVisible(true);
                                            }),
                                            act::fadeOut(1.0f)}));
        }
        engine::Action* frames = framesOf("commonality/shandianto", 5);
        // Cloud, bolt and burn mark are independent: a missing sheet costs just the bolt and its
        // sound.
        if (engine::Sprite* bolt = frames ? addSprite(c, "", to + engine::Point(0, 50)) : nullptr)
            bolt->runAction(act::sequence({act::show(), act::callFn([] { sound(1); }), frames, act::fadeOut(1.5f)}));
        if (engine::Sprite* burn = addSprite(c, "commonality/shandianto_2.png", to + engine::Point(0, 31))) {
            burn->setScale(0.8f);
            // 0.5 + 1.5 + 0.5 = 2.5 s, so the mark has just faded out when the container is
            // removed.
            burn->runAction(act::sequence({act::wait(0.5f), act::show(), act::wait(1.5f), act::fadeOut(0.5f)}));
        }
        // The end is timed on the container, so it comes even if none of the three sprites could
        // be made.
        c->runAction(act::sequence({act::wait(2.5f), END_THROW(c)}));
    });
}

void CDynamicExpressionItem::showNynamicExpression3(engine::Node* c, const engine::Point& to) {
    // Two tracks of 1.5 s each: two hops of 0.4 s and the 0.7 s flight, beside a wait of 0.8 s and
    // a turn of 0.7 s. The egg therefore spins only while it flies.
    engine::Action* flight = act::together(
        {act::sequence({act::jumpBy(0.4f, engine::Point(0, 0), 60, 1), act::jumpBy(0.4f, engine::Point(0, 0), 30, 1),
                        act::moveTo(0.7f, to)}),
         act::sequence({act::wait(0.8f), act::rotateTo(0.7f, exprules::eggSpin(to.x, to.y))})});
    flyThenHit(c, "commonality/zahuaidanfrom.png", flight, 1.5f, [this, c, to] {
        c->removeAllChildren(true);
        engine::Action* frames = framesOf("commonality/zahuaidan", 4);
        engine::Sprite* hit = frames ? addSprite(c, "commonality/zahuaidanfrom.png", to) : nullptr;
        if (!hit) {
            onCallBack(c);
            return;
        }
        hit->runAction(act::sequence(
            {act::show(), act::callFn([] { sound(2); }), frames, act::fadeOut(1.0f), END_THROW(c)}));
    });
}

// Has no flying picture: a gun fires five times and each shot leaves a hole near the target. The
// two view seats choose the gun's frames and its place; with no frames for the pair the throw ends
// at once.
void CDynamicExpressionItem::showNynamicExpression4(engine::Node* c, const engine::Point& to) {
    const exprules::Shooter shooter = exprules::shooterOf(m_fromViewSeat, m_toViewSeat);
    if (shooter.frames.empty()) {
        onCallBack(c);
        return;
    }
    // The default place is the item's own origin. The other two places change x alone, so the gun
    // stays at the item's height.
    engine::Point at(0, 0);
    if (shooter.place == exprules::Shooter::AtTargetX) at.x = to.x;
    if (shooter.place == exprules::Shooter::AtMiddle) {
        // Half the window width is a window coordinate and has to be converted before it can serve
        // as an x in the item.
        const engine::Point middle(engine::Director::instance()->winSize().width / 2, 0);
        at.x = convertToNodeSpace(middle).x;
    }
    engine::Sprite* gun = addSprite(c, "", at);
    if (!gun) {
        onCallBack(c);
        return;
    }
    std::vector<engine::Action*> shots;
    for (int i = 0; i < 5; ++i) {
        // Each shot gets its own frames action, as all five are steps of one sequence. If one
        // cannot be made, the container goes with the gun still hidden, and no shot is played.
        engine::Action* frames = framesOf(shooter.frames, 2);
        if (!frames) {
            onCallBack(c);
            return;
        }
        shots.push_back(act::callFn([] { sound(3); }));
        shots.push_back(frames);
        // The position is drawn when the shot's frames have finished, so each hole lands at its
        // own random offset, up to 50 from the target on each axis.
        shots.push_back(act::callFn([c, to] {
            const engine::Point hole =
                to + engine::Point(static_cast<float>(random(-50, 50)), static_cast<float>(random(-50, 50)));
            if (engine::Sprite* mark = addSprite(c, "commonality/bileni.png", hole)) {
                mark->setFlipX(true);
                mark->setVisible(true);
            }
        }));
    }
    // The throw ends once the fifth hole has been seen a moment.
    shots.push_back(act::wait(kLastHoleSeen));
    shots.push_back(END_THROW(c));
    gun->setVisible(true);
    gun->runAction(act::sequence(shots));
}

void CDynamicExpressionItem::showNynamicExpression5(engine::Node* c, const engine::Point& to) {
    // A target straight below (x of 0, y negative) counts as left, so the picture has a definite
    // side even without a horizontal distance.
    const bool toLeft = to.x < 0 || (to.x == 0 && to.y < 0);
    // Stops 50 short of the target on the near side: 150 for a target at x 200, -150 for one at
    // -200. That is also where one of the two hands then appears.
    const engine::Point stop(to.x + (toLeft ? 50.0f : -50.0f), to.y);
    // Doubled at once, shrunk to normal size in 0.5 s, then moved in 0.7 s: 1.2 s in all, the
    // delay given below.
    engine::Action* flight = act::sequence({act::scaleTo(0, 2), act::scaleTo(0.5f, 1), act::moveTo(0.7f, stop)});
    engine::Sprite* flying = flyThenHit(c, "commonality/zanyixia.png", flight, 1.2f, [this, c, to] {
        c->removeAllChildren(true);
        for (int side = -1; side <= 1; side += 2) {
            engine::Sprite* hand = addSprite(c, "commonality/zanyixia.png", to + engine::Point(50.0f * side, 0));
            if (!hand) continue;
            if (side > 0) hand->setFlipX(true);
            const float half = hand->getContentSize().width / 2;
            // Half a width from the target on each side, so the inner edges of the two hands meet
            // there: hands 60 wide move from 50 to 30 off the target.
            const engine::Point touch(to.x + side * half, to.y);
            // getPosition() is read while the sequence is being built, before the hand moves, so
            // the last step takes it back to its starting place.
            hand->runAction(act::sequence({act::show(), act::moveTo(0.5f, touch), act::callFn([] { sound(4); }),
                                           act::moveTo(0.5f, hand->getPosition())}));
        }
        c->runAction(act::sequence({act::wait(3.0f), END_THROW(c)}));
    });
    if (flying && toLeft) flying->setFlipX(true);
}

void CDynamicExpressionItem::showNynamicExpression6(engine::Node* c, const engine::Point& to) {
    flyThenHit(c, "commonality/xianhuafrom.png", act::moveTo(0.7f, to), 0.7f, [this, c, to] {
        c->removeAllChildren(true);
        engine::Action* flower = framesOf("commonality/xianhuato", 3);
        // Flower and fireworks are separate sprites on the same point, and either can be missing
        // without the other. The fireworks and their sound wait 0.6 s so that the flower opens
        // first.
        if (engine::Sprite* hit = flower ? addSprite(c, "commonality/xianhuafrom.png", to) : nullptr)
            hit->runAction(act::sequence({act::show(), flower, act::wait(1.0f), act::fadeOut(0.5f)}));
        engine::Action* fireworks = framesOf("commonality/yanhuoto", 6);
        if (engine::Sprite* fire = fireworks ? addSprite(c, "", to) : nullptr)
            fire->runAction(act::sequence(
                {act::wait(0.6f), act::show(), act::callFn([] { sound(5); }), fireworks, act::fadeOut(0.5f)}));
        // Neither sprite ends the throw itself; this fixed time bounds both, and a longer sequence
        // would be cut off.
        c->runAction(act::sequence({act::wait(3.0f), END_THROW(c)}));
    });
}

void CDynamicExpressionItem::showNynamicExpression7(engine::Node* c, const engine::Point& to) {
    flyThenHit(c, "commonality/weiwufrom.png", act::moveTo(0.7f, to), 0.7f, [this, c, to] {
        c->removeAllChildren(true);
        engine::Action* frames = framesOf("commonality/weiwuto", 8);
        engine::Sprite* hit = frames ? addSprite(c, "commonality/weiwufrom.png", to) : nullptr;
        // This throw has a single sprite that carries the end in its sequence, so its absence has
        // to end the throw here.
        if (!hit) {
            onCallBack(c);
            return;
        }
        hit->runAction(act::sequence({act::show(), act::callFn([] { sound(6); }), frames, act::wait(1.0f),
                                      act::fadeOut(0.5f), END_THROW(c)}));
    });
}

void CDynamicExpressionItem::showNynamicExpression8(engine::Node* c, const engine::Point& to) {
    // The ball flies to a point 30 above the target, and the ribbons use the same point.
    const engine::Point at = to + engine::Point(0, 30);
    flyThenHit(c, "commonality/xiuqiufrom.png", act::moveTo(0.7f, at), 0.7f, [this, c, at] {
        c->removeAllChildren(true);
        engine::Action* ball = framesOf("commonality/xiuqiuto", 5);
        // Each jump also moves the ball up by 30, so it opens 60 above the point where it arrived.
        if (engine::Sprite* hit = ball ? addSprite(c, "commonality/xiuqiufrom.png", at) : nullptr)
            hit->runAction(act::sequence({act::show(), act::jumpBy(0.4f, engine::Point(0, 30), 30, 1),
                                          act::jumpBy(0.4f, engine::Point(0, 30), 30, 1), ball, act::wait(0.7f),
                                          act::fadeOut(0.5f)}));
        engine::Action* ribbons = framesOf("commonality/caidaito", 6);
        // The ribbons start with their sound 1.8 s into the hit; their sprite is empty until then,
        // so showing it early displays nothing.
        if (engine::Sprite* party = ribbons ? addSprite(c, "", at) : nullptr)
            party->runAction(act::sequence({act::show(), act::wait(1.8f), act::callFn([] { sound(7); }), ribbons}));
        c->runAction(act::sequence({act::wait(3.0f), END_THROW(c)}));
    });
}

bool CDynamicExpressionItem::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pNode);
    return false;
}

// ---- CDynamicExpressionLayer ----

CDynamicExpressionItem* CDynamicExpressionLayer::item(int screenSeat) const {
    // Seats count from 0 and members from 1: seat 2 is m_pDynamicExpressionItem3. The result is
    // null for a seat out of range and for an item that is not bound, so callers have to test it.
    CDynamicExpressionItem* items[kSeats] = {m_pDynamicExpressionItem1, m_pDynamicExpressionItem2,
                                             m_pDynamicExpressionItem3, m_pDynamicExpressionItem4,
                                             m_pDynamicExpressionItem5, m_pDynamicExpressionItem6};
    return screenSeat >= 0 && screenSeat < kSeats ? items[screenSeat] : nullptr;
}

void CDynamicExpressionLayer::showNynamicExpression(int senderScreenSeat, MyExpChatMsg msg) {
    CDynamicExpressionItem* from = item(msg.fromViewSeatId);
    CDynamicExpressionItem* to = item(msg.toViewSeatId);
    CDynamicExpressionItem* sender = item(senderScreenSeat);
    // All three items are needed; if one is missing the whole message is dropped and nothing is
    // queued.
    if (!from || !to || !sender) return;
    // Positions are taken when the message is queued, so an item that moves before its throw
    // starts does not change the target.
    msg.fromPos = from->getPosition();
    msg.toPos = to->getPosition();
    // The sender's item plays the throw, so a flying picture starts from that item's origin.
    sender->setExpChatMsg(msg);
}

void CDynamicExpressionLayer::stopNynamicExpression() {
    for (int i = 0; i < kSeats; ++i)
        if (CDynamicExpressionItem* it = item(i)) it->finiLayer();
}

void CDynamicExpressionLayer::finiLayer() {
    stopNynamicExpression();
    stopNynamicExpression();
}

void CDynamicExpressionLayer::onEnter() {
    kit::Screen<CDynamicExpressionLayer>::onEnter();
    initLayer();
}

void CDynamicExpressionLayer::onExit() {
    kit::Screen<CDynamicExpressionLayer>::onExit();
    finiLayer();
}

bool CDynamicExpressionLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    // item() maps these members to seats by their number, so a node bound to the wrong one would
    // play or receive throws at another seat.
    KIT_BIND(m_pDynamicExpressionItem1);
    KIT_BIND(m_pDynamicExpressionItem2);
    KIT_BIND(m_pDynamicExpressionItem3);
    KIT_BIND(m_pDynamicExpressionItem4);
    KIT_BIND(m_pDynamicExpressionItem5);
    KIT_BIND(m_pDynamicExpressionItem6);
    return false;
}
