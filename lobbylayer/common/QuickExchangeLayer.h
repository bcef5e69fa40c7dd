// QuickExchangeLayer: turns diamonds into coins with the first three offers of the configuration's
// "exchanges" section.
//
// Built from "Hall/ccb/QuickExchange.ccbi" through QuickExchangeLoader (registered under
// "QuickExchangeLayer"); the shop's diamond button opens it (z 100, tag 1030, anchor (0, 1)) and the
// tables open the same layout. On entry the pay configuration's exchanges are read again and the
// labels of offers 1-3 show the coins and the diamond price; an offer the configuration lacks keeps
// its layout texts. Pressing an offer asks the server to exchange when the player holds enough
// diamonds, else buys the offer's goods through the platform's dialog; either way the dialog goes
// (the coins change when the server pushes the player's record). Swallows every touch at -402, its
// menu at -403. Missing members are tolerated. Engine thread only.
#pragma once

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "lobbylayer/kit/ScreenKit.h"

class QuickExchangeLayer : public kit::Dialog<QuickExchangeLayer, -402> {
public:
    static constexpr int kOffers = 3;

    // Reads the layout and adds it under `parent` with z and tag, anchored at (0, 1), after removing
    // any child with that tag; null (nothing added) when the layout cannot be read.
    static QuickExchangeLayer* open(engine::Node* parent, int z, int tag);

    void onEnter() override;
    engine::MenuFn resolveMenuCallback(engine::RefCounted* target, const char* name) override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    // Fills the coins and diamond labels of the offers the configuration holds.
    void setData();

    void onExchange1Click(engine::RefCounted* sender);
    void onExchange2Click(engine::RefCounted* sender);
    void onExchange3Click(engine::RefCounted* sender);
    void onCloseClick(engine::RefCounted* sender);

    // Offer k's labels (1-based; null when unbound or out of range).
    engine::Label* coinsLabel(int k) const;
    engine::Label* diamondLabel(int k) const;

private:
    void exchange(int k, const char* handler);

    kit::Bound<engine::Sprite> m_pSpriteBg;
    kit::Bound<engine::Menu> m_pMenu;
    kit::Bound<engine::Label> m_pTips1;
    kit::Bound<engine::Label> m_pTips2;
    kit::Bound<engine::Label> m_pTips3;
    kit::Bound<engine::Label> m_pDiamondCounts1;
    kit::Bound<engine::Label> m_pDiamondCounts2;
    kit::Bound<engine::Label> m_pDiamondCounts3;
};

using QuickExchangeLoader = kit::ScreenLoader<QuickExchangeLayer>;
