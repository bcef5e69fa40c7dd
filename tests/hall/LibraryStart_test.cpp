// The built library as the host uses it: a Java VM in this process loads libgamecore.so through
// System.load (which runs JNI_OnLoad), and the renderer natives start the application and step frames
// until the start scene is shown. This program links none of the system: what it observes it reads
// from the loaded library itself.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdarg>
#include <cstdlib>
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

bool callStatic(JNIEnv* env, const char* cls, const char* name, const char* sig, ...) {
    jclass c = env->FindClass(cls);
    if (!c) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        return false;
    }
    jmethodID m = env->GetStaticMethodID(c, name, sig);
    if (!m) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        return false;
    }
    va_list args;
    va_start(args, sig);
    env->CallStaticVoidMethodV(c, m, args);
    va_end(args);
    env->DeleteLocalRef(c);
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        return false;
    }
    return true;
}

// A function of the loaded library, by its symbol.
template <class Fn>
Fn librarySymbol(const char* symbol) {
    void* handle = dlopen(HALL_GAMECORE_SO, RTLD_NOW | RTLD_NOLOAD);
    if (!handle) return nullptr;
    Fn fn = reinterpret_cast<Fn>(dlsym(handle, symbol));
    dlclose(handle);
    return fn;
}

bool logHas(const std::string& text) {
    // engine::test::logLines() of the library.
    auto lines = librarySymbol<std::vector<std::string> (*)()>("_ZN6engine4test8logLinesB5cxx11Ev");
    if (!lines) return false;
    for (const std::string& line : lines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

TEST(LibraryStartTest, LoadsInAVmAndStartsThroughTheRendererToTheStartScene) {
    if (kVmUnsupported) GTEST_SKIP() << "a Java VM cannot run under ThreadSanitizer";
    // The library's file utility reads these when it is first used.
    setenv("HALL_RESOURCE_ROOT", HALL_RESOURCES, 1);
    setenv("HALL_WRITABLE_PATH", HALL_WRITABLE, 1);
    JNIEnv* env = startVm();
    ASSERT_NE(env, nullptr) << "the Java VM did not start";

    jstring path = env->NewStringUTF(HALL_GAMECORE_SO);
    ASSERT_TRUE(callStatic(env, "hall/halltest/LibraryLoader", "load", "(Ljava/lang/String;)V", path));
    env->DeleteLocalRef(path);

    // JNI_OnLoad handed the VM to the engine.
    auto storedVm = librarySymbol<JavaVM* (*)()>("_ZN6engine3Jni2vmEv");
    ASSERT_NE(storedVm, nullptr);
    JavaVM* vm = nullptr;
    ASSERT_EQ(env->GetJavaVM(&vm), JNI_OK);
    EXPECT_EQ(storedVm(), vm);

    ASSERT_TRUE(callStatic(env, "com/tolmira/engine/EngineRenderer", "nativeInit", "(II)V", 960, 576));
    for (int frame = 0; frame < 30; ++frame)
        ASSERT_TRUE(callStatic(env, "com/tolmira/engine/EngineRenderer", "nativeRender", "(F)V", 1.0 / 60));
    EXPECT_TRUE(logHas("changeScene enter layerid:0"));
    EXPECT_TRUE(logHas("getScene enter layer:0"));
    EXPECT_TRUE(logHas("strVersion = "));  // the start scene entered

    // A second surface changes nothing: no second launch.
    ASSERT_TRUE(callStatic(env, "com/tolmira/engine/EngineRenderer", "nativeInit", "(II)V", 1280, 720));
    EXPECT_TRUE(callStatic(env, "com/tolmira/engine/EngineRenderer", "nativeOnPause", "()V"));
    EXPECT_TRUE(callStatic(env, "com/tolmira/engine/EngineRenderer", "nativeOnResume", "()V"));
    EXPECT_FALSE(logHas("a second application"));
}

}  // namespace
