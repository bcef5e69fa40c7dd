/*
 * Supplies the functions with which the hall's dialog table builds, closes and refreshes its
 * purchase, prompt and settings dialogs. plugHallShopDialogs stores them under the dialogs' tags,
 * and the table then calls them by tag. A request carries its numbers and callbacks by position,
 * so opener and caller must agree on their order. An opener returns null when its layout does not
 * yield the expected class.
 */
#include "lobbylayer/shop/HallShopDialogs.h"

#include "Core/GameEventIds.h"
#include "lobbylayer/HallDialogs.h"
#include "lobbylayer/common/CommPromptDialog.h"
#include "lobbylayer/kit/HallKit.h"
#include "lobbylayer/gameset/OptionLayer.h"
#include "lobbylayer/shop/AlertFirstRechargeLayer.h"
#include "lobbylayer/shop/ShopLayer.h"
#include "lobbylayer/shop/VipLayer.h"

namespace {

// A value the caller left out reads as 0. For first recharge that is an index outside the entries,
// so nothing is offered.
int value(const HallDialogRequest& request, size_t i) {
    return i < request.values.size() ? request.values[i] : 0;
}

// Null when the layout cannot be read or its root is of another class.
template <class T>
T* read(const char* file) {
    return dynamic_cast<T*>(kit::readLayout(file));
}

engine::Node* openShop(const HallDialogRequest&) {
    return read<ShopLayer>("Hall/ccb/Shop.ccbi");
}

void refreshShop(engine::Node* dialog, int eventId) {
    // Other events leave the player's figures alone, so the shop is not redrawn for them.
    if (!kit::balanceChanged(eventId)) return;
    if (auto* shop = dynamic_cast<ShopLayer*>(dialog)) shop->setMyData();
}

engine::Node* openVip(const HallDialogRequest& request) {
    VipLayer* vip = read<VipLayer>("Hall/ccb/VipLayer.ccbi");
    if (!vip) return nullptr;
    // Off is the starting state; only a first value of exactly 1 turns it on.
    vip->setOn(false);
    if (value(request, 0) == 1) vip->setOn(true);
    vip->setCallBack(request.target, request.callBack1);
    return vip;
}

// An error reply may have given the daily coins back (their claim was refused).
void refreshVip(engine::Node* dialog, int eventId) {
    if (eventId != GM_EVT_SERVER_ERROR) return;
    if (auto* vip = dynamic_cast<VipLayer*>(dialog)) vip->showCollect();
}

engine::Node* openFirstRecharge(const HallDialogRequest& request) {
    auto* dialog = read<AlertFirstRechargeLayer>("Hall/ccb/AlertFirstRecharge.ccbi");
    if (dialog) dialog->setGiftType(value(request, 0));
    return dialog;
}

engine::Node* openPrompt(const HallDialogRequest& request) {
    auto* prompt = read<CommPromptDialog>("Hall/ccb/CommPromptDialog.ccbi");
    if (!prompt) return nullptr;
    prompt->initLayer();
    // Takes the values in the order TableLayer::openReliefPrompt fills them: coins given, then
    // reliefs left.
    prompt->setDate(value(request, 0), value(request, 1));
    prompt->setCallBack(request.target, request.callBack1, request.callBack2, request.callBack3);
    return prompt;
}

engine::Node* openOption(const HallDialogRequest&) {
    return read<OptionLayer>("Hall/ccb/Option.ccbi");
}

// The panel's own close stores the volumes; anything else under the tag is only removed.
void closeOption(engine::Node* dialog) {
    if (auto* option = dynamic_cast<OptionLayer*>(dialog))
        option->onClickClose(nullptr);
    else
        dialog->removeFromParent(true);
}

}  // namespace

void plugHallShopDialogs() {
    // Each row holds the open, close and refresh functions in that order; null means the dialog
    // brings none of its own.
    HallDialogs::plug(HallDialogs::kTagShop, {&openShop, nullptr, &refreshShop});
    HallDialogs::plug(HallDialogs::kTagVip, {&openVip, nullptr, &refreshVip});
    HallDialogs::plug(HallDialogs::kTagFirstRecharge, {&openFirstRecharge, nullptr, nullptr});
    HallDialogs::plug(HallDialogs::kTagPrompt, {&openPrompt, nullptr, nullptr});
    HallDialogs::plug(HallDialogs::kTagOption, {&openOption, &closeOption, nullptr});
}
