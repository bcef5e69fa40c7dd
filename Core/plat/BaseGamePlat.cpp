/*
 * Passes requests from the game to the platform layer through doAction and turns the callbacks
 * that come back into events. A callback is parsed where it arrives and its result queued;
 * onGamePlatUpdate later takes one entry per call and fires it to the listeners. The page methods
 * build their addresses from the game id, the user record and fresh platform answers, most of them
 * with an MD5 sign over the unencoded values. m_queueLock guards the queue, user record, account
 * fields, goods and bill table together. init has to come before the page methods, because it
 * stores the game id they use.
 */
#include "Core/plat/BaseGamePlat.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "Core/GameEventIds.h"
#include "Core/GameInfoSave.h"
#include "engine/base/Log.h"
#include "Core/util/CMD5.h"
#include "Core/util/CoinMath.h"
#include "Core/util/JsonUtil.h"
#include "Core/util/SignKeys.h"
#include "Core/util/UrlUtil.h"

// Holds the instance that registered first while the pointer was null; the atomic exchanges in the
// constructor and destructor keep a second instance from replacing or clearing it.
std::atomic<IPlat*> g_pIPlat{nullptr};

namespace {

// printf into a buffer of `size` bytes, cut there (as the fixed buffers of the addresses do).
__attribute__((format(printf, 2, 3))) std::string formatCut(size_t size, const char* fmt, ...) {
    // The size includes the terminating zero, so a limit of 128 keeps at most 127 characters.
    // Where a sign is computed over such a text, the cut text is what gets signed, so changing a
    // limit can change the sign.
    std::vector<char> buffer(size, '\0');
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buffer.data(), size, fmt, args);
    va_end(args);
    return std::string(buffer.data());
}

// No length is handed over, so the callee depends on the terminating zero that c_str() guarantees.
std::string md5(const std::string& text) {
    return CMD5Encrypt::EncryptData(reinterpret_cast<const unsigned char*>(text.c_str()));
}

// Applied to text values only as they enter an address. The signs are computed over the raw
// values, so encoding a value before signing would give a different sign.
std::string enc(const std::string& value) {
    return urlutil::urlEncode(value);
}

// Queue entries carry their payload as void*, which cannot be deleted without its type. T has to
// be the type the payload was allocated with, so the two are named side by side at each push.
template <class T>
void destroyAs(void* data) {
    delete static_cast<T*>(data);
}

// Text that does not start with a number, the empty string included, gives 0.
int decimal(const std::string& text) {
    return std::atoi(text.c_str());
}

}  // namespace

// The exchange succeeds only while the pointer is null, so an instance created while another is
// registered leaves that one in place.
BaseGamePlat::BaseGamePlat() : m_pAccount(new AccountLogin()), m_signKey(signkeys::platKey()) {
    IPlat* expected = nullptr;
    g_pIPlat.compare_exchange_strong(expected, static_cast<IPlat*>(this));
}

// Clears the global pointer only if it still names this object; destroying an unregistered
// instance leaves the registered one reachable.
BaseGamePlat::~BaseGamePlat() {
    IPlat* self = static_cast<IPlat*>(this);
    g_pIPlat.compare_exchange_strong(self, nullptr);
    // Entries that were never delivered still own their payloads, which onGamePlatUpdate would
    // otherwise have freed.
    for (PlatMessageStruct& message : m_msgQueue) {
        if (message.destroy && message.data) message.destroy(message.data);
    }
    m_pAccount->release();
}

// ---- set-up

void BaseGamePlat::init(int gameId, const std::string& loginUrl) {
    // The platform answers are collected before the lock is taken. A platform call may come back
    // into this class, whose callbacks need m_queueLock themselves, so no doAction here runs with
    // it held.
    m_gameId = gameId;
    const std::string imei = doAction(PLAT_ACTION_GET_IMEI, "");
    const std::string channel = doAction(PLAT_ACTION_GET_CHANNEL, "");
    const std::string language = doAction(PLAT_ACTION_GET_LANGUAGE, "");
    const std::string network = doAction(PLAT_ACTION_GET_NETWORK, "");
    const int carrier = decimal(doAction(PLAT_ACTION_GET_CARRIER, ""));
    {
        // One lock covers all the setters, so parseLoginInfo, which copies these fields into the
        // user record, does not see a half-filled account.
        Lock lock(m_queueLock);
        m_pAccount->setLoginUrl(loginUrl);
        m_pAccount->setImei(imei);
        m_pAccount->setChannelId(channel);
        m_pAccount->setVer(std::to_string(m_gameVersion));
        m_pAccount->setLanguange(language);
        m_pAccount->setNetwork(network);
        m_pAccount->setCarrier(carrier);
    }
    const std::string music = doAction(PLAT_ACTION_GET_MUSIC_SWITCH, "");
    // Only an answer that reads as 1 passes false; 0, an empty answer or text without a number
    // passes true.
    GameInfoSave::instance()->setPlatMusic(decimal(music) != 1);
}

// The comparison is with the exact text, so anything other than "1", an empty answer included,
// counts as type 0.
int BaseGamePlat::getGameType() {
    return doAction(PLAT_ACTION_GET_GAME_TYPE, "") == "1" ? 1 : 0;
}

PlatUserInfo* BaseGamePlat::getPlatUserInfo() {
    // For game type 1 the login information is asked for again on each call and replaces the
    // stored record; text that does not parse yields null. For type 0 the record from the last
    // login is used as it stands.
    if (getGameType() == 1 && !parseLoginInfo(doAction(PLAT_ACTION_GET_LOGIN_INFO, ""))) return nullptr;
    Lock lock(m_queueLock);
    // The caller gets a pointer to a separate view, so a later login does not change it
    // underneath. The next call of this method does overwrite it, so values needed for longer must
    // be copied.
    m_platUserView = m_platUser;
    return &m_platUserView;
}

// ---- the result queue

void BaseGamePlat::pushMessage(const PlatMessageStruct& message) {
    // The payload now belongs to the queue: the caller must not delete it or queue it twice. It is
    // freed after delivery or in the destructor.
    Lock lock(m_queueLock);
    m_msgQueue.push_back(message);
}

size_t BaseGamePlat::pendingMessages() const {
    Lock lock(m_queueLock);
    return m_msgQueue.size();
}

void BaseGamePlat::queueText(int id, const std::string& text) {
    // The text is copied to the heap because delivery happens later, when the caller's string may
    // be gone.
    pushMessage({id, PlatMessageStruct::KIND_TEXT, new std::string(text), &destroyAs<std::string>});
}

void BaseGamePlat::queueInt(int id, int value) {
    pushMessage({id, PlatMessageStruct::KIND_INT, new int(value), &destroyAs<int>});
}

// Delivers at most one message per call, oldest first; three waiting messages need three calls.
void BaseGamePlat::onGamePlatUpdate() {
    PlatMessageStruct message;
    {
        // The lock covers only the removal. The event fires without it, so a handler may call
        // methods that lock, and a message it queues goes to the back for a later call.
        Lock lock(m_queueLock);
        if (m_msgQueue.empty()) return;
        message = m_msgQueue.front();
        m_msgQueue.pop_front();
    }
    // The kind decides how the payload is read back, so it must match the type that was allocated:
    // int, char or std::string. Missing data becomes 0, false or an empty text.
    switch (message.kind) {
        case PlatMessageStruct::KIND_INT:
            fireEvent(0, message.msgId, message.data ? *static_cast<int*>(message.data) : 0);
            break;
        case PlatMessageStruct::KIND_FLAG:
            fireEvent(0, message.msgId, message.data ? *static_cast<char*>(message.data) != 0 : false);
            break;
        case PlatMessageStruct::KIND_TEXT: {
            // Listeners receive a plain character pointer into the queued string, not the
            // std::string itself.
            const char* text = message.data ? static_cast<std::string*>(message.data)->c_str() : "";
            fireEvent(0, message.msgId, static_cast<void*>(const_cast<char*>(text)));
            break;
        }
        default:
            // Both record kinds used here, KIND_RECORD and KIND_RECORD_NONE, end up in this
            // branch. The pointer is passed on unchanged and may be null, which a listener has to
            // check.
            fireEvent(0, message.msgId, message.data);
            break;
    }
    // Freed once the event has returned, so a listener that needs the data longer must copy it.
    if (message.destroy && message.data) message.destroy(message.data);
}

// ---- callbacks from Java

void BaseGamePlat::onLoginBack(int code, const std::string& text) {
    // The login text contains the user's key, hence the masking before it is logged.
    engine::log("on Login Back:%s", urlutil::maskJsonKey(text).c_str());
    // Code 1 leads to PLAT_EVT_VERIFIED even when the text cannot be parsed; the record is then
    // null, and that is how listeners tell the two apart. Other codes queue PLAT_EVT_LOGIN_FAILED
    // with the text as received.
    if (code == 1) {
        if (parseLoginInfo(text)) {
            PlatUserInfo copy;
            {
                // The record is copied under the lock, which is released again before onVerifyBack
                // takes it.
                Lock lock(m_queueLock);
                copy = m_platUser;
            }
            onVerifyBack(PLAT_EVT_VERIFIED, &copy);
        } else {
            onVerifyBack(PLAT_EVT_VERIFIED, nullptr);
        }
        return;
    }
    engine::log("login failed:%s", urlutil::maskJsonKey(text).c_str());
    queueText(PLAT_EVT_LOGIN_FAILED, text);
}

// A null record queues an event without data and leaves the stored user as it was. Otherwise the
// record is stored and a separate copy queued, so later changes to m_platUser do not reach the
// waiting event.
void BaseGamePlat::onVerifyBack(int code, const PlatUserInfo* info) {
    if (!info) {
        pushMessage({code, PlatMessageStruct::KIND_RECORD, nullptr, nullptr});
        return;
    }
    PlatUserInfo* copy = new PlatUserInfo(*info);
    // Storing the record and queueing its event happen under one lock, so records and events keep
    // the same order. The entry is pushed directly because pushMessage would take the lock again.
    Lock lock(m_queueLock);
    if (info != &m_platUser) m_platUser = *info;
    m_msgQueue.push_back({code, PlatMessageStruct::KIND_RECORD, copy, &destroyAs<PlatUserInfo>});
}

bool BaseGamePlat::parseLoginInfo(const std::string& text) {
    engine::log("login content:%s", urlutil::maskJsonKey(text).c_str());
    Json::Value root;
    // Returns before the record is touched, so unreadable text leaves the previous user in place.
    if (!jsonutil::parseObject(text, root)) return false;
    Lock lock(m_queueLock);
    PlatUserInfo& user = m_platUser;
    user.userId = jsonutil::readIntText(root, "userId");
    user.key = jsonutil::readText(root, "key");
    user.time = jsonutil::readInt(root, "time");
    // True for any text other than exactly "F".
    user.gender = jsonutil::readText(root, "gender") != "F";
    user.accountName = jsonutil::readText(root, "accountName");
    user.icon = jsonutil::readIntText(root, "icon");
    // From here the device fields come from the account, as init set them, and not from the login
    // text. The lock taken above covers these reads too.
    user.imei = m_pAccount->getImei();
    user.channel = m_pAccount->getChannelId();
    user.version = std::to_string(m_gameVersion);
    user.language = m_pAccount->getLanguanger();
    user.network = m_pAccount->getNetwork();
    user.carrier = m_pAccount->getCarrrier();
    user.isNewUser = true;
    return true;
}

// A failed payment forwards its text unchanged as an event. A successful one is parsed into a
// PlatPayResult; if the text is not a JSON object, it is logged and no event is queued.
void BaseGamePlat::onPayBack(int code, const std::string& text) {
    if (code != 1) {
        engine::log("pay failed:%s", text.c_str());
        queueText(PLAT_EVT_PAY_FAILED, text);
        return;
    }
    engine::log("pay success:%s", text.c_str());
    Json::Value root;
    if (!jsonutil::parseObject(text, root)) {
        engine::log("parse payback message failed");
        return;
    }
    PlatPayResult* result = new PlatPayResult();
    result->goodsid = jsonutil::readIntText(root, "goodsid");
    result->goodscount = jsonutil::readInt(root, "goodscount");
    result->goodsname = jsonutil::readText(root, "goodsname");
    result->passfield = jsonutil::readText(root, "passfield");
    pushMessage({PLAT_EVT_PAY_OK, PlatMessageStruct::KIND_RECORD_NONE, result, &destroyAs<PlatPayResult>});
}

// Codes 1 and 2 are questions answered through the return value. The others act by queueing an
// event or updating the prices, and return an empty string, as unknown codes do.
std::string BaseGamePlat::onEventBack(int code, const std::string& text) {
    switch (code) {
        case 1:
            return std::to_string(m_gameVersion);
        case 2:
            return std::to_string(m_minSdkVersion);
        case 102:
            parsePlatData(text);
            break;
        case 103:
            queueText(PLAT_EVT_CODE_103, text);
            break;
        case 104:
            pushMessage({PLAT_EVT_CODE_104, PlatMessageStruct::KIND_RECORD_NONE, nullptr, nullptr});
            break;
        case 105: {
            Json::Value root;
            // Parsing comes before the allocation, so text that is not an object leaves nothing to
            // free and queues nothing.
            if (!jsonutil::parseObject(text, root)) break;
            PlatPersonalPay* offer = new PlatPersonalPay();
            offer->order = jsonutil::readText(root, "order");
            offer->desc = jsonutil::readText(root, "desc");
            offer->goodsid = jsonutil::readInt(root, "goodsid");
            pushMessage(
                {PLAT_EVT_PERSONAL_PAY, PlatMessageStruct::KIND_RECORD, offer, &destroyAs<PlatPersonalPay>});
            break;
        }
        case 106:
            engine::log("code money array msg=%s", text.c_str());
            applyCodeMoney(text);
            break;
        case 115:
            queueText(PLAT_EVT_CODE_115, text);
            break;
        default:
            break;
    }
    return std::string();
}

// The subtype selects which field is read: 0 queues the url as text, 1 queues the scene id as an
// int. Other subtypes are ignored.
void BaseGamePlat::parsePlatData(const std::string& text) {
    Json::Value root;
    if (!jsonutil::parseObject(text, root)) return;
    switch (jsonutil::readInt(root, "subtype")) {
        case 0:
            queueText(PLAT_EVT_OPEN_URL, jsonutil::readText(root, "url"));
            break;
        case 1:
            queueInt(PLAT_EVT_ENTER_SCENE, jsonutil::readInt(root, "sceneid"));
            break;
        default:
            break;
    }
}

void BaseGamePlat::applyCodeMoney(const std::string& text) {
    Json::Value root;
    // Unreadable text keeps the bill table as it is. An object without a codeMoneyArr array gets
    // past this check and empties the table.
    if (!jsonutil::parseObject(text, root)) return;
    const Json::Value& table = jsonutil::member(root, "codeMoneyArr");
    Lock lock(m_queueLock);
    m_bills.clear();
    if (table.isArray()) {
        for (Json::ArrayIndex i = 0; i < table.size(); ++i) {
            // Each entry must be a pair of integers, the amount followed by the charge; others are
            // skipped. emplace keeps the first charge for an amount, so [[10,12],[10,15],[20]]
            // leaves just 10 -> 12.
            const Json::Value& pair = table[i];
            if (!pair.isArray() || pair.size() != 2 || !jsonutil::isInteger(pair[0]) ||
                !jsonutil::isInteger(pair[1]))
                continue;
            m_bills.emplace(pair[0].asInt(), pair[1].asInt());
        }
    }
    // Matching uses the price fixed at registration, so a later table still finds its items, while
    // the coins follow the difference from the current preprice. With a registered price of 10,
    // the bill 10 -> 12 adds (12 - 10) * 10000 = 20000 coins; a later 10 -> 15 adds (15 - 12) *
    // 10000 = 30000, together the 50000 that a direct step from 10 to 15 gives. A lower charge
    // takes coins away.
    for (auto& [id, item] : m_goods) {
        for (const auto& [amount, charge] : m_bills) {
            if (item.registeredPrice != static_cast<float>(amount)) continue;
            // In a wide type and clamped: the bill table and the prices come from outside.
            const double extra = (static_cast<double>(charge) - item.preprice) * 10000.0;
            // The limit is reached at a price difference of 100000000, since that times 10000 is
            // 1e12, which still fits a long long.
            item.coin = coins::add(item.coin, static_cast<long long>(std::clamp(extra, -1e12, 1e12)));
            item.price = static_cast<float>(charge);
            // Must follow the coin calculation, which needs the old preprice. With it updated,
            // applying the same table again adds 0 coins.
            item.preprice = static_cast<float>(charge);
        }
    }
}

// ---- goods

void BaseGamePlat::setItemInfo(int id, const ItemInfo& item) {
    // The registered price is taken from preprice, whatever the caller put in that field, and
    // becomes the key applyCodeMoney matches on. emplace ignores an id that is already present, so
    // registering again does not undo prices and coins already adjusted.
    ItemInfo registered = item;
    registered.registeredPrice = item.preprice;
    Lock lock(m_queueLock);
    m_goods.emplace(id, registered);
}

// An unknown id gives a default ItemInfo, so the result alone does not show whether the item
// exists.
ItemInfo BaseGamePlat::getItemInfo(int id) {
    Lock lock(m_queueLock);
    auto found = m_goods.find(id);
    return found == m_goods.end() ? ItemInfo() : found->second;
}

// Returns a copy, so the caller can walk through it without the lock while bills change the
// original.
std::map<int, ItemInfo> BaseGamePlat::getGoodsItems() {
    Lock lock(m_queueLock);
    return m_goods;
}

std::map<int, int> BaseGamePlat::getUsableBills() {
    Lock lock(m_queueLock);
    return m_bills;
}

void BaseGamePlat::reqUsableBills() {
    // The set sorts the amounts and drops duplicates: registered prices 12, 6 and 6 are sent as
    // "6,12". Registered prices are used because applyCodeMoney compares against them and not
    // against the current ones.
    std::set<int> amounts;
    {
        Lock lock(m_queueLock);
        for (const auto& entry : m_goods) amounts.insert(static_cast<int>(entry.second.registeredPrice));
    }
    std::string text;
    for (int amount : amounts) {
        if (!text.empty()) text += ",";
        text += std::to_string(amount);
    }
    doAction(PLAT_ACTION_USABLE_BILLS, text);
}

// ---- payments and reports

void BaseGamePlat::payByOrders(const std::string& orders) {
    doAction(PLAT_ACTION_PAY_ORDERS, orders);
}

void BaseGamePlat::dataReport(const std::string& url, const std::string& bills) {
    // The question mark is appended here, so url must come without a query of its own. Only the
    // bills are encoded.
    doAction(PLAT_ACTION_DATA_REPORT, url + "?bills=" + enc(bills));
}

bool BaseGamePlat::existMoreGame(std::string& url) {
    const std::string answer = doAction(PLAT_ACTION_QUERY_MORE_GAME, "");
    engine::log("more game :%s", answer.c_str());
    Json::Value root;
    // Unreadable text leaves url untouched. Once the answer parses, url is written even if ret is
    // not 0, so callers should go by the return value.
    if (!jsonutil::parseObject(answer, root)) return false;
    url = jsonutil::readText(root, "url");
    return jsonutil::readInt(root, "ret") == 0;
}

// ---- web pages

int BaseGamePlat::platUserId() {
    // The page methods read the id once and use that value for both sign and address, so a login
    // in between cannot make the two disagree.
    Lock lock(m_queueLock);
    return m_platUser.userId;
}

int BaseGamePlat::platKeyTime() {
    Lock lock(m_queueLock);
    return m_platUser.time;
}

// This address carries no sign. base goes in unencoded and must not contain a query, since the
// question mark is added here; an address over 1023 characters loses its end.
std::string BaseGamePlat::getMoreGameUrl(const std::string& base, const std::string& type) {
    const std::string channel = doAction(PLAT_ACTION_GET_CHANNEL, "");
    const std::string version = doAction(PLAT_ACTION_GET_VERSION, "");
    return formatCut(1024, "%s?gameid=%d&channelid=%s&version=%s&uid=%d&type=%s", base.c_str(), m_gameId,
                     enc(channel).c_str(), enc(version).c_str(), platUserId(), enc(type).c_str());
}

std::string BaseGamePlat::getNoticeUrl(const std::string& base, const std::string& type) {
    return getMoreGameUrl(base, type);
}

std::string BaseGamePlat::getFullUrl(const std::string& base, const std::string& type,
                                     const std::string& templ, const std::string& rgb) {
    const std::string channel = doAction(PLAT_ACTION_GET_CHANNEL, "");
    const std::string version = doAction(PLAT_ACTION_GET_VERSION, "");
    return formatCut(1024, "%s?gameid=%d&channelid=%s&version=%s&uid=%d&type=%s&template=%s&rgb=%s",
                     base.c_str(), m_gameId, enc(channel).c_str(), enc(version).c_str(), platUserId(),
                     enc(type).c_str(), enc(templ).c_str(), enc(rgb).c_str());
}

std::string BaseGamePlat::getActivationUrl(const std::string& base, const std::string& type) {
    const std::string channel = doAction(PLAT_ACTION_GET_CHANNEL, "");
    const std::string version = doAction(PLAT_ACTION_GET_VERSION, "");
    const int userId = platUserId();
    // Widened before the addition, so a time near the int limit does not overflow: 2147483647
    // becomes 2147487247.
    const long long expiry = static_cast<long long>(platKeyTime()) + 3600;
    // Field order and dots are part of what is signed. For game 5, user 42, channel "a b" and
    // expiry 4600 the text is "5.42.a b.4600." followed by the key, with the channel unencoded.
    // Version and type are sent but not signed.
    const std::string sign =
        md5(formatCut(256, "%d.%d.%s.%lld.%s", m_gameId, userId, channel.c_str(), expiry, m_signKey.c_str()));
    const std::string url =
        formatCut(1024, "%s?gameId=%d&userId=%d&channel=%s&expireTime=%lld&sign=%s&version=%s&type=%s",
                  base.c_str(), m_gameId, userId, enc(channel).c_str(), expiry, sign.c_str(),
                  enc(version).c_str(), enc(type).c_str());
    // The log gets the masked form, the caller the full address including its sign.
    engine::log("%s", urlutil::maskSecrets(url).c_str());
    return url;
}

std::string BaseGamePlat::getActivityUrl(const std::string& base, const std::vector<int>& ids) {
    const std::string channel = doAction(PLAT_ACTION_GET_CHANNEL, "");
    const std::string version = doAction(PLAT_ACTION_GET_VERSION, "");
    const int userId = platUserId();
    std::string isshow;
    for (int id : ids) {
        if (!isshow.empty()) isshow += ",";
        isshow += std::to_string(id);
    }
    // Shortened before signing, so the sign and the address carry the same list. The limit counts
    // characters, not ids: the seven ids 1001 to 1007 need 34 characters and are cut to a text
    // ending in "1006,1".
    if (isshow.size() > 31) isshow.resize(31);
    const std::string sign = md5(formatCut(1024, "%d.%d.%s.%s.%s.%s", m_gameId, userId, channel.c_str(),
                                           version.c_str(), isshow.c_str(), m_signKey.c_str()));
    const std::string url =
        formatCut(1024, "%s?gameid=%d&channel=%s&uid=%d&version=%s&isshow=%s&sign=%s", base.c_str(), m_gameId,
                  enc(channel).c_str(), userId, enc(version).c_str(), enc(isshow).c_str(), sign.c_str());
    engine::log("%s", urlutil::maskSecrets(url).c_str());
    return url;
}

std::string BaseGamePlat::getGameHelpUrl(const std::string& base, const std::string& type) {
    const std::string channel = doAction(PLAT_ACTION_GET_CHANNEL, "");
    const std::string version = doAction(PLAT_ACTION_GET_VERSION, "");
    const std::string info1 = doAction(PLAT_ACTION_MOBILE_INFO_1, "");
    const std::string info2 = doAction(PLAT_ACTION_MOBILE_INFO_2, "");
    const std::string info3 = doAction(PLAT_ACTION_MOBILE_INFO_3, "");
    const int userId = platUserId();
    // Cut to 127 characters before use; the same cut text is signed and sent, so both sides work
    // on identical input. It is encoded only in the address.
    const std::string mobileInfo = formatCut(128, "%s|%s|%s|%d|%s|%s", info1.c_str(), info2.c_str(),
                                             info3.c_str(), m_gameId, version.c_str(), channel.c_str());
    const std::string sign = md5(formatCut(256, "%d.%s.%s", userId, mobileInfo.c_str(), m_signKey.c_str()));
    const std::string url = formatCut(1024, "%s?uid=%d&mobileInfo=%s&sign=%s&type=%s", base.c_str(), userId,
                                      enc(mobileInfo).c_str(), sign.c_str(), enc(type).c_str());
    engine::log("%s", urlutil::maskSecrets(url).c_str());
    return url;
}

std::string BaseGamePlat::getExchangeFareUrl(const std::string& base, const std::string& type) {
    const std::string channel = doAction(PLAT_ACTION_GET_CHANNEL, "");
    const std::string version = doAction(PLAT_ACTION_GET_VERSION, "");
    const int userId = platUserId();
    // Signs just the game id, user id and key; version, channel and type can change without
    // affecting the sign.
    const std::string sign = md5(formatCut(128, "%d.%d.%s", m_gameId, userId, m_signKey.c_str()));
    const std::string url =
        formatCut(1024, "%s?gameid=%d&uid=%d&sign=%s&version=%s&channelid=%s&type=%s", base.c_str(), m_gameId,
                  userId, sign.c_str(), enc(version).c_str(), enc(channel).c_str(), enc(type).c_str());
    engine::log("%s", urlutil::maskSecrets(url).c_str());
    return url;
}

void BaseGamePlat::activation(const std::string& base, const std::string& type) {
    doAction(PLAT_ACTION_OPEN_WEB, getActivationUrl(base, type));
}

// The unnamed number takes no part in the address; the same holds for exchangeFare and activity.
void BaseGamePlat::gameHelp(const std::string& base, int, const std::string& type) {
    doAction(PLAT_ACTION_OPEN_WEB, getGameHelpUrl(base, type));
}

void BaseGamePlat::showNotice(const std::string& base, const std::string& type) {
    doAction(PLAT_ACTION_OPEN_WEB, getNoticeUrl(base, type));
}

void BaseGamePlat::exchangeFare(const std::string& base, int, const std::string& type) {
    doAction(PLAT_ACTION_OPEN_WEB, getExchangeFareUrl(base, type));
}

void BaseGamePlat::activity(const std::string& base, int, const std::vector<int>& ids) {
    doAction(PLAT_ACTION_OPEN_WEB, getActivityUrl(base, ids));
}

void BaseGamePlat::moreGame(const std::string& base, const std::string& type) {
    // Sends its own action, while showNotice opens an address of the same form through
    // PLAT_ACTION_OPEN_WEB.
    doAction(PLAT_ACTION_MORE_GAMES, getMoreGameUrl(base, type));
}

void BaseGamePlat::newExchangeFare(const std::string& base, const std::string& templ,
                                   const std::string& type) {
    const std::string channel = doAction(PLAT_ACTION_GET_CHANNEL, "");
    const std::string version = doAction(PLAT_ACTION_GET_VERSION, "");
    const int userId = platUserId();
    // Signs the same fields as getExchangeFareUrl. The address differs by the added template, and
    // it goes to PLAT_ACTION_SHOW_WEB_VIEW rather than PLAT_ACTION_OPEN_WEB.
    const std::string sign = md5(formatCut(128, "%d.%d.%s", m_gameId, userId, m_signKey.c_str()));
    const std::string url =
        formatCut(1024, "%s?gameid=%d&uid=%d&sign=%s&version=%s&channelid=%s&type=%s&template=%s",
                  base.c_str(), m_gameId, userId, sign.c_str(), enc(version).c_str(), enc(channel).c_str(),
                  enc(type).c_str(), enc(templ).c_str());
    engine::log("%s", urlutil::maskSecrets(url).c_str());
    doAction(PLAT_ACTION_SHOW_WEB_VIEW, url);
}

void BaseGamePlat::showWebView(const std::string& base, const std::string& templ, const std::string& rgb) {
    // An empty base sends the action with empty text, without asking the platform for anything or
    // building a sign.
    if (base.empty()) {
        doAction(PLAT_ACTION_SHOW_WEB_VIEW, "");
        return;
    }
    const std::string channel = doAction(PLAT_ACTION_GET_CHANNEL, "");
    const std::string version = doAction(PLAT_ACTION_GET_VERSION, "");
    const int userId = platUserId();
    // Unlike the activation sign, this one covers the version and has no expiry. template and rgb
    // stay outside it.
    const std::string sign = md5(formatCut(256, "%d.%d.%s.%s.%s", m_gameId, userId, channel.c_str(),
                                           version.c_str(), m_signKey.c_str()));
    const std::string url =
        formatCut(1024, "%s?gameid=%d&channel=%s&uid=%d&version=%s&sign=%s&template=%s&rgb=%s", base.c_str(),
                  m_gameId, enc(channel).c_str(), userId, enc(version).c_str(), sign.c_str(),
                  enc(templ).c_str(), enc(rgb).c_str());
    engine::log("%s", urlutil::maskSecrets(url).c_str());
    doAction(PLAT_ACTION_SHOW_WEB_VIEW, url);
}

void BaseGamePlat::popWebView(bool show, const std::string& url, int x, int y, int width, int height) {
    // When show is false, the address and the rectangle are ignored and the action goes out with
    // empty text.
    if (!show) {
        doAction(PLAT_ACTION_POP_WEB_VIEW, "");
        return;
    }
    Json::Value rect(Json::objectValue);
    rect["x"] = x;
    rect["y"] = y;
    rect["width"] = width;
    rect["height"] = height;
    rect["url"] = url;
    const std::string text = jsonutil::compactJson(rect);
    // The url inside may carry a sign, so only the masked text is logged while the platform gets
    // the full one.
    engine::log("show web view :%s", urlutil::maskSecrets(text).c_str());
    doAction(PLAT_ACTION_POP_WEB_VIEW, text);
}
