// CDynamicExpressionLayer and CDynamicExpressionItem: the thrown expressions of the six-seat tables
// (registered as "CDynamicExpressionLayer" and "CDynamicExpressionItem"). The layer holds the six
// items m_pDynamicExpressionItem1 .. 6 of screen seats 0 .. 5 at the seats of the table scene's
// layout. A relayed throw goes to the item of the sender's screen seat, which queues it (first in,
// first out) and starts at most one throw a frame; throws of one sender overlap, each in its own
// container node under the item. The eight kinds (0 .. 7) fly a picture from the sender to the target
// and play a hit with frame animations and a sound (CDynamicExpressionRules.h); another kind, an
// unknown seat or a missing item shows nothing. A throw's container (named kThrowName) is removed when
// the throw ends, when its kind stops early and when the item stops. Kind 3 fires its five shots 0.4 s
// apart and ends kLastHoleSeen after the fifth hole.
//
// Bound members are retained until the layer goes. Engine thread only.
#pragma once

#include <deque>
#include <string>

#include "Classes/MyExpChatMsg.h"
#include "engine/scene/Layer.h"
#include "lobbylayer/kit/ScreenKit.h"

namespace engine {
class FrameAnimation;
}

class CDynamicExpressionItem : public kit::Screen<CDynamicExpressionItem> {
public:
    static constexpr float kFrameSeconds = 0.2f;
    static constexpr float kLastHoleSeen = 0.4f;
    static constexpr const char* kThrowName = "throw";

    CDynamicExpressionItem();

    // Queues a copy of the throw.
    void setExpChatMsg(MyExpChatMsg msg);
    size_t queued() const { return m_queue.size(); }
    // Stops the item's own actions and empties m_pNode (the queue stays).
    void finiLayer();
    void initLayer() { finiLayer(); }

    // The frames (name's last part + "_" + i + ".png", i = 1 .. count) of the sheet name + ".plist",
    // as one animation of 0.2 s a frame played once; null when a frame is missing.
    static engine::FrameAnimation* createExpressionAnimate(const std::string& name, int count);

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    kit::Bound<engine::Node> m_pNode;

    // The throw being played (copied from the queue when it starts).
    int m_fromSeat = -1;
    int m_toSeat = -1;
    int m_fromViewSeat = -1;
    int m_toViewSeat = -1;
    int m_payCoin = 0;
    std::string m_msg;
    engine::Point m_fromPos;
    engine::Point m_toPos;

private:
    void showNynamicExpression();
    // The kinds; `to` is the target in the item's space, `container` the throw's own node.
    void showNynamicExpression1(engine::Node* container, const engine::Point& to);
    void showNynamicExpression2(engine::Node* container, const engine::Point& to);
    void showNynamicExpression3(engine::Node* container, const engine::Point& to);
    void showNynamicExpression4(engine::Node* container, const engine::Point& to);
    void showNynamicExpression5(engine::Node* container, const engine::Point& to);
    void showNynamicExpression6(engine::Node* container, const engine::Point& to);
    void showNynamicExpression7(engine::Node* container, const engine::Point& to);
    void showNynamicExpression8(engine::Node* container, const engine::Point& to);
    void onCallBack(engine::Node* container);

    std::deque<MyExpChatMsg> m_queue;
};

class CDynamicExpressionLayer : public kit::Screen<CDynamicExpressionLayer> {
public:
    static constexpr int kSeats = 6;

    // A throw from the sender at screen seat `senderScreenSeat`.
    void showNynamicExpression(int senderScreenSeat, MyExpChatMsg msg);
    void stopNynamicExpression();
    void finiLayer();
    void initLayer() { finiLayer(); }
    // The item of screen seat 0 .. 5, or null.
    CDynamicExpressionItem* item(int screenSeat) const;

    void onEnter() override;
    void onExit() override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    kit::Bound<CDynamicExpressionItem> m_pDynamicExpressionItem1;
    kit::Bound<CDynamicExpressionItem> m_pDynamicExpressionItem2;
    kit::Bound<CDynamicExpressionItem> m_pDynamicExpressionItem3;
    kit::Bound<CDynamicExpressionItem> m_pDynamicExpressionItem4;
    kit::Bound<CDynamicExpressionItem> m_pDynamicExpressionItem5;
    kit::Bound<CDynamicExpressionItem> m_pDynamicExpressionItem6;
};

using CDynamicExpressionLayerLoader = kit::ScreenLoader<CDynamicExpressionLayer>;
using CDynamicExpressionItemLoader = kit::ScreenLoader<CDynamicExpressionItem>;
