// PayDlgLayer: the confirmation of a personalised pay offer from the platform.
//
// Built from "Hall/ccb/PayDlg.ccbi" through PayDlgLayerLoader (registered under "PayDlgLayer"). The
// opener adds it, then calls setPayDecs with the offer's description, the hall's pay note, the order
// text and the goods id: the description (or, when it is empty, a text made from the registered goods
// item; none for goods not registered, whose price and amount are unknown) is split into its coloured
// segments and shown as rich text over the background. The pay
// button hands the order text to the platform object (an empty order only closes); the close button
// asks the game manager for the bankruptcy relief instead. Either removes the dialog, reading nothing
// of it afterwards. Swallows every touch at -5000, its menu at -5001. Missing members are tolerated.
// Engine thread only.
#pragma once

#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "lobbylayer/kit/ScreenKit.h"

namespace engine {
class RichLabel;
}  // namespace engine

class PayDlgLayer : public kit::Dialog<PayDlgLayer, -5000> {
public:
    engine::MenuFn resolveMenuCallback(engine::RefCounted* target, const char* name) override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    void setPayDecs(std::string desc, const std::string& tip, const std::string& orders, int goodsId);
    void setColorLayershow();

    void onClickPay(engine::RefCounted* sender);
    void onClickClose(engine::RefCounted* sender);

    const std::string& orders() const { return m_strOrders; }
    // The description built by setPayDecs, or null before it.
    engine::RichLabel* description() const { return m_pDesc; }
    engine::Layer* colorLayer() const { return m_pColorLayer; }

private:
    kit::Bound<engine::Menu> m_pMenu;
    kit::Bound<engine::Sprite> m_pSpriteBg;
    kit::Bound<engine::Sprite> m_pSpriteTitleBg;
    kit::Bound<engine::Label> m_pLabelTitle;
    kit::Bound<engine::Layer> m_pColorLayer;
    engine::RichLabel* m_pDesc = nullptr;  // a child, not retained
    std::string m_strOrders;
};

using PayDlgLayerLoader = kit::ScreenLoader<PayDlgLayer>;
