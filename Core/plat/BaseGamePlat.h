// BaseGamePlat: everything of the platform object that does not talk to Java itself.
//
// It keeps the game id and versions, the device record, the platform user record, the goods
// registered for payment and the code-money (bill) table, builds the platform's web-page addresses
// (some signed with SIGNKEY_PLAT, every query value percent-encoded, signs over the raw values), and
// queues the results that arrive from Java on foreign threads (the IPlat callbacks). The engine
// thread's per-frame onGamePlatUpdate raises at most one queued result a frame as a hall event to the
// listeners of its GameEventProducer, then frees the result's data, so listeners copy what they keep.
//
// The talk with Java (doAction, log-in, log-out, pay) belongs to the derived GamePlatAndroid.
// Threads: the IPlat callbacks on any thread; everything else on the engine thread. The queue, the
// goods table, the bill map and the platform user record are guarded by one lock, and no listener
// and no platform action is called while it is held.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "Core/AccountLogin.h"
#include "Core/GameEventProducer.h"
#include "Core/plat/IGamePlat.h"
#include "Core/plat/IPlat.h"
#include "Core/util/MyMutex.h"

// One queued result: the hall event id to raise, how its data reaches the listener, and the data
// (owned by the message; freed with destroy after the dispatch).
struct PlatMessageStruct {
    enum Kind { KIND_RECORD_NONE = -1, KIND_INT = 0, KIND_FLAG = 1, KIND_TEXT = 2, KIND_RECORD = 3 };
    int msgId = 0;
    int kind = KIND_RECORD_NONE;
    void* data = nullptr;
    void (*destroy)(void*) = nullptr;
};

class BaseGamePlat : public IGamePlat, public GameEventProducer, public IPlat {
public:
    BaseGamePlat();
    BaseGamePlat(const BaseGamePlat&) = delete;
    BaseGamePlat& operator=(const BaseGamePlat&) = delete;

    // IGamePlat
    void setGameVersion(int version) override { m_gameVersion = version; }
    void setMinSDKVersion(int version) override { m_minSdkVersion = version; }
    int getGameVersion() override { return m_gameVersion; }
    int getMinSDKVersion() override { return m_minSdkVersion; }
    void init(int gameId, const std::string& loginUrl) override;
    void setItemInfo(int id, const ItemInfo& item) override;
    void exchangeFare(const std::string& base, int, const std::string& type) override;
    void showNotice(const std::string& base, const std::string& type) override;
    void moreGame(const std::string& base, const std::string& type) override;
    void gameHelp(const std::string& base, int, const std::string& type) override;
    void activity(const std::string& base, int, const std::vector<int>& ids) override;
    void newExchangeFare(const std::string& base, const std::string& templ, const std::string& type) override;
    void onGamePlatUpdate() override;
    // The platform user record (for game type 1 first read from platform action 27; null when that
    // text does not parse). Engine thread; valid until the next log-in parse.
    PlatUserInfo* getPlatUserInfo() override;
    void activation(const std::string& base, const std::string& type) override;
    int getGameType() override;
    bool existMoreGame(std::string& url) override;
    void showWebView(const std::string& base, const std::string& templ, const std::string& rgb) override;
    void popWebView(bool show, const std::string& url, int x, int y, int width, int height) override;
    void dataReport(const std::string& url, const std::string& bills) override;
    void payByOrders(const std::string& orders) override;
    void reqUsableBills() override;
    std::map<int, int> getUsableBills() override;
    std::map<int, ItemInfo> getGoodsItems() override;
    std::string getExchangeFareUrl(const std::string& base, const std::string& type) override;
    std::string getNoticeUrl(const std::string& base, const std::string& type) override;
    std::string getMoreGameUrl(const std::string& base, const std::string& type) override;
    std::string getGameHelpUrl(const std::string& base, const std::string& type) override;
    std::string getActivityUrl(const std::string& base, const std::vector<int>& ids) override;
    std::string getActivationUrl(const std::string& base, const std::string& type) override;
    std::string getFullUrl(const std::string& base, const std::string& type, const std::string& templ,
                           const std::string& rgb) override;
    // A copy of the registered item; an unregistered id gives the default item (and registers nothing).
    ItemInfo getItemInfo(int id) override;

    virtual ~BaseGamePlat();

    // IPlat (any thread)
    void onLoginBack(int code, const std::string& text) override;
    void onPayBack(int code, const std::string& text) override;
    std::string onEventBack(int code, const std::string& text) override;
    void onVerifyBack(int code, const PlatUserInfo* info) override;

    // Any thread: appends one result to the queue.
    void pushMessage(const PlatMessageStruct& message);
    // Fills the platform user record from a log-in text; false (record unchanged) when it does not parse.
    bool parseLoginInfo(const std::string& text);
    void parsePlatData(const std::string& text);

    int getGameId() const { return m_gameId; }
    size_t pendingMessages() const;

protected:
    // Queues (id, text) with a copy of the text.
    void queueText(int id, const std::string& text);
    void queueInt(int id, int value);
    // Goods re-pricing from a code-money table.
    void applyCodeMoney(const std::string& text);
    // The signed and unsigned address builders' common values.
    int platUserId();
    int platKeyTime();

    AccountLogin* m_pAccount;     // owned (reference counted)
    PlatUserInfo m_platUser GUARDED_BY(m_queueLock);
    PlatUserInfo m_platUserView;  // engine thread: what getPlatUserInfo hands out
    int m_gameVersion = 0;
    int m_minSdkVersion = 0;
    int m_gameId = 0;
    std::map<int, ItemInfo> m_goods GUARDED_BY(m_queueLock);
    std::string m_signKey;  // SIGNKEY_PLAT; never logged
    std::map<int, int> m_bills GUARDED_BY(m_queueLock);
    std::deque<PlatMessageStruct> m_msgQueue GUARDED_BY(m_queueLock);
    MyMutex m_queueLock;
};
