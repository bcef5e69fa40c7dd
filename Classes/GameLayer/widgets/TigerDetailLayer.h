// TigerDetailLayer: the slot machine's pay table ("Hall/ccb/TigerDetail.ccbi", registered as
// "TigerDetailLayer"), opened by the slot dialog's info button. Labels m_pTimes0 .. m_pTimes6 show
// the multipliers times0 .. times6 of the first "tigers" entry of the downloaded configuration in
// the "Tiger_Times" text (one decimal only when the multiplier has a fraction); m_pTimes7 and 8 keep
// their layout text, as do all of them without a "tigers" entry.
//
// Swallows every touch at -404 (its close button at -405); a touch outside the background closes
// it. Bound members are retained until it goes. Engine thread only.
#pragma once

#include "Core/GConfig.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/widgets/NineSliceSprite.h"
#include "lobbylayer/kit/ScreenKit.h"

namespace engine {
class Touch;
}

class TigerDetailLayer : public kit::Dialog<TigerDetailLayer, -404> {
public:
    static constexpr int kTimes = 9;

    // The "Tiger_Times" text with x on the label.
    static void changeCoins(engine::Label* label, float x);
    void onCloseClick(engine::RefCounted* sender);

    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine::Touch* touch) override;

    engine::MenuFn resolveMenuCallback(engine::RefCounted* target, const char* name) override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    ~TigerDetailLayer() override;

    kit::Bound<engine::Menu> m_pMenu;
    kit::Bound<engine::Label> m_pTimes[kTimes];
    kit::Bound<engine::NineSliceSprite> m_pBg;

private:
    void initData();
    void close();
    GConfig m_config;
};

using TigerDetailLayerLoader = kit::ScreenLoader<TigerDetailLayer>;
