// ChatShowLayer and ChatShowItemLayer: the table chat on the seats of the six-seat tables. The layer
// holds six items (layout members m_pItem0 .. m_pItem5, at screen seats 0 .. 5 of the table scene's
// layout; registered as "ChatShowLayer" and "ChatShowItemLayer"); a text from a table seat shows,
// upper-cased, in that seat's bubble for 2 s (the L bubble at screen seats 1 and 2, the R bubble
// elsewhere; a new text restarts the 2 s), and a face (1 .. 30) rises 60 px over the seat in 1.5 s.
// When the local player sits down the items move along the seat ring so that each stays over its
// table seat as the table turns.
//
// A missing item, face frame or bubble member makes that part do nothing. Bound members are
// retained until the layer goes. Engine thread only.
#pragma once

#include <map>
#include <string>

#include "engine/geom/Geometry.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "lobbylayer/kit/ScreenKit.h"

class ChatShowItemLayer : public kit::Screen<ChatShowItemLayer> {
public:
    static constexpr float kBubbleSeconds = 2.0f;
    static constexpr float kFaceSeconds = 1.5f;
    static constexpr float kFaceRise = 60.0f;

    void showChatMsg(const std::string& text);
    void showChatFace(int face);
    void setChatVisiable(bool bubble, bool face);
    void onEndMsg();
    void onEndFace();
    void onClean();

    // The screen seat the item stands at (0 .. 5): chooses the bubble side.
    int screenSeat() const { return m_screenSeat; }
    void setScreenSeat(int seat) { m_screenSeat = seat; }
    // True for the L bubble (screen seats 1 and 2).
    bool usesLeftBubble() const { return m_screenSeat == 1 || m_screenSeat == 2; }

    void onEnter() override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    kit::Bound<engine::Sprite> m_pSpFace;
    kit::Bound<engine::Sprite> m_pSpriteL;
    kit::Bound<engine::Sprite> m_pSpriteR;
    kit::Bound<engine::Layer> m_pLayer;
    kit::Bound<engine::Layer> m_pLayerL;
    kit::Bound<engine::Layer> m_pLayerR;
    kit::Bound<engine::Label> m_pLabelL;
    kit::Bound<engine::Label> m_pLabelR;

private:
    void initLayer();
    int m_screenSeat = 0;
};

class ChatShowLayer : public kit::Screen<ChatShowLayer> {
public:
    static constexpr int kSeats = 6;
    static constexpr float kMoveSeconds = 1.0f;

    // seat: the sender's table seat (0 .. 5).
    void showChatMsg(int seat, const std::string& text);
    void ChatFaceShow(int seat, int face);
    void onSelfSitDown(int seat, bool animated);
    void setItemVisiable(int seat, bool bubble, bool face);
    ChatShowItemLayer* getItem(int seat) const;
    void onClean(int seat);
    void onSelfStandup(int seat);
    ChatShowItemLayer* getItemByViewId(int view) const;

    void onEnter() override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    kit::Bound<ChatShowItemLayer> m_pItem0;
    kit::Bound<ChatShowItemLayer> m_pItem1;
    kit::Bound<ChatShowItemLayer> m_pItem2;
    kit::Bound<ChatShowItemLayer> m_pItem3;
    kit::Bound<ChatShowItemLayer> m_pItem4;
    kit::Bound<ChatShowItemLayer> m_pItem5;

private:
    void initData();
    void placeItems();

    std::map<int, ChatShowItemLayer*> m_items;
    engine::Point m_home[kSeats];
    engine::Point m_current[kSeats];
};

using ChatShowLoader = kit::ScreenLoader<ChatShowLayer>;
using ChatShowItemLoader = kit::ScreenLoader<ChatShowItemLayer>;
