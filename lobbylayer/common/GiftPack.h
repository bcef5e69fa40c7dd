// GiftPack: the offer of one gift-pack goods entry of the player's channel (the newcomer gift and the
// mystery gift of the tables).
//
// Built from "Hall/ccb/NewPlayerGift.ccbi" or "Hall/ccb/MysteryGift.ccbi" through GiftPackLoader
// (registered under "GiftPack"). setGiftType(n) must come before the dialog is added: on entry the
// panel springs open and the price line shows the price of the n-th gift-pack entry (goods type 2)
// of the channel. The buy button removes the dialog at once and buys that entry for the player,
// through the platform's dialog when the hall's smsConfirm switch is on, otherwise directly; the
// close button shrinks the panel away and then removes the dialog. A type outside the gift-pack
// entries keeps the layout's price line and buys nothing. No button plays a sound. Swallows every
// touch at -1010, its menu at -1011. Missing members are tolerated. Engine thread only.
//
// A table opens its gift packs with open(): one way for every table, so that the type always comes
// before the dialog is added.
#pragma once

#include <functional>

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "lobbylayer/kit/ScreenKit.h"

class GiftPack : public kit::Dialog<GiftPack, -1010> {
public:
    // The two gift packs a table offers; the kind is also the gift type.
    enum Kind { kNewcomer = 1, kMystery = 2 };

    // Reads the gift pack of that kind from its layout ("Hall/ccb/NewPlayerGift.ccbi" or
    // "Hall/ccb/MysteryGift.ccbi"), sets its type, places it (at the corner, or as `place` says) and
    // only then adds it under `parent` with z and tag. Null, with a log line and nothing added, when
    // the kind is unknown or the layout cannot be read.
    static GiftPack* open(engine::Node* parent, int kind, int z, int tag, engine::RefCounted* owner,
                          const std::function<void(GiftPack&)>& place = nullptr);

    void onEnter() override;
    engine::MenuFn resolveMenuCallback(engine::RefCounted* target, const char* name) override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    // The 1-based index of the offered gift-pack entry; set before the dialog is added.
    void setGiftType(int type) { m_nGiftType = type; }
    int getGiftType() const { return m_nGiftType; }
    void setColor();
    void CloseDlg();
    void RemoveSelf();

    void onGetGift(engine::RefCounted* sender);
    void onCloseClick(engine::RefCounted* sender);

    engine::Label* tips() const { return m_pTips; }
    engine::Sprite* panel() const { return m_sptBg; }
    engine::Layer* colorLayer() const { return m_pColorLayer; }

private:
    kit::Bound<engine::Menu> m_pMenu;
    kit::Bound<engine::Sprite> m_sptBg;
    kit::Bound<engine::Label> m_pTips;
    kit::Bound<engine::Layer> m_pColorLayer;
    int m_nGiftType = -1;
};

using GiftPackLoader = kit::ScreenLoader<GiftPack>;
