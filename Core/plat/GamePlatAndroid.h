// GamePlatAndroid: the platform object of the Android build.
//
// Log-in, log-out, payment and the numbered platform actions call static methods of the host's Java
// class "com.tolmira.platform/TolmiraPlatformJNI" through the engine's JNI utility (which attaches
// the calling thread when needed); the Java side answers through the native callbacks
// Java_com_tolmira_platform_TolmiraPlatformJNI_onLoginBack, _onPayBack and _onEvent, which forward to
// the object behind g_pIPlat (BaseGamePlat queues the results for the engine thread).
// Purchase orders are compact JSON built from the registered goods item (an unregistered id sends the
// default item's values). When a Java method cannot be found the call does nothing and doAction
// returns the empty text. One instance, created at start-up; engine thread.
#pragma once

#include <string>

#include "Core/plat/BaseGamePlat.h"

class GamePlatAndroid : public BaseGamePlat {
public:
    static constexpr const char* kJavaClass = "com.tolmira.platform/TolmiraPlatformJNI";

    GamePlatAndroid() = default;

    void login(bool flag) override;
    void logout(bool flag) override;
    void diplayTips(const std::string&) override {}
    void exitGame(bool flag) override;
    void buyItem(int goodsId, int count, int userId) override;
    std::string doAction(platActionID id, const std::string& text) override;
    void buyItemWithDlg(int count, int goodsId, int userId, const std::string& note,
                        const std::string& passfield, bool needprotect, bool personalized) override;
    void buyItemDirect(int count, int goodsId, int userId, const std::string& note,
                       const std::string& passfield) override;

    // The purchase orders (compact JSON with a trailing line feed), as the three purchase operations send
    // them.
    std::string orderWithDlg(int count, int goodsId, int userId, const std::string& note,
                             const std::string& passfield, bool needprotect, bool personalized);
    std::string orderDirect(int count, int goodsId, int userId, const std::string& note,
                            const std::string& passfield);
    std::string orderForPay(int goodsId, int count, int userId);

private:
    void callFlag(const char* method, bool flag);
};
