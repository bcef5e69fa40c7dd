// The built libgamecore.so as an application uses it: a Java VM in this process loads it through
// System.load (which runs JNI_OnLoad), and the renderer's public natives route its log to a file of
// the writable folder, start the application, step frames until the start scene is shown and take
// the input. This program links none of the system, and the library exports nothing but its JNI
// entry points: what the test observes it reads from the log file, as an application would.
#include <gtest/gtest.h>
#include <jni.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/TestJavaVm.h"

#ifndef HALL_GAMECORE_SO
#error "HALL_GAMECORE_SO must name the built libgamecore.so"
#endif

namespace {

constexpr bool kVmUnsupported = hall_test::javaVmUnsupported();

JNIEnv* startVm() {
    static JNIEnv* env = hall_test::javaEnv(hall_test::startJavaVm(
        {std::string("-Djava.class.path=") + HALL_CLASS_PATH,
         std::string("-Dtolmira.profile=") + HALL_PLATFORM_PROFILE, "-Xrs"}));
    return env;
}

constexpr const char* kRenderer = "com/tolmira/engine/EngineRenderer";
constexpr const char* kLogFile = "library_test.log";

jmethodID staticMethod(JNIEnv* env, jclass* cls, const char* className, const char* name, const char* sig) {
    *cls = env->FindClass(className);
    jmethodID m = *cls ? env->GetStaticMethodID(*cls, name, sig) : nullptr;
    if (!m) {
        env->ExceptionDescribe();
        env->ExceptionClear();
    }
    return m;
}

bool noException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return true;
    env->ExceptionDescribe();
    env->ExceptionClear();
    return false;
}

// Calls a static void method; false when it is missing or threw.
template <class... Args>
bool callVoid(JNIEnv* env, const char* className, const char* name, const char* sig, Args... args) {
    jclass c = nullptr;
    jmethodID m = staticMethod(env, &c, className, name, sig);
    if (!m) return false;
    env->CallStaticVoidMethod(c, m, args...);
    env->DeleteLocalRef(c);
    return noException(env);
}

// Calls a renderer native returning a boolean; its value (false when missing or it threw).
template <class... Args>
bool callBoolean(JNIEnv* env, const char* name, const char* sig, Args... args) {
    jclass c = nullptr;
    jmethodID m = staticMethod(env, &c, kRenderer, name, sig);
    if (!m) return false;
    jboolean result = env->CallStaticBooleanMethod(c, m, args...);
    env->DeleteLocalRef(c);
    return noException(env) && result == JNI_TRUE;
}

// nativeInit: the library's answer ("" started), or "(no answer)" when the call failed.
std::string init(JNIEnv* env, int width, int height) {
    jclass c = nullptr;
    jmethodID m = staticMethod(env, &c, kRenderer, "nativeInit", "(II)Ljava/lang/String;");
    if (!m) return "(no answer)";
    auto text = static_cast<jstring>(env->CallStaticObjectMethod(c, m, width, height));
    env->DeleteLocalRef(c);
    if (!noException(env) || !text) return "(no answer)";
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string answer = chars ? chars : "(no answer)";
    if (chars) env->ReleaseStringUTFChars(text, chars);
    env->DeleteLocalRef(text);
    return answer;
}

std::string logFile() {
    std::ifstream in(std::string(HALL_WRITABLE) + "/" + kLogFile);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool logHas(const std::string& text) { return logFile().find(text) != std::string::npos; }

TEST(LibraryStartTest, LoadsInAVmAndStartsThroughTheRendererToTheStartScene) {
    if (kVmUnsupported) GTEST_SKIP() << "a Java VM cannot run under ThreadSanitizer";
    // The library's file utility reads these when it is first used; the writable folder must exist.
    setenv("HALL_RESOURCE_ROOT", HALL_RESOURCES, 1);
    setenv("HALL_WRITABLE_PATH", HALL_WRITABLE, 1);
    mkdir(HALL_WRITABLE, 0755);
    std::remove((std::string(HALL_WRITABLE) + "/" + kLogFile).c_str());
    JNIEnv* env = startVm();
    ASSERT_NE(env, nullptr) << "the Java VM did not start";

    jstring path = env->NewStringUTF(HALL_GAMECORE_SO);
    ASSERT_TRUE(callVoid(env, "hall/halltest/LibraryLoader", "load", "(Ljava/lang/String;)V", path));
    env->DeleteLocalRef(path);

    // The log goes to a plain file name of the writable folder, nowhere else.
    jstring outside = env->NewStringUTF("../outside.log");
    EXPECT_FALSE(callBoolean(env, "nativeLogToFile", "(Ljava/lang/String;)Z", outside));
    env->DeleteLocalRef(outside);
    jstring name = env->NewStringUTF(kLogFile);
    ASSERT_TRUE(callBoolean(env, "nativeLogToFile", "(Ljava/lang/String;)Z", name));
    env->DeleteLocalRef(name);

    EXPECT_EQ(init(env, 960, 576), "");
    for (int frame = 0; frame < 30; ++frame)
        ASSERT_TRUE(callVoid(env, kRenderer, "nativeRender", "(F)V", 1.0 / 60));
    EXPECT_TRUE(logHas("changeScene enter layerid:0"));
    EXPECT_TRUE(logHas("getScene enter layer:0"));
    EXPECT_TRUE(logHas("strVersion = "));  // the start scene entered
    // JNI_OnLoad handed the VM to the engine: the platform object reached the SDK class through it.
    EXPECT_TRUE(logHas("do action actionid:"));
    EXPECT_FALSE(logHas("jni: no Java VM"));

    // The input natives: the back key reaches the scene; entered text with no field being edited
    // is refused and said.
    EXPECT_TRUE(callBoolean(env, "nativeBack", "()Z"));
    jstring text = env->NewStringUTF("hello");
    EXPECT_FALSE(callBoolean(env, "nativeTextEntered", "(Ljava/lang/String;)Z", text));
    env->DeleteLocalRef(text);
    EXPECT_TRUE(logHas("text entered while no text input is being edited"));
    // A touch outside the view's receivers is dispatched or not, but an unknown phase is refused.
    EXPECT_FALSE(callBoolean(env, "nativeTouch", "(IIFF)Z", 9, 1, 10.0f, 10.0f));
    EXPECT_TRUE(logHas("renderer: unknown touch phase 9"));

    // A second surface changes nothing: no second launch.
    EXPECT_EQ(init(env, 1280, 720), "");
    EXPECT_TRUE(callVoid(env, kRenderer, "nativeOnPause", "()V"));
    EXPECT_TRUE(callVoid(env, kRenderer, "nativeOnResume", "()V"));
    EXPECT_FALSE(logHas("a second application"));
}

}  // namespace
