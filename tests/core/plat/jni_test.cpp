// The Android platform object end to end: a Java VM in this process runs the platform SDK stand-in
// (com.tolmira.platform.TolmiraPlatformJNI); log-in, payments and actions make the round trip through
// the real JNI calls and native callbacks, and their results arrive as hall events on the engine
// thread, one a frame.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <jni.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/core/plat/PlatTestUtil.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/jni/Jni.h"
#include "engine/platform/FileUtils.h"
#include "Core/plat/GamePlatAndroid.h"
#include "tests/support/TestJavaVm.h"
#include "engine/platform/Settings.h"

// The native callbacks, exported by the platform object.
extern "C" {
// These names follow the JNI naming rule for the Java class, so a test can call the functions
// directly and dlsym can find the same symbols for registration.
JNIEXPORT void JNICALL Java_com_tolmira_platform_TolmiraPlatformJNI_onLoginBack(JNIEnv*, jclass, jint,
                                                                                jstring);
JNIEXPORT void JNICALL Java_com_tolmira_platform_TolmiraPlatformJNI_onPayBack(JNIEnv*, jclass, jint, jstring);
JNIEXPORT jstring JNICALL Java_com_tolmira_platform_TolmiraPlatformJNI_onEvent(JNIEnv*, jclass, jint,
                                                                               jstring);
}

#ifndef HALL_PLATFORM_JAR
#error "HALL_PLATFORM_JAR must name the platform SDK stand-in's jar"
#endif

namespace {

constexpr bool kVmUnsupported = hall_test::javaVmUnsupported();

// The values here are the ones the round-trip test expects back: the channel and network type from
// doAction, the log-in fields in the user record. Change both together.
constexpr const char* kProfile = R"(version=106052
channel=tolmira.test
imei=860000000000042
language=en
network=wifi
carrier=46001
netType=1
gameType=0
musicSwitch=0
login.result=success
login.userId=4242
login.accountName=Jni Player
login.key=feedfacecafebeef
login.time=1767600000
login.gender=F
login.icon=5
pay.result=success
callbackDelayMillis=5
)";

// The process id is in the name so that test processes running side by side do not overwrite each
// other's profile.
std::string profilePath() {
    return (std::filesystem::temp_directory_path() / ("hall-sdk-profile-" + std::to_string(::getpid())))
        .string();
}

// One VM per process, made on first use by the main thread, with the SDK's natives registered from
// the symbols this program exports under their standard JNI names.
JavaVM* startVm() {
    // The static initialiser runs once. A null from a failed step is kept too, so later tests fail
    // at once in SetUp and do not try to start a second VM.
    static JavaVM* vm = []() -> JavaVM* {
        {
            // The inner block closes the stream, which flushes the profile to disk before Java
            // reads it.
            std::ofstream out(profilePath());
            out << kProfile;
        }
        // -Xrs reduces the VM's own use of operating system signals, leaving signals such as
        // SIGINT and SIGTERM to the test process.
        JavaVM* created = hall_test::startJavaVm({std::string("-Djava.class.path=") + HALL_PLATFORM_JAR, "-Xrs"});
        JNIEnv* env = hall_test::javaEnv(created);
        if (!env) return nullptr;
        jclass cls = env->FindClass("com/tolmira/platform/TolmiraPlatformJNI");
        if (!cls) return nullptr;
        // The stand-in reads the profile now, so the file is removed at once: no test process
        // leaves one in the temporary folder.
        jmethodID load = env->GetStaticMethodID(cls, "loadProfile", "(Ljava/lang/String;)Z");
        // A failed method look-up gives a null path and so loaded stays false. The early return
        // waits until after the remove call, so the file goes away on that route as well.
        jstring path = load ? env->NewStringUTF(profilePath().c_str()) : nullptr;
        const bool loaded = path && env->CallStaticBooleanMethod(cls, load, path);
        if (path) env->DeleteLocalRef(path);
        std::filesystem::remove(profilePath());
        if (!loaded) return nullptr;
        JNINativeMethod natives[] = {
            {const_cast<char*>("onLoginBack"), const_cast<char*>("(ILjava/lang/String;)V"),
             dlsym(RTLD_DEFAULT, "Java_com_tolmira_platform_TolmiraPlatformJNI_onLoginBack")},
            {const_cast<char*>("onPayBack"), const_cast<char*>("(ILjava/lang/String;)V"),
             dlsym(RTLD_DEFAULT, "Java_com_tolmira_platform_TolmiraPlatformJNI_onPayBack")},
            {const_cast<char*>("onEvent"), const_cast<char*>("(ILjava/lang/String;)Ljava/lang/String;"),
             dlsym(RTLD_DEFAULT, "Java_com_tolmira_platform_TolmiraPlatformJNI_onEvent")},
        };
        // dlsym gives null when the program does not export a symbol. Checking here turns that
        // into a failed start-up, well before a callback would need the function.
        for (const JNINativeMethod& native : natives)
            if (!native.fnPtr) return nullptr;
        // The count must match the number of entries in natives.
        if (env->RegisterNatives(cls, natives, 3) != JNI_OK) return nullptr;
        env->DeleteLocalRef(cls);
        return created;
    }();
    return vm;
}

// Calls a static String/void method of the SDK stand-in.
std::string sdkText(const char* name) {
    // An unknown method gives an empty string, the same as an empty answer from Java, so callers
    // should look for text they expect to be present.
    engine::JniMethodInfo info;
    if (!engine::Jni::staticMethod(info, GamePlatAndroid::kJavaClass, name, "()Ljava/lang/String;"))
        return "";
    engine::JniLocal<jstring> result(
        info.env, static_cast<jstring>(info.env->CallStaticObjectMethod(info.classId, info.methodId)));
    return engine::Jni::toString(info.env, result.get());
}

void sdkSetProfile(const std::string& key, const std::string& value) {
    engine::JniMethodInfo info;
    if (!engine::Jni::staticMethod(info, GamePlatAndroid::kJavaClass, "setProfileValue",
                                   "(Ljava/lang/String;Ljava/lang/String;)V"))
        return;
    engine::JniLocal<jstring> k(info.env, engine::Jni::newString(info.env, key));
    engine::JniLocal<jstring> v(info.env, engine::Jni::newString(info.env, value));
    info.env->CallStaticVoidMethod(info.classId, info.methodId, k.get(), v.get());
}

void sdkSendEvent(int code, const std::string& text) {
    engine::JniMethodInfo info;
    if (!engine::Jni::staticMethod(info, GamePlatAndroid::kJavaClass, "sendEvent", "(ILjava/lang/String;)V"))
        return;
    engine::JniLocal<jstring> t(info.env, engine::Jni::newString(info.env, text));
    info.env->CallStaticVoidMethod(info.classId, info.methodId, static_cast<jint>(code), t.get());
}

// Notes the calling thread for each event before recording it, so onEngineThread and heard grow
// together and have one entry per event.
struct ThreadListener : platformtest::RecordingListener {
    void onGameEvent(int source, int id, void* data) override {
        onEngineThread.push_back(engine::isEngineThread());
        RecordingListener::onGameEvent(source, id, data);
    }
    std::vector<bool> onEngineThread;
};

class PlatformJniTest : public ::testing::Test {
protected:
    // The skip comes first so that no VM is started under ThreadSanitizer. The VM, engine thread
    // and resource root are all set before a test body creates its platform object.
    void SetUp() override {
        if (kVmUnsupported) GTEST_SKIP() << "a Java VM cannot run under ThreadSanitizer";
        JavaVM* vm = startVm();
        ASSERT_NE(vm, nullptr) << "the Java VM with the SDK stand-in did not start";
        engine::Jni::setVM(vm);
        engine::markEngineThread();
        // HALL_SOURCE_DIR overrides the source folder compiled into the test, so the binary can
        // also run against another checkout.
        const char* root = std::getenv("HALL_SOURCE_DIR");
        engine::FileUtils::instance().setResourceRoot(std::string(root ? root : HALL_TEST_SOURCE_DIR) +
                                                      "/resources");
        m_dir = std::filesystem::temp_directory_path() / ("hall-jni-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        engine::FileUtils::instance().setWritablePath(m_dir.string() + "/");
        engine::test::clearLog();
    }
    void TearDown() override {
        std::error_code ec;
        engine::Settings::instance().sync();  // no pending write lands in the folder once it is gone
        // The error_code form does not throw on a file system error, so a folder that cannot be
        // removed does not fail the test.
        std::filesystem::remove_all(m_dir, ec);
    }

    // Steps frames (one platform update each) until `count` events were heard; false on time-out.
    bool frames(GamePlatAndroid& plat, ThreadListener& listener, size_t count) {
        // One deadline of 20 seconds covers the whole call, however many events it waits for.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (listener.heard.size() < count) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            const size_t before = listener.heard.size();
            plat.onGamePlatUpdate();
            // Also false when a single update raised two or more events, which would break the
            // rule of one result a frame.
            if (listener.heard.size() > before + 1) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    std::filesystem::path m_dir;
};

// Nothing clears listener.heard in this test, so the counts given to frames() are running totals:
// 1 after the log-in, then 2, 3, 4 and 5, with the new event at index count - 1.
TEST_F(PlatformJniTest, LogInPaymentsAndActionsMakeTheRoundTrip) {
    GamePlatAndroid plat;
    ThreadListener listener;
    plat.addListener(&listener);
    plat.setGameVersion(106052);
    plat.setMinSDKVersion(108020);
    plat.init(106, "http://127.0.0.1/login");

    // Two actions answered by the SDK on the calling thread.
    EXPECT_EQ(plat.doAction(PLAT_ACTION_GET_CHANNEL, ""), "tolmira.test");
    EXPECT_EQ(plat.doAction(PLAT_ACTION_GET_NET_TYPE, ""), "1");
    EXPECT_EQ(plat.doAction(999, "unknown"), "");
    EXPECT_EQ(plat.getGameType(), 0);

    // Log-in: answered from an SDK thread, raised on the engine thread as 301.
    plat.login(false);
    ASSERT_TRUE(frames(plat, listener, 1));
    EXPECT_EQ(listener.heard[0].id, PLAT_EVT_VERIFIED);
    EXPECT_EQ(listener.heard[0].text,
              "4242|Jni Player|feedfacecafebeef|1767600000|F|5|tolmira.test|106052|new");
    EXPECT_FALSE(engine::test::logContains("feedfacecafebeef")) << "the log-in key never reaches the log";

    // A payment through "pay" and one through the dialog action, both 304.
    ItemInfo item;
    item.price = item.preprice = 6.0f;
    item.goodsname = "Bag of coins";
    item.coin = 60000;
    plat.setItemInfo(3, item);
    // buyItem takes the goods id first and then the count, while buyItemWithDlg and buyItemDirect
    // take the count first. Here (3, 2) reads back as "3|2", and (1, 3) below as "3|1".
    plat.buyItem(3, 2, 4242);
    ASSERT_TRUE(frames(plat, listener, 2));
    EXPECT_EQ(listener.heard[1].id, PLAT_EVT_PAY_OK);
    EXPECT_EQ(listener.heard[1].text, "3|2|Bag of coins|");
    // "pass-1" makes the round trip and returns as the last field of the result; the order from
    // buyItem carried no pass field, so its result ended in a bare bar.
    plat.buyItemWithDlg(1, 3, 4242, "note", "pass-1", true, false);
    ASSERT_TRUE(frames(plat, listener, 3));
    EXPECT_EQ(listener.heard[2].id, PLAT_EVT_PAY_OK);
    EXPECT_EQ(listener.heard[2].text, "3|1|Bag of coins|pass-1");

    // A cancelled payment is a failed one.
    sdkSetProfile("pay.result", "cancel");
    plat.buyItemDirect(1, 3, 4242, "", "");
    ASSERT_TRUE(frames(plat, listener, 4));
    EXPECT_EQ(listener.heard[3].id, PLAT_EVT_PAY_FAILED);
    EXPECT_EQ(listener.heard[3].text, "payment cancelled");
    sdkSetProfile("pay.result", "success");

    // A platform event from an SDK thread: the answer goes back to Java, the result comes one frame later.
    sdkSendEvent(1, "");
    sdkSendEvent(115, "from java");
    ASSERT_TRUE(frames(plat, listener, 5));
    EXPECT_EQ(listener.heard[4].id, PLAT_EVT_CODE_115);
    EXPECT_EQ(listener.heard[4].text, "from java");
    // Java logs the answer on its own thread, possibly after 115 was heard, so this polls up to
    // 2000 times with a pause of a millisecond. Running out of tries is caught by the "event 1
    // answered" check below.
    for (int i = 0; i < 2000 && sdkText("callLog").find("event 1 answered") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    for (bool engineThread : listener.onEngineThread) EXPECT_TRUE(engineThread);

    const std::string calls = sdkText("callLog");
    // A log entry is the action id, a space and the text sent; the space right before the line
    // feed shows that the text was empty.
    EXPECT_NE(calls.find("action 10 \n"), std::string::npos) << calls;
    EXPECT_NE(calls.find("login false"), std::string::npos) << calls;
    EXPECT_NE(calls.find("pay {\"coin\":60000,"), std::string::npos) << calls;
    EXPECT_NE(calls.find("\"goodsid\":3,"), std::string::npos) << "pay sends goodsid as a number";
    EXPECT_NE(calls.find("action 24 {"), std::string::npos) << calls;
    EXPECT_NE(calls.find("\"goodsid\":\"3\""), std::string::npos) << "the dialog order sends it as a text";
    EXPECT_NE(calls.find("event 1 answered 106052"), std::string::npos) << calls;

    plat.exitGame(false);
    plat.logout(true);
    // calls is a copy taken before exitGame and logout, so the log has to be fetched again.
    const std::string after = sdkText("callLog");
    EXPECT_NE(after.find("action 6 0"), std::string::npos);
    EXPECT_NE(after.find("logout true"), std::string::npos);
    // listener is declared after plat and is destroyed first, so it is taken off the list while it
    // still exists.
    plat.removeListener(&listener);
}

// Calls the exported functions directly as C functions, without a Java caller, which is why the
// class argument can be null here.
TEST_F(PlatformJniTest, CallbacksWithANullTextOrWithoutAPlatformForwardNothing) {
    JNIEnv* env = engine::Jni::env();
    ASSERT_NE(env, nullptr);
    GamePlatAndroid plat;
    Java_com_tolmira_platform_TolmiraPlatformJNI_onLoginBack(env, nullptr, 1, nullptr);
    Java_com_tolmira_platform_TolmiraPlatformJNI_onPayBack(env, nullptr, 1, nullptr);
    // With a text, even an empty one, event 1 answers the game version; a null text gives an empty
    // answer.
    jstring answer = Java_com_tolmira_platform_TolmiraPlatformJNI_onEvent(env, nullptr, 1, nullptr);
    EXPECT_EQ(engine::Jni::toString(env, answer), "");
    // No Java caller takes over the returned reference, so the test releases it itself.
    env->DeleteLocalRef(answer);
    EXPECT_EQ(plat.pendingMessages(), 0u);
    EXPECT_TRUE(engine::test::logContains("login back the jloginBack is null"));
    EXPECT_TRUE(engine::test::logContains("pay back the jloginBack is null"));

    jstring text = engine::Jni::newString(env, "x");
    // Takes the platform out of the global for one call, this time with a valid text, so the
    // missing platform is the one reason left to drop the message. It is put back before plat is
    // destroyed.
    IPlat* saved = g_pIPlat.exchange(nullptr);
    Java_com_tolmira_platform_TolmiraPlatformJNI_onPayBack(env, nullptr, 0, text);
    g_pIPlat.store(saved);
    EXPECT_TRUE(engine::test::logContains("g_pPlat is null"));
    EXPECT_EQ(plat.pendingMessages(), 0u);
}

}  // namespace
