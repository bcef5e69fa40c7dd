// The base scene's pushed dialogs and notices: the game manager's pushed dialogs (and the coin rain
// of a claimed reward) wait in one queue, its notices in another; each queue is polled every 0.5 s
// while on stage and shows one at a time. Also the message dialogs those open, the system notice and
// the personalised pay offer (one pay dialog for an order, whichever live base scene opened it).
#include "lobbylayer/BaseLayer.h"

#include "Core/GameConfig.h"
#include "Core/GameEventData.h"
#include "Core/GameEventIds.h"
#include "Core/LangUtil.h"
#include "Core/game/IGameManager.h"
#include "Core/plat/PlatRecords.h"
#include "engine/base/Log.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/common/CommonDialog.h"
#include "lobbylayer/common/DialogViews.h"
#include "lobbylayer/common/PayDlgLayer.h"
#include "lobbylayer/kit/ScreenKit.h"

namespace {

constexpr const char* kHallLayouts = "Hall/ccb/";
// Lower than kPayDlgZ, so a pay dialog on the same layer is drawn over an open message dialog.
constexpr int kDialogZ = 470;
constexpr int kPayDlgZ = 999;

// Whether a pay dialog for `order` is open in `node` or beneath it.
bool holdsPayDialogFor(const engine::Node* node, const std::string& order) {
    for (const engine::Node* child : node->getChildren()) {
        auto* pay = dynamic_cast<const PayDlgLayer*>(child);
        if ((pay && pay->orders() == order) || holdsPayDialogFor(child, order)) return true;
    }
    return false;
}

}  // namespace

bool BaseLayer::onDialogEvent(int id, void* data) {
    switch (id) {
        case GM_EVT_PUSH_DIALOG:
            // The message is copied into the queue, since updateDialog reads it on a later poll.
            // An event without data counts as taken but queues nothing.
            if (const PushMsg* msg = eventData<GM_EVT_PUSH_DIALOG>(data)) pushQueue.push_back(*msg);
            return true;
        case GM_EVT_KEEP_LOGIN_GET: {
            PushMsg rain;
            rain.type = kPushCoinRain;
            // The text reaches only the log line in updatePushMsg, as coinMoveStart takes no
            // argument. The rain therefore runs even without the language table.
            if (g_pLangUtil)
                rain.text =
                    g_pLangUtil->getStr("KEEP_LOGIN_ARARD", "%d", eventData<GM_EVT_KEEP_LOGIN_GET>(data));
            pushQueue.push_back(rain);
            return true;
        }
        case GM_EVT_NOTIFY_MSG: {
            const NotifyStru* received = eventData<GM_EVT_NOTIFY_MSG>(data);
            if (!received) return true;
            const NotifyStru& notify = *received;
            engine::log("notify.msg=%s", notify.msg.c_str());
            // The types split here: saveNotify queues 5, 6 and 100, while 4 bypasses the queue and
            // its text waits in m_sysDialogText for the next frame. A second notice of type 4
            // arriving before then replaces the first one's text.
            saveNotify(notify);
            if (notify.type == 4) {
                m_sysDialogText = notify.msg;
                scheduleOnce(ENGINE_TIMER(BaseLayer::onShowSysDialog), 0);
            }
            return true;
        }
        case GM_EVT_SEVEN_DAY_GET: {
            PushMsg rain;
            rain.type = kPushCoinRain;
            pushQueue.push_back(rain);
            return true;
        }
        case PLAT_EVT_PAY_OK:
            removeLoading();
            return true;
        case PLAT_EVT_PERSONAL_PAY: {
            const PlatPersonalPay* offer = eventData<PLAT_EVT_PERSONAL_PAY>(data);
            if (!offer) return true;
            const PlatPersonalPay& pay = *offer;
            removeLoading();
            engine::log("eventGsPlatPersonalized");
            engine::log("desc =%s,orders=%s,goodsid", pay.desc.c_str(), pay.order.c_str());
            // Both removals must come before openPayDialog, whose search starts at the root and so
            // covers this layer too. A repeated offer for the same order thus rebuilds this
            // layer's own dialog, while one open on another layer makes this layer skip it.
            removeChildByTag(kTagOldPayDlg, true);
            // A newer offer replaces the one still open.
            removeChildByTag(kTagPayDlg, true);
            openPayDialog(pay.desc, pay.order, pay.goodsid);
            return true;
        }
        default:
            return false;
    }
}

void BaseLayer::updateDialog(float) {
    // Keeps going until a message raises m_dialogShowing, so entries that open no such dialog
    // don't use up a poll. With types 1000, 11 and 12 queued, one poll starts the coin rain and
    // opens the dialog for 11; 12 stays queued until onMsgDialogDone lowers the flag.
    while (!pushQueue.empty() && !m_dialogShowing) {
        PushMsg msg = pushQueue.front();
        // Taken off before it is handled, so a message whose dialog fails to open is dropped and
        // not tried again for ever.
        pushQueue.pop_front();
        updatePushMsg(msg);
    }
}

void BaseLayer::updateNotify(float) {
    if (m_notifyShowing || notifyQueue.empty()) return;
    // Raised before showNotify, because the branches there that show nothing lower it again.
    // Raised afterwards, it would stay up with nothing on screen to close, and the queue would
    // stop.
    m_notifyShowing = true;
    NotifyStru notify = notifyQueue.front();
    notifyQueue.pop_front();
    showNotify(notify);
}

void BaseLayer::updatePushMsg(PushMsg msg) {
    switch (msg.type) {
        case 0:
            engine::log("pushMsg.type==0");
            removeLoading();
            break;
        case 1:
        case 2:
        case 5:
            engine::log("pushMsg.type == 1 || pushMsg.type == 2 || pushMsg.type == 5");
            removeLoading();
            onCoinNotEnough();
            break;
        case 9: {
            engine::log("pushMsg.type == TYPE_JIDI_PAY");
            removeLoading();
            if (msg.params.size() < 3) return;
            GoodInfo goods;
            // The goods id arrives as text and is looked up for its display name; an unknown id
            // opens no dialog.
            if (g_pGameConfig && g_pGameConfig->getGoodInfo(decimalOf(msg.params[0]), goods, "default"))
                onjidiBuySuccess(goods.goodname, msg.params[1]);
            break;
        }
        case 10:
            engine::log("pushMsg.type==TYPE_USER_PAY");
            onShowPayMsg(msg.text);
            break;
        case 11:
        case 12:
            engine::log("pushMsg.type==TYPE_VIP_LEVELUP||pushMsg.type==TYPE_VIP_INFO");
            onShowMsg(msg.text);
            break;
        case kPushCoinRain:
            coinMoveStart();
            break;
        default:
            break;
    }
    engine::log("push msg =%s type=%d", msg.text.c_str(), msg.type);
}

void BaseLayer::saveNotify(NotifyStru notify) {
    engine::log("### %s", "saveNotify");
    // Other types are dropped here without a trace in the queue.
    if (notify.type == 5 || notify.type == 6 || notify.type == 100) notifyQueue.push_back(notify);
}

void BaseLayer::showNotify(NotifyStru notify) {
    engine::log("### %s", "showNotify");
    switch (notify.type) {
        case 100:
            showGiftNotify(notify);
            break;
        case 5:
            openDialog(kTagNotifyDialog, VIEW_NOTICE, notify.msg, ENGINE_MENU(BaseLayer::onNotifyDialogDone));
            break;
        default:
            m_notifyShowing = false;
            break;
    }
}

// Shows nothing and frees the notice queue at once. A screen that overrides this with a floating
// gift leaves the flag up and ends through endShowNotify, or the next notice could appear over the
// gift.
void BaseLayer::showGiftNotify(NotifyStru) {
    m_notifyShowing = false;
}

void BaseLayer::endShowNotify(engine::Node* node) {
    if (!node) return;
    node->removeFromParent(true);
    m_notifyShowing = false;
}

// --- message dialogs

bool BaseLayer::openDialog(int tag, int viewType, const std::string& content, engine::MenuFn done) {
    // The same callback fills two slots, so whichever way the player leaves the dialog, the same
    // clean-up runs.
    return CommonDialog::open(this, CommonDialogForm(kDialogZ, tag, viewType, BUTTONS_MIDDLE)
                                        .content(content)
                                        .calls(this, nullptr, done, nullptr, done)) != nullptr;
}

void BaseLayer::onMsgDialogDone(engine::RefCounted* dialog) {
    // Lets the next updateDialog poll move on to the following message.
    m_dialogShowing = false;
    if (auto* node = dynamic_cast<engine::Node*>(dialog)) node->removeFromParent(true);
}

// Leaves m_dialogShowing alone, since opening this dialog never raised it. Clearing it here could
// release the queue while another message dialog is still open.
void BaseLayer::onJidiDialogDone(engine::RefCounted* dialog) {
    if (auto* node = dynamic_cast<engine::Node*>(dialog)) node->removeFromParent(true);
}

void BaseLayer::onSysDialogDone(engine::RefCounted* dialog) {
    // Empties the text so that an onShowSysDialog running later without a new notice finds nothing
    // to show.
    m_sysDialogText.clear();
    if (auto* node = dynamic_cast<engine::Node*>(dialog)) node->removeFromParent(true);
}

void BaseLayer::onNotifyDialogDone(engine::RefCounted* dialog) {
    m_notifyShowing = false;
    if (auto* node = dynamic_cast<engine::Node*>(dialog)) node->removeFromParent(true);
}

void BaseLayer::onShowMsg(const std::string& text) {
    // The flag goes up only once the dialog exists, because only its callback lowers it again.
    // Raised for a dialog that failed to open, it would block the queue.
    if (openDialog(kTagMsgDialog, VIEW_MESSAGE, text, ENGINE_MENU(BaseLayer::onMsgDialogDone)))
        m_dialogShowing = true;
}

void BaseLayer::onjidiBuySuccess(const std::string& goodsName, const std::string& text) {
    engine::log("### Enter %s", "onjidiBuySuccess");
    // The format takes the goods name first and the message text second. Without the language
    // table the dialog still opens, with empty content.
    std::string content = g_pLangUtil ? g_pLangUtil->getStr("STR_JIDIPAYSUCCESS_CONTENT", "%s%s",
                                                            goodsName.c_str(), text.c_str())
                                      : std::string();
    openDialog(kTagJidiDialog, VIEW_CARRIER_PAID, content, ENGINE_MENU(BaseLayer::onJidiDialogDone));
}

void BaseLayer::onShowPayMsg(const std::string& text) {
    engine::log("### %s", "onShowPayMsg");
    // Sent before the dialog is built, so the request goes out even when the dialog cannot be
    // shown.
    if (IGameManager* manager = g_lobby.getGameManager()) manager->reqMoneyBuyProp();
    if (openDialog(kTagPayMsgDialog, VIEW_USER_PAY, text, ENGINE_MENU(BaseLayer::onMsgDialogDone)))
        m_dialogShowing = true;
}

void BaseLayer::onShowGeneralDialog(const std::string& text) {
    if (openDialog(kTagGeneralDialog, VIEW_GENERAL, text, ENGINE_MENU(BaseLayer::onMsgDialogDone)))
        m_dialogShowing = true;
}

void BaseLayer::onShowSysDialog(float) {
    if (m_sysDialogText.empty()) return;
    openDialog(kTagSysDialog, VIEW_SYSTEM, m_sysDialogText, ENGINE_MENU(BaseLayer::onSysDialogDone));
}

void BaseLayer::openPayDialog(const std::string& desc, const std::string& order, int goodsId) {
    // Every live base scene hears the offer (the mail box over the hall as well as the hall): one
    // dialog for an order, or the player could pay it twice.
    const engine::Node* root = this;
    while (root->getParent()) root = root->getParent();
    if (holdsPayDialogFor(root, order)) {
        engine::log("pay dialog for order %s already open", order.c_str());
        return;
    }
    auto* dialog =
        kit::openDialog<PayDlgLayer>(this, std::string(kHallLayouts) + "PayDlg.ccbi", kPayDlgZ, kTagPayDlg);
    if (!dialog) return;
    dialog->setPayDecs(desc, g_lobby.payTip, order, goodsId);
}
