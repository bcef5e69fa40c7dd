/*
 * Opens, fills and closes a dialog that holds many prepared button layouts and shows at most one
 * of them. open adds the dialog, whose entry resets it through initLayer, and then applies the
 * form through the setters. bindMember fills the numbered arrays that setViewType walks to hide
 * every layout before showing the chosen one. The button handlers end in click, which calls the
 * stored callback and removes the dialog, while the check box handler only flips a state and
 * leaves the dialog open.
 */
#include "lobbylayer/common/CommonDialog.h"

#include <cstring>

#include "Core/GameSoundEff.h"
#include "engine/base/Log.h"

CommonDialog* CommonDialog::open(engine::Node* parent, const CommonDialogForm& form) {
    auto* dialog = kit::openDialog<CommonDialog>(parent, kLayout, form.z, form.tag);
    if (!dialog) return nullptr;
    // Set before the dialog entered, the view type and texts would be wiped by initLayer.
    dialog->setViewType(form.viewType, form.mode);
    dialog->setCheckBox(false);
    dialog->setTitle(form.titleText, form.titleShown);
    dialog->setContent(form.contentText, true);
    dialog->setCallBack(form.target, form.button1, form.button2, form.button3, form.close);
    return dialog;
}

// Each entry blanks the texts and hides the layouts but keeps the callbacks and the check flag, so
// a dialog that is added again needs its view type and texts set again.
void CommonDialog::onEnter() {
    Dialog::onEnter();
    initLayer();
}

engine::MenuFn CommonDialog::resolveMenuCallback(engine::RefCounted* target, const char* name) {
    ENGINE_RESOLVE_MENU("onClickMenuItem1", CommonDialog::onClickMenuItem1);
    ENGINE_RESOLVE_MENU("onClickMenuItem2", CommonDialog::onClickMenuItem2);
    ENGINE_RESOLVE_MENU("onClickMenuItem3", CommonDialog::onClickMenuItem3);
    ENGINE_RESOLVE_MENU("onClickClose", CommonDialog::onClickClose);
    ENGINE_RESOLVE_MENU("onClickCheckBox", CommonDialog::onClickCheckBox);
    return nullptr;
}

bool CommonDialog::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pSp9Bg);
    KIT_BIND(m_pLayer);
    KIT_BIND(m_pColorLayer);
    KIT_BIND(m_pLabelTips);
    KIT_BIND(m_pLabelTitle);
    KIT_BIND(m_pLabelContent);
    KIT_BIND(m_pMenu);
    KIT_BIND(m_pMenuItemCheckBox);
    if (target != this || name == nullptr) return false;
    // The numbered layouts: m_pLayer<k>, m_pMenu<k>, m_pMenuItem<k><b>.
    for (int k = 1; k <= kViewTypes; ++k) {
        std::string layer = "m_pLayer" + std::to_string(k);
        if (engine::bindAs(name, node, layer.c_str(), m_pLayers[k].slot(), __FILE__, __func__, __LINE__))
            return true;
        std::string menu = "m_pMenu" + std::to_string(k);
        if (engine::bindAs(name, node, menu.c_str(), m_pMenus[k].slot(), __FILE__, __func__, __LINE__))
            return true;
        for (int b = 1; b <= 3; ++b) {
            // The button is a single digit, so the joined numbers stay unambiguous: m_pMenuItem123
            // is button 3 of view type 12, and m_pMenuItem12 is button 2 of view type 1.
            std::string item = "m_pMenuItem" + std::to_string(k) + std::to_string(b);
            if (engine::bindAs(name, node, item.c_str(), m_pMenuItems[k][b].slot(), __FILE__, __func__,
                               __LINE__))
                return true;
        }
    }
    return false;
}

engine::MenuItem* CommonDialog::itemOf(int type, int button) const {
    // The arrays are 25 by 4 with index 0 spare, so both numbers are checked before they index
    // anything.
    if (!validType(type) || button < 1 || button > 3) return nullptr;
    return m_pMenuItems[type][button];
}

void CommonDialog::setViewType(int type, int mode) {
    m_nViewType = type;
    // The mode must be stored before the layout is shown, because setAllVisible reads m_nViewMode
    // to choose the buttons.
    m_nViewMode = mode;
    for (int k = 1; k <= kViewTypes; ++k)
        setAllVisible(m_pLayers[k], m_pMenuItems[k][1], m_pMenuItems[k][2], m_pMenuItems[k][3], false);
    // A type outside 1 to 24 leaves every layout hidden; initLayer passes 0 for exactly that.
    if (validType(type))
        setAllVisible(m_pLayers[type], m_pMenuItems[type][1], m_pMenuItems[type][2], m_pMenuItems[type][3],
                      true);
}

void CommonDialog::setAllVisible(engine::Layer* layer, engine::MenuItem* item1, engine::MenuItem* item2,
                                 engine::MenuItem* item3, bool show) {
    if (!layer) return;
    layer->setVisible(show);
    if (!show) {
        // Each bound button is hidden on its own: a layout that lacks one (or draws its buttons
        // visible) must not leave the others showing whatever the mode.
        for (engine::MenuItem* item : {item1, item2, item3})
            if (item) item->setVisible(false);
        return;
    }
    if (!item1 || !item2 || !item3) return;
    // This part only turns buttons on and relies on the hiding pass of setViewType. Going from
    // mode 2 to mode 1 without that pass would leave buttons 1 and 3 showing beside button 2.
    if (m_nViewMode == 1) {
        item2->setVisible(true);
    } else if (m_nViewMode == 2) {
        item1->setVisible(true);
        item3->setVisible(true);
    }
}

void CommonDialog::setText(engine::Label* label, const std::string& text, bool visible) {
    if (!label) return;
    label->setString(text);
    label->setVisible(visible);
}

void CommonDialog::setTitle(const std::string& text, bool visible) {
    setText(m_pLabelTitle, text, visible);
}

void CommonDialog::setContent(const std::string& text, bool visible) {
    setText(m_pLabelContent, text, visible);
}

void CommonDialog::setCheckBox(bool visible) {
    if (m_pLabelTips) m_pLabelTips->setVisible(visible);
    if (m_pMenuItemCheckBox) m_pMenuItemCheckBox->setVisible(visible);
}

bool CommonDialog::getCheckBox() const {
    // The answer comes from the item's selected state, not from m_bCheck, which isChecked returns.
    return m_pMenuItemCheckBox && m_pMenuItemCheckBox->isSelected();
}

// The callbacks are member functions run on the target, so all four must belong to the target's
// own class.
void CommonDialog::setCallBack(engine::RefCounted* target, engine::MenuFn callBack1, engine::MenuFn callBack2,
                               engine::MenuFn callBack3, engine::MenuFn closeCallBack) {
    m_pTarget = target;
    m_pfnCallBack1 = callBack1;
    m_pfnCallBack2 = callBack2;
    m_pfnCallBack3 = callBack3;
    m_pfnCloseCallBack = closeCallBack;
}

void CommonDialog::setColorLayershow() {
    // The layer stays hidden from here on: initLayer does not show it again.
    if (m_pColorLayer) m_pColorLayer->setVisible(false);
}

void CommonDialog::initLayer() {
    setTitle("", false);
    setContent("", false);
    setViewType(0, 0);
    setCheckBox(false);
    // The text box takes its size from m_pLayer, so both members are needed; if either is missing,
    // the label keeps the box and alignment of the layout file.
    if (m_pLabelContent && m_pLayer) {
        m_pLabelContent->setDimensions(m_pLayer->getContentSize());
        m_pLabelContent->setHorizontalAlignment(engine::HAlign::Left);
        m_pLabelContent->setVerticalAlignment(engine::VAlign::Top);
    }
}

void CommonDialog::click(engine::MenuFn callBack) {
    GameSoundEff::Instance()->playSoundEff(0);
    // The dialog and the target stay alive until the click is over, whatever the callback removes.
    engine::RefPtr<engine::RefCounted> self(this);
    engine::RefPtr<engine::RefCounted> target(m_pTarget);
    // The callback receives the dialog itself rather than the clicked item, and it runs before the
    // removal, so it can still read the check box or the goods fields from its argument.
    if (target && callBack) (target.get()->*callBack)(this);
    removeFromParent(true);
}

void CommonDialog::onClickMenuItem1(engine::RefCounted*) {
    click(m_pfnCallBack1);
}

void CommonDialog::onClickMenuItem2(engine::RefCounted*) {
    click(m_pfnCallBack2);
}

void CommonDialog::onClickMenuItem3(engine::RefCounted*) {
    click(m_pfnCallBack3);
}

void CommonDialog::onClickClose(engine::RefCounted*) {
    click(m_pfnCloseCallBack);
}

void CommonDialog::onClickCheckBox(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(0);
    // The flag carries the state from one click to the next and the item is then made to match:
    // starting from false, the first click selects it and the second unselects it.
    m_bCheck = !m_bCheck;
    if (!m_pMenuItemCheckBox) return;
    if (m_bCheck)
        m_pMenuItemCheckBox->selected();
    else
        m_pMenuItemCheckBox->unselected();
}
