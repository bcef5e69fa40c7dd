/*
 * Shows two amounts taken from a dialog request and closes on confirmation. The open step passes
 * the values to the setters before it stores the callback, and the confirm button and the table's
 * close step both end in onClickClose, which reports to the callback and then removes the dialog.
 */
#include "lobbylayer/gift/NewerGiveLayer.h"

#include <string>

#include "Core/GameSoundEff.h"
#include "engine/base/Log.h"

HallDialogs::Entry NewerGiveLayer::dialogEntry() {
    HallDialogs::Entry entry;
    entry.open = [](const HallDialogRequest& request) -> engine::Node* {
        auto* dialog = dynamic_cast<NewerGiveLayer*>(kit::readLayout("Hall/ccb/NewGive.ccbi"));
        if (!dialog) return nullptr;
        // The two values are used only as a pair: with fewer than two, neither setter runs and
        // both labels stay as the layout made them.
        if (request.values.size() >= 2) {
            dialog->setHuaFei(request.values[0]);
            dialog->setCoin(request.values[1]);
        }
        dialog->setCallBack(request.target, request.callBack1);
        return dialog;
    };
    entry.close = [](engine::Node* dialog) {
        if (auto* gift = dynamic_cast<NewerGiveLayer*>(dialog)) gift->onClickClose(nullptr);
    };
    return entry;
}

engine::MenuFn NewerGiveLayer::resolveMenuCallback(engine::RefCounted* target, const char* name) {
    ENGINE_RESOLVE_MENU("onClickMakeSure", NewerGiveLayer::onClickMakeSure);
    return nullptr;
}

bool NewerGiveLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pLabelText1);
    KIT_BIND(m_pLabelText2);
    KIT_BIND(m_pLabelText3);
    KIT_BIND(m_pLabelFareCount);
    KIT_BIND(m_pLabelCoinCount);
    KIT_BIND(m_pMenu);
    return false;
}

void NewerGiveLayer::setHuaFei(int credit) {
    // The label is made visible only together with its number, so a layout that starts with it
    // hidden shows nothing until a value arrives. setCoin works the same way.
    if (!m_pLabelFareCount) return;
    m_pLabelFareCount->setString(std::to_string(credit));
    m_pLabelFareCount->setVisible(true);
}

void NewerGiveLayer::setCoin(int coins) {
    if (!m_pLabelCoinCount) return;
    m_pLabelCoinCount->setString(std::to_string(coins));
    m_pLabelCoinCount->setVisible(true);
}

void NewerGiveLayer::setCallBack(engine::RefCounted* target, engine::MenuFn callback) {
    engine::log("### %s", "setCallBack");
    m_pTarget = target;
    m_pfnCallBack = callback;
}

void NewerGiveLayer::onClickMakeSure(engine::RefCounted* sender) {
    onClickClose(sender);
}

void NewerGiveLayer::onClickClose(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(0);
    // The callback may drop the last other reference to the dialog, and removeFromParent still
    // needs the object afterwards.
    engine::RefPtr<NewerGiveLayer> self(this);
    if (m_pTarget && m_pfnCallBack) (m_pTarget->*m_pfnCallBack)(this);
    removeFromParent(true);
}
