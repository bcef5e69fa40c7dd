// The hall's main screen: the pop-up chain, the kick notice, the resource check, the notice ticker,
// the quick-start shake, the hall events, the menu buttons and the back key.
#include "lobbylayer/region/TableLayer.h"

#include <cstdlib>

#include "Core/GameConfig.h"
#include "Core/RoomChooser.h"
#include "Core/GameEventData.h"
#include "Core/GameInfoSave.h"
#include "Core/GameSoundEff.h"
#include "Core/LConfig.h"
#include "Core/LangUtil.h"
#include "Core/game/IGameManager.h"
#include "Core/game/PushMsg.h"
#include "Core/plat/BaseGamePlat.h"
#include "Core/res/GameResDown.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "lobbylayer/HallDialogs.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/common/CommonDialog.h"
#include "lobbylayer/kit/HallKit.h"
#include "lobbylayer/region/HallRules.h"

namespace {

constexpr const char* kPayEnterScheme = "pavlor://cg/pay/enter";
constexpr int kNoticeFontSize = 22;
constexpr int kFirstRechargeItem = 97;

void buttonSound() {
    GameSoundEff::Instance()->playSoundEff(0);
}

void showToast(const std::string& text) {
    kit::platAction(PLAT_ACTION_SHOW_TIPS, text);
}

bool keepLoginCanGet() {
    return kit::keepLoginState().canGet != 0;
}

// Without a game manager the answer is no, whatever the record holds: a record that is merely not
// marked disabled would otherwise count as an open gift.
bool sevenDaysOpen() {
    return kit::gameManager() && !kit::sevenDaysState().disabled;
}

bool vipGivingCanGet() {
    return kit::vipGivingState().canGet != 0;
}

// The resource packs the hall checks, in their order, with their log lines.
struct PackKind {
    const char* kind;
    const char* log;
};
// Positions matter as well as order: onCheckSound and downloadMissingPacks pick out the head pack
// as kPacks[1], so an entry added before it would attach the head's log line to another pack.
const PackKind kPacks[] = {{"sound", "ver!=0&&bExistsound"},
                           {"head", "Headver!=0&&bExisthead"},
                           {"active", "activeVer!=0&&bExistactive"}};

// Version 0 means there is no pack to fetch, so nothing is missing. The version is part of the
// file lookup: when the configured version goes from 4 to 5, the pack counts as missing until the
// file for 5 is on disk.
bool packMissing(const char* kind) {
    if (!g_pGameConfig) return false;
    const int version = g_pGameConfig->getResVersion(kind);
    return version != 0 && !GameResDown::isFileExist(g_pGameConfig->getGameID(), version, kind, "default");
}

}  // namespace

// --- the pop-up chain

void TableLayer::popupWindow(float) {
    // This is a repeating poll that starts at most one page per pass. It stops itself once it
    // hands over to the seven-day, login or VIP page. Until then it keeps running, so a record
    // that arrives late can still open its page.
    engine::log("HASNEWUSERGIVE1");
    // Why the player was removed from the table comes first: the start-up pages wait (the poll goes
    // on) until the kick notice is closed.
    if (getChildByTag(kTagKick)) return;
    // The poll is not unscheduled here. While m_bGiftShown is set, later passes stop at the next
    // check; newGiveClose clears it and the poll goes on with the pages that follow.
    if (g_lobby.hasNewerGive && !m_bGiftShown) {
        m_bGiftShown = true;
        engine::log("HASNEWUSERGIVE2");
        scheduleOnce(ENGINE_TIMER(TableLayer::onNewerGive), 0);
        return;
    }
    if (m_bGiftShown) return;
    if (sevenDaysOpen()) {
        // From here the close callbacks carry the chain instead of the poll: newSevenGiveClose
        // leads to onKeepLoginInfo, and KeepLoginClose leads to the VIP dialog.
        unschedule(ENGINE_TIMER(TableLayer::popupWindow));
        m_bGiftShown = true;
        engine::log("hasNewerSevenDay");
        scheduleOnce(ENGINE_TIMER(TableLayer::onNewerSevenGive), 0);
        return;
    }
    if (keepLoginCanGet() && !m_bKeepLoginShown) {
        unschedule(ENGINE_TIMER(TableLayer::popupWindow));
        engine::log("hasNewerSevenDay");
        m_bKeepLoginShown = true;
        scheduleOnce(ENGINE_TIMER(TableLayer::onKeepLoginInfo), 0);
        return;
    }
    if (!kit::gameManager()) return;
    const ReqVipGiving vip = kit::vipGivingState();
    // The poll asks for more than canGet, which is all KeepLoginClose looks at: with canGet 1 and
    // givingCoin 0 nothing opens and the poll stays scheduled.
    if (vip.canGet != 0 && vip.givingCoin >= 1) {
        unschedule(ENGINE_TIMER(TableLayer::popupWindow));
        onClickVip(this);
    }
}

void TableLayer::onNewerGive(float) {
    engine::log("### %s", "onNewerGive");
    if (!g_lobby.hasNewerGive) return;
    // Cleared before the dialog opens, so one opening uses the flag up and popupWindow does not
    // enter its first branch again unless the flag is set anew.
    g_lobby.hasNewerGive = false;
    if (!g_pPayConfig) g_pPayConfig = new LConfig();
    g_pPayConfig->init("newgives");
    HallDialogRequest request;
    request.target = this;
    request.callBack1 = ENGINE_MENU(TableLayer::newGiveClose);
    const std::vector<NewGiveInfo> gives = g_pPayConfig->getNewGiveConfig();
    // Only the first configured entry is passed on, and values is read by position: fare first,
    // then coins. With no entry the dialog still opens, with values left empty.
    if (!gives.empty()) request.values = {gives.front().fare, gives.front().coins};
    HallDialogs::open(this, HallDialogs::kTagNewerGive, kGiftZ, request);
}

void TableLayer::newGiveClose(engine::RefCounted*) {
    // The poll may still be running, so it can ask for the seven-day page as well as the line
    // below. The tag check in onNewerSevenGive keeps two such requests from stacking two dialogs.
    m_bGiftShown = false;
    if (sevenDaysOpen()) scheduleOnce(ENGINE_TIMER(TableLayer::onNewerSevenGive), 0);
}

void TableLayer::onNewerSevenGive(float) {
    engine::log("### Enter %s", "onNewerSevenGive");
    if (sevenDaysOpen() && !getChildByTag(HallDialogs::kTagSevenDays)) {
        const NewSevenQuery query = kit::sevenDaysState();
        HallDialogRequest request;
        request.target = this;
        request.callBack1 = ENGINE_MENU(TableLayer::newSevenGiveClose);
        // The record points at a local variable, so it is valid only until this function returns.
        // The dialog has to take what it needs while it is being opened.
        request.record = &query;
        HallDialogs::open(this, HallDialogs::kTagSevenDays, kGiftZ, request);
    }
    engine::log("### Exit %s", "onNewerSevenGive");
}

void TableLayer::newSevenGiveClose(engine::RefCounted*) {
    if (keepLoginCanGet()) {
        scheduleOnce(ENGINE_TIMER(TableLayer::onKeepLoginInfo), 0);
        return;
    }
    // The consecutive-login record may not have come yet (its reply is independent of the seven-day
    // gift's): the chain goes on when it comes, once.
    if (!m_bKeepLoginShown) m_bKeepLoginAwaited = true;
}

void TableLayer::onKeepLoginInfo(float) {
    engine::log("### %s", "onKeepLoginInfo");
    if (keepLoginCanGet() && !getChildByTag(HallDialogs::kTagActivity)) {
        // Shown once: opened here through the seven-day gift's close, the poll must not open it a
        // second time after the player closed it.
        m_bKeepLoginShown = true;
        HallDialogRequest request;
        request.target = this;
        request.callBack1 = ENGINE_MENU(TableLayer::onClickDnQuickStart);
        // This second callback is what continues the chain to the VIP dialog. onClickGiftBao opens
        // the same dialog without it, so a visit from the menu button does not set KeepLoginClose.
        request.callBack2 = ENGINE_MENU(TableLayer::KeepLoginClose);
        HallDialogs::open(this, HallDialogs::kTagActivity, kKeepLoginZ, request);
    }
    engine::log("### Exit %s", "onKeepLoginInfo");
}

void TableLayer::KeepLoginClose(engine::RefCounted*) {
    if (vipGivingCanGet()) onClickVip(this);
}

// --- the kick notice

void TableLayer::onKickshow(float) {
    const KickedMsg kicked = g_lobby.getKicked();
    engine::log("### %s, msg.type=%d, msg.Msg=%s", "onKickshow", kicked.type, kicked.text.c_str());
    // While the player is leaving the game the notice is skipped, but the message is still cleared
    // below, so it does not turn up later.
    if (!g_lobby.leavingGame) showKickNotice(kicked.type);
    // Type 0 matches no case in showKickNotice, so another call before a new kick is stored shows
    // nothing.
    KickedMsg cleared;
    cleared.type = 0;
    g_lobby.setKicked(cleared);
}

void TableLayer::showKickNotice(int type) {
    if (!g_pGameConfig) return;
    const int have = playerCoins();
    // The notices differ only in view type, text and button. They share kTagKick, the tag
    // popupWindow looks for, and that is what holds the start-up pages back; a notice opened under
    // another tag would not do so.
    auto notice = [this](int viewType, const std::string& content, engine::MenuFn button) {
        CommonDialog::open(this, CommonDialogForm(kCommonDialogZ, kTagKick, viewType, 1)
                                     .content(content)
                                     .calls(this, nullptr, button, nullptr, ENGINE_MENU(TableLayer::cbRemoveCommonDialog)));
    };
    switch (type) {
        case 1: {
            // Relief takes precedence over both the notice and the top-up. The page is started
            // through the scheduler, and no kick notice is opened by this call.
            if (reliefDue()) {
                scheduleOnce(ENGINE_TIMER(TableLayer::protectEnter), 0);
                return;
            }
            // The room the player was in is known only by its saved scene id, 0 if none was saved.
            // If the configuration has no region for that id, the function ends without a notice.
            const RegionInfo* last =
                g_pGameConfig->getRegionInfo(GameInfoSave::instance()->getIntegerForKey("game_scene_id", 0));
            if (!last) return;
            // Only whether a room exists matters here, so the index is tested and dropped. Index 0
            // is a valid room, hence the test against 0 and not for truth; a negative answer leads
            // to the top-up offer.
            if (rooms::choose(g_pGameConfig->getTableConfigs(), rooms::regionTypeOf, last->sencetype, have,
                              RoomBound::Kick, RoomOrder::LastToFirst) >= 0) {
                notice(7, kit::lang("KICKED_REASON"), ENGINE_MENU(TableLayer::cbClickUnReadyKick));
                return;
            }
            offerKickTopUp();
            return;
        }
        case 2:
        case -103015:
            notice(6, kit::lang("KICKED_REASON_2"), ENGINE_MENU(TableLayer::cbClickUnReadyKick));
            return;
        case 3:
            notice(8, kit::lang("KICKED_REASON_3"), ENGINE_MENU(TableLayer::cbClickNoOptionKick));
            return;
        case 4: {
            if (const TableConfig* room =
                    rooms::first(rooms::byRegions(1, RoomOrder::LastToFirst), have, RoomBound::Kick)) {
                std::string content;
                if (g_pLangUtil)
                    content = g_pLangUtil->getStr("KICKED_REASON_4", "%d%s", have, room->desc.c_str());
                // The saved scene becomes the room named in the text. Case 1 reads the same key,
                // so a later kick of that type is judged by this room's region type.
                GameInfoSave::instance()->setIntegerForKey("game_scene_id", room->scenetype);
                notice(9, content, ENGINE_MENU(TableLayer::cbClickNoOptionKick));
                return;
            }
            // No room fits these coins: say so, and offer what a kick for coins offers (the relief,
            // else the top-up) rather than a room the player cannot afford.
            notice(9, kit::lang("KICKED_REASON_6"), ENGINE_MENU(TableLayer::cbClickShortCoinsKick));
            return;
        }
        default:
            return;
    }
}

// --- the resource check, once per process

void TableLayer::onCheckSound(float) {
    engine::log("### %s", "onCheckSound");
    // A missing configuration returns before the flag is set, so a later call can still do the
    // check. Once the flag is set, further calls end here.
    if (g_lobby.soundChecked || !g_pGameConfig) return;
    g_lobby.soundChecked = true;
    const std::string network = kit::platAction(PLAT_ACTION_GET_NET_TYPE);
    const int gameId = g_pGameConfig->getGameID();
    const int soundVersion = g_pGameConfig->getResVersion("sound");
    // Sound is started only from a pack that is already on disk. A pack requested further down is
    // not started by this function.
    if (soundVersion != 0 && GameResDown::isFileExist(gameId, soundVersion, "sound", "default"))
        g_lobby.initSound();
    // atoi gives 0 for text that does not start with a number, so an empty or unreadable network
    // type takes the path that asks the player, not the one that downloads at once.
    if (std::atoi(network.c_str()) == 1) {
        engine::log("### atoi(ret.c_str())==1");
        downloadMissingPacks(kPacks[1].log);
        return;
    }
    engine::log("### atoi(ret.c_str())!=1");
    bool anyMissing = false;
    for (const PackKind& pack : kPacks) anyMissing = anyMissing || packMissing(pack.kind);
    // An earlier tick silences only this question. The direct download above does not look at
    // downResCancelled.
    if (g_lobby.downResCancelled || !anyMissing) return;
    CommonDialog* dialog = CommonDialog::open(
        this, CommonDialogForm(kCommonDialogZ, kTagDownRes, 23, 2)
                  .content(kit::lang("STR_WIFI_DOWNRES"))
                  .calls(this, ENGINE_MENU(TableLayer::onClickDownResCancle), nullptr,
                         ENGINE_MENU(TableLayer::onClickDownRes), ENGINE_MENU(TableLayer::onClickClose)));
    // The box starts ticked, so a player who presses either answer button without touching it also
    // sets downResCancelled.
    if (dialog) dialog->setCheckBox(true);
}

void TableLayer::downloadMissingPacks(const char* headLog) {
    if (!g_pGameConfig) return;
    const int gameId = g_pGameConfig->getGameID();
    // Each pack is checked again here instead of relying on what onCheckSound found, because the
    // player may answer the dialog much later.
    for (const PackKind& pack : kPacks) {
        if (!packMissing(pack.kind)) continue;
        // This compares pointers, not text. It works because pack refers to an element of kPacks
        // itself; a copy of the table with its own strings need not match.
        engine::log("%s", pack.kind == kPacks[1].kind ? headLog : pack.log);
        GameResDown::instance()->downResFile(g_pGameConfig->getWebUrl("gameresurl"), gameId,
                                             g_pGameConfig->getResVersion(pack.kind), pack.kind, "default");
    }
}

void TableLayer::onClickDownRes(engine::RefCounted* dialog) {
    engine::log("### %s", "onClickDownRes");
    auto* question = dynamic_cast<CommonDialog*>(dialog);
    // The tick stops later questions, not the download that follows. It has to be read before the
    // dialog is removed at the end.
    if (question && question->getCheckBox()) g_lobby.downResCancelled = true;
    downloadMissingPacks("headver!=0&&bExisthead");
    if (question) question->removeFromParent(true);
}

// Declining starts no download, but the tick is recorded just as in onClickDownRes.
void TableLayer::onClickDownResCancle(engine::RefCounted* dialog) {
    auto* question = dynamic_cast<CommonDialog*>(dialog);
    if (question && question->getCheckBox()) g_lobby.downResCancelled = true;
    if (question) question->removeFromParent(true);
}

// Closing this way leaves downResCancelled as it was, whatever the check box shows.
void TableLayer::onClickClose(engine::RefCounted* dialog) {
    if (auto* node = dynamic_cast<engine::Node*>(dialog)) node->removeFromParent(true);
}

// --- the notice ticker

void TableLayer::initGongGao() {
    // The label is made once and reused by later calls. The retain gives this layer a reference of
    // its own, so the pointer does not depend on the scroll view keeping its container, and it
    // must be balanced by one release.
    if (!m_pLabelNotice) {
        m_pLabelNotice = engine::Label::create("", "", kNoticeFontSize);
        m_pLabelNotice->retain();
        m_pLabelNotice->setColor(engine::Color3{100, 150, 205});
    }
    if (!m_pScrollView) return;
    m_pScrollView->setDirection(engine::ScrollDirection::None);
    m_pScrollView->setContainer(m_pLabelNotice);
}

void TableLayer::updateGongGao(float) {
    // One notice is shown at a time. The flag stays set until showGongGaoEnd runs as the last step
    // of the label's action, and notices arriving meanwhile wait in the queue.
    if (m_bNoticeShowing || m_dqNotice.empty()) return;
    m_bNoticeShowing = true;
    // The text is copied because pop_front destroys the element that front refers to.
    const std::string text = m_dqNotice.front();
    m_dqNotice.pop_front();
    if (!m_pScrollView || !m_pLabelNotice) return;
    m_pLabelNotice->stopAllActions();
    m_pLabelNotice->setString(text);
    const float labelWidth = m_pLabelNotice->getContentSize().width;
    const float viewWidth = m_pScrollView->getViewSize().width;
    engine::Action* end = engine::act::call(this, ENGINE_CALL(TableLayer::showGongGaoEnd));
    // A text wider than the view starts at its left edge and slides until its right edge is in
    // view. With a view of 300 and a label of 500 it waits 2 seconds, moves by -200 in 2 seconds
    // and waits 2 more, 6 seconds in all.
    if (viewWidth < labelWidth) {
        m_pLabelNotice->setPosition(0, 0);
        m_pLabelNotice->runAction(engine::act::sequence(
            {engine::act::wait(2.0f), engine::act::moveBy(2.0f, engine::Point(viewWidth - labelWidth, 0)),
             engine::act::wait(2.0f), end}));
    } else {
        // A text that fits is centred and stays for 2 seconds: a label of 100 in a view of 300 is
        // placed at x = 100.
        m_pLabelNotice->setPosition((viewWidth - labelWidth) / 2, 0);
        m_pLabelNotice->runAction(engine::act::sequence({engine::act::wait(2.0f), end}));
    }
}

// Clearing the flag is what lets the next updateGongGao call take another notice. The text is
// emptied so that the old one does not stay up while the queue is empty.
void TableLayer::showGongGaoEnd() {
    m_bNoticeShowing = false;
    if (m_pLabelNotice) m_pLabelNotice->setString("");
}

void TableLayer::initQuickStartAction(float) {
    if (!m_pMenuQuickStart) return;
    std::vector<engine::Action*> steps;
    // Two rounds of four turns at 0.1 seconds each make a shake of 0.8 seconds. Each round ends at
    // angle 0, so the button is left upright.
    for (int round = 0; round < 2; ++round)
        for (float angle : {3.0f, 0.0f, -3.0f, 0.0f}) steps.push_back(engine::act::rotateTo(0.1f, angle));
    m_pMenuQuickStart->runAction(engine::act::sequence(steps));
}

// --- hall events

void TableLayer::onGameEvent(int source, int id, void* data) {
    // The base handler runs first because cases below build on what it has done, such as the
    // refused claim in GM_EVT_SERVER_ERROR.
    BaseLayer::onGameEvent(source, id, data);
    switch (id) {
        case GM_EVT_USER_GAME_INFO:
        case GM_EVT_USER_INFO_CHANGE:
            // The player panel, the room page's coins and the open profile and shop show the new
            // balance.
            scheduleOnce(ENGINE_TIMER(TableLayer::updateUserInfo), 0);
            // A dialog that is not open gives a null node here, so refresh has to accept null. The
            // same holds for the other refresh calls in this switch.
            HallDialogs::refresh(getChildByTag(HallDialogs::kTagSelfInfo), HallDialogs::kTagSelfInfo, id);
            HallDialogs::refresh(getChildByTag(HallDialogs::kTagShop), HallDialogs::kTagShop, id);
            break;
        case GM_EVT_PUSH_DIALOG: {
            const PushMsg* push = eventData<GM_EVT_PUSH_DIALOG>(data);
            if (!push) break;
            engine::log("gameSvrEventPushMsg, pushMsg.strMsg=%s", push->text.c_str());
            // Type 4 is acted on only while m_bClickScene is set, and type 0 at any time. Other
            // types are just logged here.
            if (push->type == 4 && m_bClickScene) onCoinTooEnough(push->text);
            if (push->type == 0) showProtectEnter(push->text + kit::lang("STR_LABEL_PUSHMSG"));
            break;
        }
        case GM_EVT_NOTIFY_MSG: {
            const NotifyStru* notify = eventData<GM_EVT_NOTIFY_MSG>(data);
            // Only types 1 and 3 go to the ticker. They are added at the back and updateGongGao
            // takes from the front, so they appear in order of arrival.
            if (notify && (notify->type == 1 || notify->type == 3)) m_dqNotice.push_back(notify->msg);
            break;
        }
        case GM_EVT_REMAIN_FARE:
            if (const SearchGameRemainFare* fares = eventData<GM_EVT_REMAIN_FARE>(data)) {
                // The new list replaces the old one as a whole. An event without data leaves the
                // previous fares in place.
                m_vecRemainFare = fares->list;
                scheduleOnce(ENGINE_TIMER(TableLayer::updateSenceFare), 0);
            }
            break;
        case GM_EVT_BOUGHT_ITEMS: {
            const HadBoughtItems* bought = eventData<GM_EVT_BOUGHT_ITEMS>(data);
            // The button is hidden first and shown again only if the switch is open and the first
            // recharge is not done. This handler only ever sets m_bFirstRechargeDone to true, so a
            // later list without the item does not bring the button back.
            if (m_pMenufirstRecharge) m_pMenufirstRecharge->setVisible(false);
            if (bought && hallrules::firstRechargeDone(bought->list)) m_bFirstRechargeDone = true;
            if (g_pGameConfig && g_pGameConfig->isSwitchOpen("firstpay") && !m_bFirstRechargeDone &&
                m_pMenufirstRecharge)
                m_pMenufirstRecharge->setVisible(true);
            break;
        }
        case GM_EVT_VIP_GET:
            coinMoveStart();
            updateUserInfo(0);
            break;
        case GM_EVT_EXCHANGE_COINS:
            if (const ExchangeCoins* exchange = eventData<GM_EVT_EXCHANGE_COINS>(data)) {
                engine::log("coins.coins, %d coins.exchangeNum %d", exchange->coins, exchange->exchangeNum);
                if (g_pLangUtil)
                    onAlertDialog(g_pLangUtil->getStr("STR_EXCHANGECOINS", "%d%d", exchange->coins,
                                                      exchange->exchangeNum));
            }
            break;
        case GM_EVT_MODIFY_USER_FAILED: {
            const char* text = eventData<GM_EVT_MODIFY_USER_FAILED>(data);
            engine::log("modify userinfo error:%s", text ? text : "");
            // A refusal without a message of its own (the request failed) still says so.
            showToast(text && *text ? text : kit::lang("STR_MODIFY_FAILED"));
            // The change was not made: the hall and the profile show the saved values again.
            updateUserInfo(0);
            HallDialogs::refresh(getChildByTag(HallDialogs::kTagSelfInfo), HallDialogs::kTagSelfInfo, id);
            break;
        }
        case GM_EVT_MODIFY_USER_RESULT:
            updateUserInfo(0);
            HallDialogs::refresh(getChildByTag(HallDialogs::kTagSelfInfo), HallDialogs::kTagSelfInfo, id);
            break;
        case GM_EVT_SERVER_ERROR:
            // The error may have refused a claim (the base handler gave it back): the open VIP
            // dialogs and the activity centre offer what can be taken again.
            HallDialogs::refresh(getChildByTag(HallDialogs::kTagVip), HallDialogs::kTagVip, id);
            HallDialogs::refresh(getChildByTag(HallDialogs::kTagActivityVip), HallDialogs::kTagVip, id);
            HallDialogs::refresh(getChildByTag(HallDialogs::kTagActivity), HallDialogs::kTagActivity, id);
            break;
        case GM_EVT_KEEP_LOGIN:
            if (m_bKeepLoginAwaited && keepLoginCanGet()) {
                // The wait ends before the page is scheduled, so a repeated reply does not open it
                // again. A reply with nothing to take leaves the flag set, and a later one can
                // still continue the chain.
                m_bKeepLoginAwaited = false;
                scheduleOnce(ENGINE_TIMER(TableLayer::onKeepLoginInfo), 0);
            }
            break;
        case GM_EVT_MAIL_COUNT:
            if (const GameMailCountMsg* count = eventData<GM_EVT_MAIL_COUNT>(data)) {
                m_mailCount = *count;
                scheduleOnce(ENGINE_TIMER(TableLayer::updateMailCount), 1.0f);
            }
            break;
        case GM_EVT_ACTIVE_CONFIG_FAILED:
            g_lobby.setFirstLogin(false);
            break;
        case PLAT_EVT_CODE_103: {
            const char* text = eventData<PLAT_EVT_CODE_103>(data);
            // A std::string must not be built from a null pointer, so missing data becomes an
            // empty text. The comparison below is for the whole text: a scheme with parameters
            // appended is only logged.
            const std::string scheme = text ? text : "";
            if (scheme == kPayEnterScheme) {
                if (BaseGamePlat* plat = kit::plat()) plat->showWebView("", "", "");
                // The activity dialog is removed before the shop opens, so the shop is not left
                // sharing the screen with it.
                removeChildByTag(HallDialogs::kTagActivity, true);
                onClickShop(this);
            }
            engine::log("GameEventId = %d + %s", id, scheme.c_str());
            break;
        }
        case PLAT_EVT_CODE_104:
            // There is no sender for a platform event, so this button handler must cope with a
            // null argument.
            cbClickBankruptProtect(nullptr);
            break;
        default:
            break;
    }
}

void TableLayer::onAlertDialog(const std::string& text) {
    engine::log("enter function %s", "onAlertDialog");
    CommonDialog::open(this, CommonDialogForm(kCommonDialogZ, kTagAlert, 20, 1).content(text));
}

// --- menu buttons

namespace {

// Removing the old dialog first means that a second tap leaves one dialog, not two with the same
// tag, and that its contents are built anew from the current data.
void reopen(TableLayer* screen, int tag, int z, const HallDialogRequest& request = HallDialogRequest()) {
    screen->removeChildByTag(tag, true);
    HallDialogs::open(screen, tag, z, request);
}

}  // namespace

// onGameEvent also calls this for the pay scheme, so the sound and the bill entry 104 are not
// limited to presses of the shop button.
void TableLayer::onClickShop(engine::RefCounted*) {
    buttonSound();
    g_lobby.saveBill(104, 0);
    reopen(this, HallDialogs::kTagShop, kDialogZ);
}

void TableLayer::onClickRank(engine::RefCounted*) {
    reopen(this, HallDialogs::kTagRank, kDialogZ);
}

void TableLayer::onClickMailInfo(engine::RefCounted*) {
    buttonSound();
    reopen(this, HallDialogs::kTagMail, kDialogZ);
}

void TableLayer::onClickHeadIcon(engine::RefCounted*) {
    buttonSound();
    reopen(this, HallDialogs::kTagSelfInfo, kDialogZ);
}

void TableLayer::onClickSystemSet(engine::RefCounted*) {
    engine::log("### %s", "onClickSystemSet");
    reopen(this, HallDialogs::kTagOption, kDialogZ);
}

void TableLayer::onClickGiftBao(engine::RefCounted*) {
    g_lobby.saveBill(103, 0);
    HallDialogRequest request;
    request.target = this;
    request.callBack1 = ENGINE_MENU(TableLayer::onClickDnQuickStart);
    reopen(this, HallDialogs::kTagActivity, kGiftZ, request);
}

// The pop-up chain calls this too, from popupWindow and KeepLoginClose, so an automatic opening
// also plays the button sound and saves bill entry 101.
void TableLayer::onClickVip(engine::RefCounted*) {
    buttonSound();
    g_lobby.saveBill(101, 0);
    bool vipGoods = false;
    if (g_pGameConfig)
        for (const GoodInfo& goods : g_pGameConfig->getGoodsInfo(kit::channel()))
            vipGoods = vipGoods || goods.goodtype == 1;
    HallDialogRequest request;
    request.target = this;
    request.callBack1 = ENGINE_MENU(TableLayer::onClickDnQuickStart);
    request.values = {vipGoods ? 1 : 0};
    reopen(this, HallDialogs::kTagVip, kDialogZ, request);
}

void TableLayer::onClickSystemHelp(engine::RefCounted*) {
    engine::log("### %s", "onClickSystemHelp");
    buttonSound();
    g_lobby.saveBill(112, 0);
    const std::string url = g_pGameConfig ? g_pGameConfig->getWebUrl("gamehelpurl") : std::string();
    BaseGamePlat* plat = kit::plat();
    if (!url.empty() && plat) plat->gameHelp(url, playerId(), "");
}

void TableLayer::onClickExchange(engine::RefCounted*) {
    engine::log("### %s", "onClickExchange");
    buttonSound();
    BaseGamePlat* plat = kit::plat();
    if (plat && g_pGameConfig) plat->exchangeFare(g_pGameConfig->getExchangeUrl(), playerId(), "");
}

void TableLayer::onClickBag(engine::RefCounted*) {
    engine::log("### %s", "onClickBag");
    buttonSound();
    showToast(kit::lang("MODEL_NOTOPEN"));
}

void TableLayer::onClickActivity(engine::RefCounted*) {
    engine::log("### %s", "onClickActivity");
    buttonSound();
    g_lobby.saveBill(105, 0);
    std::string link;
    bool found = false;
    // The first entry with id 3 whose period contains the server time wins. Both ends are
    // exclusive: with start 100 and end 200, server time 150 matches while 100 and 200 do not.
    for (const ActiveConfigStr& active : g_lobby.activeConfigs) {
        if (active.activeid != 3 ||
            !(active.starttime < active.servertime && active.servertime < active.endtime))
            continue;
        link = active.activelink;
        found = true;
        break;
    }
    BaseGamePlat* plat = kit::plat();
    const std::string newActivity = g_pGameConfig ? g_pGameConfig->getWebUrl("newactivity") : std::string();
    const std::string activityUrl = g_pGameConfig ? g_pGameConfig->getWebUrl("activityurl") : std::string();
    // The newactivity address takes precedence, and the link found above is then not used. The
    // link and the ids matter only for the activityurl branch; with neither address set the player
    // gets a toast.
    if (!newActivity.empty()) {
        if (plat) plat->showWebView(newActivity, "tmp_red_1", "0x002448");
    } else if (!activityUrl.empty()) {
        IGameManager* manager = kit::gameManager();
        std::vector<int> ids;
        // Id 1 is offered only to a player whose pay count is below 1. Such a player with a
        // running entry gets 1, 2, 3; one who has paid, or when there is no manager, gets 2, plus
        // 3 if an entry was found.
        if (manager && manager->getUserInfo().gameinfo.pay < 1)
            ids = {1, 2};
        else
            ids = {2};
        if (found) ids.push_back(3);
        if (plat) plat->activity(link, playerId(), ids);
    } else {
        showToast(kit::lang("MODEL_NOTOPEN"));
    }
}

// --- the back key

kit::BackKeyOrder TableLayer::backKeyOrder() {
    const auto hallClose = [](int tag) {
        // The tag is captured by value because the returned function is stored in the order and
        // called after hallClose has returned.
        return [tag](engine::Node* dialog) { HallDialogs::close(dialog, tag); };
    };
    kit::BackKeyOrder order;
    // Dialogs listed under remove are taken off by tag alone, while those under close go through
    // HallDialogs::close. A new dialog needs an entry here, or the back key passes it over and
    // onKeyBack may leave the screen beneath it.
    order
        .remove({kTagDownRes, kTagNotifyDialog, kTagAlert, kTagBankrupt, kTagPayDlg, kTagKick, kTagExitOffer,
                 kTagMsgDialog, kTagJidiDialog, kTagPayMsgDialog, kTagGeneralDialog, kTagDialog5005, kTagSysDialog,
                 1020})
        .close(HallDialogs::kTagNewerGive, hallClose(HallDialogs::kTagNewerGive))
        .close(HallDialogs::kTagSevenDays, hallClose(HallDialogs::kTagSevenDays))
        .close(HallDialogs::kTagActivity, hallClose(HallDialogs::kTagActivity))
        .remove({HallDialogs::kTagVip, HallDialogs::kTagActivityVip, HallDialogs::kTagMail, HallDialogs::kTagRank,
                 HallDialogs::kTagShop})
        .close(HallDialogs::kTagOption, hallClose(HallDialogs::kTagOption))
        .remove({1008, HallDialogs::kTagSelfInfo, 1031, 1015, HallDialogs::kTagFirstRecharge});
    return order;
}

void TableLayer::onKeyBack() {
    engine::log("### %s", "onKeyBack");
    buttonSound();
    // Open dialogs are tried before m_bCanClickBackKey is looked at, so they can be closed even
    // while leaving is blocked. One press either closes a dialog or leaves the view, not both.
    if (!backKeyOrder().closeFirst(this) && m_bCanClickBackKey) {
        switch (g_lobby.hallViewMode) {
            case 1:
            case 2:
                onClickReturn(this);
                break;
            default:
                onClickComeBack(this);
                break;
        }
    }
    engine::log("### Exit %s", "onKeyBack");
}
