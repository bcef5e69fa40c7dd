// The platform interface that the screens and the hall state use: account log-in, payment, the
// numbered platform actions of the host's Java SDK, and the platform's web pages.
//
// Every operation has a default (nothing, 0, false, the empty text or the first argument) except the
// five pure ones. The one implementation is GamePlatAndroid over BaseGamePlat; screens fetch it with
// Lobby::getGamePlat. Engine thread. Never deleted through this interface.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Core/plat/PlatRecords.h"

// The numbered platform actions: each sends a text to the host and gets a text back.
typedef int platActionID;
enum {
    PLAT_ACTION_OPEN_WEB = 2,
    PLAT_ACTION_VIBRATE = 3,
    PLAT_ACTION_SHOW_TIPS = 4,
    PLAT_ACTION_EXIT_GAME = 6,
    PLAT_ACTION_GET_VERSION = 9,
    PLAT_ACTION_GET_IMEI = 10,
    PLAT_ACTION_GET_CHANNEL = 11,
    PLAT_ACTION_MORE_GAMES = 12,
    PLAT_ACTION_UPDATE_URL = 14,
    PLAT_ACTION_GET_MUSIC_SWITCH = 18,
    PLAT_ACTION_MOBILE_INFO_1 = 20,
    PLAT_ACTION_MOBILE_INFO_2 = 100,
    PLAT_ACTION_MOBILE_INFO_3 = 21,
    PLAT_ACTION_GET_NET_TYPE = 22,
    PLAT_ACTION_BUY_WITH_DLG = 24,
    PLAT_ACTION_GET_GAME_TYPE = 25,
    PLAT_ACTION_GET_SEARCH_PATH = 26,
    PLAT_ACTION_GET_LOGIN_INFO = 27,
    PLAT_ACTION_QUERY_MORE_GAME = 28,
    PLAT_ACTION_SHOW_WEB_VIEW = 29,
    PLAT_ACTION_POP_WEB_VIEW = 34,
    PLAT_ACTION_BUY_DIRECT = 35,
    PLAT_ACTION_GET_LANGUAGE = 36,
    PLAT_ACTION_GET_NETWORK = 37,
    PLAT_ACTION_GET_CARRIER = 38,
    PLAT_ACTION_GET_GAME_VERSION = 40,
    PLAT_ACTION_DATA_REPORT = 41,
    PLAT_ACTION_PAY_ORDERS = 42,
    PLAT_ACTION_USABLE_BILLS = 43,
    PLAT_ACTION_HD_ENTER = 116,
    PLAT_ACTION_HD_EXIT = 117,
};

// A goods item registered for payment.
struct ItemInfo {
    int id = -1;
    float registeredPrice = -1.0f;  // the preprice at registration; never changed afterwards
    float price = -1.0f;
    float preprice = -1.0f;
    std::string goodsname;
    std::string goodsdesc;
    std::string goodsfile;
    int coin = -1;
    int goodtype = -1;
    int flag = -1;
};

class IGamePlat {
public:
    virtual void setGameVersion(int) {}
    virtual void setMinSDKVersion(int) {}
    virtual int getGameVersion() { return 0; }
    virtual int getMinSDKVersion() { return 0; }
    virtual void login(bool) {}
    virtual void init(int, const std::string&) {}
    virtual void logout(bool) {}
    virtual void diplayTips(const std::string&) {}
    virtual void exitGame(bool) {}
    virtual void setItemInfo(int, const ItemInfo&) {}
    virtual void buyItem(int, int, int) {}
    virtual void bindAccount() {}
    virtual void update(const std::string&, int) {}
    virtual std::string doAction(platActionID, const std::string&) { return std::string(); }
    virtual void exchangeFare(const std::string&, int, const std::string&) {}
    virtual void showNotice(const std::string&, const std::string&) {}
    virtual void moreGame(const std::string&, const std::string&) {}
    virtual void gameHelp(const std::string&, int, const std::string&) {}
    virtual void activity(const std::string&, int, const std::vector<int>&) {}
    virtual void newExchangeFare(const std::string&, const std::string&, const std::string&) {}
    virtual void onGamePlatUpdate() {}
    virtual PlatUserInfo* getPlatUserInfo() { return nullptr; }
    // count, goodsId, userId, note, passfield, needprotect, personalized
    virtual void buyItemWithDlg(int, int, int, const std::string&, const std::string&, bool, bool) {}
    // count, goodsId, userId, note, passfield
    virtual void buyItemDirect(int, int, int, const std::string&, const std::string&) {}
    virtual void activation(const std::string&, const std::string&) {}
    virtual int getGameType() { return 0; }
    virtual bool existMoreGame(std::string&) { return false; }
    virtual void showWebView(const std::string&, const std::string&, const std::string&) {}
    virtual void popWebView(bool, const std::string&, int, int, int, int) {}

    virtual void dataReport(const std::string& url, const std::string& bills) = 0;
    virtual void payByOrders(const std::string& orders) = 0;
    virtual void reqUsableBills() = 0;
    virtual std::map<int, int> getUsableBills() = 0;
    virtual std::map<int, ItemInfo> getGoodsItems() = 0;

    virtual std::string getExchangeFareUrl(const std::string& base, const std::string&) { return base; }
    virtual std::string getNoticeUrl(const std::string& base, const std::string&) { return base; }
    virtual std::string getMoreGameUrl(const std::string& base, const std::string&) { return base; }
    virtual std::string getGameHelpUrl(const std::string& base, const std::string&) { return base; }
    virtual std::string getActivityUrl(const std::string& base, const std::vector<int>&) { return base; }
    virtual std::string getActivationUrl(const std::string& base, const std::string&) { return base; }
    virtual std::string getFullUrl(const std::string& base, const std::string&, const std::string&,
                                   const std::string&) {
        return base;
    }
    virtual ItemInfo getItemInfo(int) { return ItemInfo(); }

protected:
    ~IGamePlat() = default;
};
