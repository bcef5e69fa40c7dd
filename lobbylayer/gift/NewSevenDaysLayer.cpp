/*
 * Fills a seven-day gift calendar from a query record and claims the day's gift when the dialog is
 * confirmed. The dialog table's open step loads the layout, passes the record to setLoginGive,
 * which spreads it over the tiles, and then stores the callback. Confirming and closing through
 * the table both end in onOkClick, which sends the claim, reports to the callback and removes the
 * dialog. The claim mark in g_lobby is shared state that outlives the dialog and stops a second
 * request.
 */
#include "lobbylayer/gift/NewSevenDaysLayer.h"

#include <string>

#include "Core/game/IGameManager.h"
#include "engine/base/Log.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/gift/GiftNodes.h"
#include "lobbylayer/kit/HallKit.h"
#include "lobbylayer/kit/ScreenKit.h"

namespace {

const engine::Color3 kDueColour(255, 230, 66);
const engine::Color3 kTodayColour(255, 255, 0);
const engine::Color3 kPastColour(90, 60, 0);

void colour(engine::Label* label, const engine::Color3& c) {
    if (label) label->setColor(c);
}

}  // namespace

// --- tile

bool NewSevenItemLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    if (target == this) engine::log("### %s, MemberVariableName = %s", __func__, name);
    KIT_BIND(m_spriteBg1);
    KIT_BIND(m_spriteBg2);
    KIT_BIND(m_labelDays);
    KIT_BIND(m_labelCoins);
    KIT_BIND(m_labelFare);
    KIT_BIND(m_labelStatic);
    KIT_BIND(m_recievedNode);
    KIT_BIND(m_recievedSprite);
    return false;
}

// The three numbers are written for any state, but a state outside 0 to 3 leaves the backgrounds,
// the received mark and the colours as they were.
void NewSevenItemLayer::setData(int day, int state, int coins, int fare) {
    gift::number(m_labelDays, day);
    gift::number(m_labelCoins, coins);
    gift::number(m_labelFare, fare);
    if (state < 0 || state > 3) return;
    kit::show(m_spriteBg1, state != 1);
    kit::show(m_spriteBg2, state == 1);
    kit::show(m_recievedNode, state >= 2);
    // States 2 and 3 both show m_recievedNode, and the sprite tells them apart: shown for 2,
    // hidden for 3. Below 2 its own visibility is not touched.
    if (state >= 2) kit::show(m_recievedSprite, state == 2);
    const engine::Color3& c = state == 0 ? kDueColour : state == 1 ? kTodayColour : kPastColour;
    for (engine::Label* label : {m_labelDays.get(), m_labelCoins.get(), m_labelFare.get(), m_labelStatic.get()})
        colour(label, c);
}

// --- calendar

HallDialogs::Entry NewSevenDaysLayer::dialogEntry() {
    HallDialogs::Entry entry;
    entry.open = [](const HallDialogRequest& request) -> engine::Node* {
        // The cast gives null both when no layout was read and when its root is of another class,
        // so either case opens nothing.
        auto* dialog = dynamic_cast<NewSevenDaysLayer*>(kit::readLayout("Hall/ccb/NewSevenDays.ccbi"));
        if (!dialog) return nullptr;
        // The record's type is not checked at run time: whoever fills the request must point it at
        // a NewSevenQuery. Without a record the tiles keep the layout's content.
        if (request.record) dialog->setLoginGive(*static_cast<const NewSevenQuery*>(request.record));
        dialog->setCallBack(request.target, request.callBack1);
        return dialog;
    };
    entry.close = [](engine::Node* dialog) {
        // Closing through the table is the same as confirming, so it also sends the claim and
        // calls the callback.
        if (auto* calendar = dynamic_cast<NewSevenDaysLayer*>(dialog)) calendar->onOkClick(nullptr);
    };
    return entry;
}

engine::MenuFn NewSevenDaysLayer::resolveMenuCallback(engine::RefCounted* target, const char* name) {
    ENGINE_RESOLVE_MENU("onOkClick", NewSevenDaysLayer::onOkClick);
    return nullptr;
}

bool NewSevenDaysLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    if (target == this) engine::log("### %s, MemberVariableName = %s", __func__, name);
    KIT_BIND(m_recievedCoins);
    KIT_BIND(m_recievedFare);
    KIT_BIND(m_newSevenItem1);
    KIT_BIND(m_newSevenItem2);
    KIT_BIND(m_newSevenItem3);
    KIT_BIND(m_newSevenItem4);
    KIT_BIND(m_newSevenItem5);
    KIT_BIND(m_newSevenItem6);
    KIT_BIND(m_newSevenItem7);
    KIT_BIND(m_pMenuOk);
    return false;
}

NewSevenItemLayer* NewSevenDaysLayer::tile(int i) const {
    const kit::Bound<NewSevenItemLayer>* tiles[kDays] = {&m_newSevenItem1, &m_newSevenItem2, &m_newSevenItem3,
                                                         &m_newSevenItem4, &m_newSevenItem5, &m_newSevenItem6,
                                                         &m_newSevenItem7};
    return i >= 0 && i < kDays ? tiles[i]->get() : nullptr;
}

void NewSevenDaysLayer::setLoginGive(const NewSevenQuery& query) {
    // Both limits are needed: a shorter list leaves the remaining tiles untouched, and entries
    // past the seventh are ignored.
    for (int i = 0; i < kDays && i < static_cast<int>(query.days.size()); ++i) {
        const NewSevenDay& day = query.days[i];
        if (NewSevenItemLayer* t = tile(i)) t->setData(day.day, day.state, day.giving, day.fare);
        // Only a day in state 1 fills the two totals. Without such a day they keep their text;
        // with several, the last one wins.
        if (day.state != 1) continue;
        gift::number(m_recievedCoins, day.giving);
        gift::number(m_recievedFare, day.fare);
    }
}

void NewSevenDaysLayer::setCallBack(engine::RefCounted* target, engine::MenuFn callback) {
    engine::log("### %s", "setCallBack");
    m_pTarget = target;
    m_pfnCallBack = callback;
}

void NewSevenDaysLayer::onOkClick(engine::RefCounted*) {
    IGameManager* manager = kit::gameManager();
    // While an earlier claim is unanswered no second one is sent, but the dialog still calls back
    // and closes.
    if (manager && !g_lobby.claimInFlight(Lobby::Claim::SevenDays)) {
        g_lobby.claimSent(Lobby::Claim::SevenDays);
        manager->reqNewer7Day();
    }
    // The callback may remove this dialog, so the reference keeps the object alive until
    // removeFromParent has run.
    engine::RefPtr<NewSevenDaysLayer> self(this);
    if (m_pTarget && m_pfnCallBack) (m_pTarget->*m_pfnCallBack)(this);
    removeFromParent(true);
}
