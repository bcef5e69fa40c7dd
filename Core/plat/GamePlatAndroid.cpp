/*
 * Turns log-in, log-out, exit and purchase requests into static calls on the host's Java class,
 * and carries Java's answers back to the platform object. Going out, exitGame, buyItemWithDlg and
 * buyItemDirect pass through doAction, while login, logout and buyItem reach Java methods of their
 * own. A purchase first builds its JSON order from the goods item and then sends it. Coming back,
 * the three native callbacks share takeCallback, which copies the Java text and loads g_pIPlat
 * before anything is forwarded.
 */
#include "Core/plat/GamePlatAndroid.h"

#include <jni.h>

#include "engine/base/Log.h"
#include "engine/jni/Jni.h"
#include "Core/util/JsonUtil.h"

namespace {

// The members every purchase order takes from the goods item.
Json::Value itemOrder(const ItemInfo& item, int count) {
    // An id without a registered item still yields an order: for count 3 it holds goodscount 3, -1
    // for price, preprice, coin, goodtype and flag, and empty name, description and file.
    Json::Value order(Json::objectValue);
    order["goodscount"] = count;
    order["goodsname"] = item.goodsname;
    order["price"] = static_cast<double>(item.price);
    order["preprice"] = static_cast<double>(item.preprice);
    order["goodsdesc"] = item.goodsdesc;
    order["goodsfile"] = item.goodsfile;
    order["coin"] = item.coin;
    order["goodtype"] = item.goodtype;
    order["flag"] = item.flag;
    return order;
}

}  // namespace

// Runs a static Java method that takes one boolean and returns nothing; login and logout differ
// only in the method name they pass.
void GamePlatAndroid::callFlag(const char* method, bool flag) {
    engine::JniMethodInfo info;
    if (!engine::Jni::staticMethod(info, kJavaClass, method, "(Z)V")) return;
    // The call is variadic, so C++ does not convert arguments to the signature's types; the cast
    // has to match the Z in "(Z)V".
    info.env->CallStaticVoidMethod(info.classId, info.methodId, static_cast<jboolean>(flag));
    // A Java exception left pending would make most later JNI calls on this thread invalid.
    engine::Jni::clearException(info.env);
}

void GamePlatAndroid::login(bool flag) {
    engine::log("onPlatLogout");
    callFlag("login", flag);
}

void GamePlatAndroid::logout(bool flag) {
    engine::log("onPlatLogout");
    callFlag("logout", flag);
}

// Travels as a numbered action with the flag as text, "1" or "0", and drops the reply.
void GamePlatAndroid::exitGame(bool flag) {
    doAction(PLAT_ACTION_EXIT_GAME, flag ? "1" : "0");
}

// Blocks until the Java method returns. A thrown exception also gives the empty text, so a caller
// cannot tell it from a missing method or an empty reply.
std::string GamePlatAndroid::doAction(platActionID id, const std::string& text) {
    engine::log("do action actionid:%d", id);
    engine::JniMethodInfo info;
    if (!engine::Jni::staticMethod(info, kJavaClass, "action", "(ILjava/lang/String;)Ljava/lang/String;"))
        return std::string();
    JNIEnv* env = info.env;
    engine::JniLocal<jstring> arg(env, engine::Jni::newString(env, text));
    engine::JniLocal<jstring> result(
        env, static_cast<jstring>(
                 env->CallStaticObjectMethod(info.classId, info.methodId, static_cast<jint>(id), arg.get())));
    // Must come before the result is read: after a throw the returned reference is meaningless.
    if (engine::Jni::clearException(env)) return std::string();
    return engine::Jni::toString(env, result.get());
}

// Here goodsid is written as text, so id 7 becomes "7"; orderForPay writes the number 7 instead.
// The Java side sees that difference, so keep each form.
std::string GamePlatAndroid::orderWithDlg(int count, int goodsId, int userId, const std::string& note,
                                          const std::string& passfield, bool needprotect, bool personalized) {
    Json::Value order = itemOrder(getItemInfo(goodsId), count);
    order["goodsid"] = std::to_string(goodsId);
    order["userid"] = userId;
    order["note"] = note;
    order["passfield"] = passfield;
    order["needprotect"] = needprotect;
    order["personalized"] = personalized;
    return jsonutil::compactJson(order);
}

// Same members as orderWithDlg, minus needprotect and personalized.
std::string GamePlatAndroid::orderDirect(int count, int goodsId, int userId, const std::string& note,
                                         const std::string& passfield) {
    Json::Value order = itemOrder(getItemInfo(goodsId), count);
    order["goodsid"] = std::to_string(goodsId);
    order["userid"] = userId;
    order["note"] = note;
    order["passfield"] = passfield;
    return jsonutil::compactJson(order);
}

// Adds the game id, which the other two orders lack, and sends an empty note.
std::string GamePlatAndroid::orderForPay(int goodsId, int count, int userId) {
    Json::Value order = itemOrder(getItemInfo(goodsId), count);
    order["goodsid"] = goodsId;
    order["gameid"] = m_gameId;
    order["userid"] = userId;
    order["note"] = "";
    return jsonutil::compactJson(order);
}

void GamePlatAndroid::buyItemWithDlg(int count, int goodsId, int userId, const std::string& note,
                                     const std::string& passfield, bool needprotect, bool personalized) {
    const std::string order =
        orderWithDlg(count, goodsId, userId, note, passfield, needprotect, personalized);
    engine::log("buy item with dlg:%s", order.c_str());
    doAction(PLAT_ACTION_BUY_WITH_DLG, order);
}

void GamePlatAndroid::buyItemDirect(int count, int goodsId, int userId, const std::string& note,
                                    const std::string& passfield) {
    const std::string order = orderDirect(count, goodsId, userId, note, passfield);
    engine::log("buy item with dlg:%s", order.c_str());
    doAction(PLAT_ACTION_BUY_DIRECT, order);
}

// Takes goodsId before count, the reverse of the other two purchase methods; all are plain ints,
// so swapped arguments compile silently.
void GamePlatAndroid::buyItem(int goodsId, int count, int userId) {
    engine::log("%s enter", "buyItem");
    engine::log("itemID:%d, count:%d, userid:%d", goodsId, count, userId);
    // This copy serves the log line only; orderForPay looks the item up again.
    const ItemInfo item = getItemInfo(goodsId);
    engine::log("itemid:%d, count:%d, itemname:%s, pricce:%0.2f, gameid:%d, userid:%d", goodsId, count,
                item.goodsname.c_str(), static_cast<double>(item.price), m_gameId, userId);
    const std::string order = orderForPay(goodsId, count, userId);
    engine::JniMethodInfo info;
    if (!engine::Jni::staticMethod(info, kJavaClass, "pay", "(Ljava/lang/String;)V")) return;
    engine::JniLocal<jstring> arg(info.env, engine::Jni::newString(info.env, order));
    info.env->CallStaticVoidMethod(info.classId, info.methodId, arg.get());
    engine::Jni::clearException(info.env);
}

// ---- native callbacks of com.tolmira.platform.TolmiraPlatformJNI (any Java thread)

namespace {

// Takes a callback's text out of Java (releasing its reference) and finds the platform object that
// hears it; false, with the given log line, when Java passed null or no platform object is there.
bool takeCallback(JNIEnv* env, jstring text, const char* nullTextLine, std::string* native, IPlat** plat) {
    // Tested first, so on this path the outputs stay untouched and there is no reference to
    // release.
    if (!text) {
        engine::log("%s", nullTextLine);
        return false;
    }
    *native = engine::Jni::toString(env, text);
    // The text is already copied into native, so the Java reference can go before the platform
    // object is looked up.
    env->DeleteLocalRef(text);
    *plat = g_pIPlat.load();
    return *plat != nullptr;
}

}  // namespace

extern "C" {

// The JVM finds this function by its exported name, built from the Java package, class and method,
// so renaming any of them breaks the link.
JNIEXPORT void JNICALL Java_com_tolmira_platform_TolmiraPlatformJNI_onLoginBack(JNIEnv* env, jclass,
                                                                                jint code, jstring text) {
    engine::log("on login back enter");
    std::string native;
    IPlat* plat = nullptr;
    if (!takeCallback(env, text, "login back the jloginBack is null", &native, &plat)) {
        // By now the reference behind text is released; the pointer is only compared with null, to
        // tell a missing platform object from a null text.
        if (text) engine::log("g_pPlat is null");
        return;
    }
    plat->onLoginBack(code, native);
}

JNIEXPORT void JNICALL Java_com_tolmira_platform_TolmiraPlatformJNI_onPayBack(JNIEnv* env, jclass, jint code,
                                                                              jstring text) {
    engine::log("JNI onpayBack");
    std::string native;
    IPlat* plat = nullptr;
    if (!takeCallback(env, text, "pay back the jloginBack is null", &native, &plat)) {
        if (text) engine::log("g_pPlat is null");
        return;
    }
    plat->onPayBack(code, native);
}

// Unlike the other two callbacks this one owes Java a reply, so both failure cases return an empty
// Java string.
JNIEXPORT jstring JNICALL Java_com_tolmira_platform_TolmiraPlatformJNI_onEvent(JNIEnv* env, jclass, jint code,
                                                                               jstring text) {
    std::string native;
    IPlat* plat = nullptr;
    if (!takeCallback(env, text, "login back the jloginBack is null", &native, &plat))
        return engine::Jni::newString(env, "");
    // onEventBack runs to its end on the calling Java thread, since its text is the return value.
    return engine::Jni::newString(env, plat->onEventBack(code, native));
}

}  // extern "C"
