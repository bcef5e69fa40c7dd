// The JNI utilities against a Java VM started in this process, with a small class built by the tests.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine/base/Log.h"
#include "engine/jni/Jni.h"
#include "tests/support/TestJavaVm.h"

#ifndef HALL_JNI_TEST_JAR
#error "HALL_JNI_TEST_JAR must name the test class jar"
#endif

namespace {

constexpr bool kVmUnsupported = hall_test::javaVmUnsupported();

// -Xrs keeps the VM from taking over signals such as SIGINT and SIGTERM from the test process;
// -Xcheck:jni makes it check the arguments and state of JNI calls, so misuse shows up here.
JavaVM* startVm() {
    return hall_test::startJavaVm({std::string("-Djava.class.path=") + HALL_JNI_TEST_JAR, "-Xrs", "-Xcheck:jni"});
}

class JniTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so no test of this
        // fixture touches a VM that was never started.
        if (kVmUnsupported) GTEST_SKIP() << "a Java VM cannot run under ThreadSanitizer";
        JavaVM* vm = startVm();
        ASSERT_NE(vm, nullptr) << "JNI_CreateJavaVM failed";
        EXPECT_EQ(engine::Jni::onLoad(vm), JNI_VERSION_1_4);
        engine::test::clearLog();
    }
};

TEST_F(JniTest, StaticMethodWithDottedClassNameReturnsAString) {
    engine::JniMethodInfo info;
    // JNI itself wants slashes in class names. The tests pass the mixed, the slashed and the fully
    // dotted form, and all three must find the same class.
    ASSERT_TRUE(engine::Jni::staticMethod(info, "hall.jnitest/Echo", "greet",
                                          "(Ljava/lang/String;)Ljava/lang/String;"));
    JNIEnv* env = info.env;
    const std::string who = "w\xC3\xB6rld \xF0\x9F\x83\x8F";  // "wörld" and a playing card outside the BMP
    engine::JniLocal<jstring> arg(env, engine::Jni::newString(env, who));
    engine::JniLocal<jstring> result(
        env, static_cast<jstring>(env->CallStaticObjectMethod(info.classId, info.methodId, arg.get())));
    EXPECT_EQ(engine::Jni::toString(env, result.get()), "hello " + who);

    // The card crossed as one character (a surrogate pair), not as two broken ones.
    engine::JniMethodInfo units;
    ASSERT_TRUE(engine::Jni::staticMethod(units, "hall/jnitest/Echo", "units", "(Ljava/lang/String;)I"));
    EXPECT_EQ(env->CallStaticIntMethod(units.classId, units.methodId, arg.get()), 8);

    engine::JniMethodInfo nothing;
    ASSERT_TRUE(engine::Jni::staticMethod(nothing, "hall.jnitest.Echo", "nothing", "()Ljava/lang/String;"));
    engine::JniLocal<jstring> none(
        env, static_cast<jstring>(env->CallStaticObjectMethod(nothing.classId, nothing.methodId)));
    // A Java null arrives as a null jstring, and toString must turn it into an empty text without
    // handing it to the VM.
    EXPECT_EQ(none.get(), nullptr);
    EXPECT_EQ(engine::Jni::toString(none.get()), "");
}

TEST_F(JniTest, FailedLookUpsClearTheExceptionAndReportFalse) {
    struct Case {
        const char* cls;
        const char* name;
        const char* signature;
    };
    const Case cases[] = {
        {"hall.jnitest/Missing", "greet", "(Ljava/lang/String;)Ljava/lang/String;"},
        {"hall.jnitest/Echo", "absent", "()V"},
        {"hall.jnitest/Echo", "greet", "(I)V"},  // right name, wrong signature
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + c.name + " " + c.signature);
        engine::JniMethodInfo info;
        EXPECT_FALSE(engine::Jni::staticMethod(info, c.cls, c.name, c.signature));
        EXPECT_EQ(info.methodId, nullptr);
        JNIEnv* env = engine::Jni::env();
        ASSERT_NE(env, nullptr);
        // A failed JNI look-up leaves a Java exception pending, and most JNI calls are not allowed
        // until it is cleared. The look-up has to clear it itself, since its caller sees only
        // false.
        EXPECT_FALSE(env->ExceptionCheck());
    }
    // A Java method that throws leaves the exception for the caller, who clears it.
    engine::JniMethodInfo fail;
    ASSERT_TRUE(engine::Jni::staticMethod(fail, "hall.jnitest.Echo", "fail", "()Ljava/lang/String;"));
    fail.env->CallStaticObjectMethod(fail.classId, fail.methodId);
    EXPECT_TRUE(engine::Jni::clearException(fail.env));
    EXPECT_FALSE(fail.env->ExceptionCheck());
}

TEST_F(JniTest, NativeThreadIsAttachedOnUseAndDetachedWhenItEnds) {
    jlong id = 0;
    std::string greeting;
    // A JNIEnv belongs to one thread, so the worker must get its own through the look-up and
    // cannot borrow the main thread's. It only stores results; on a failed look-up it returns
    // early, and id stays 0 or greeting stays empty for the checks after the join.
    std::thread worker([&] {
        engine::JniMethodInfo info;
        if (!engine::Jni::staticMethod(info, "hall.jnitest.Echo", "currentThreadId", "()J")) return;
        id = info.env->CallStaticLongMethod(info.classId, info.methodId);
        engine::JniMethodInfo greet;
        if (!engine::Jni::staticMethod(greet, "hall.jnitest.Echo", "greet",
                                       "(Ljava/lang/String;)Ljava/lang/String;"))
            return;
        engine::JniLocal<jstring> arg(greet.env, engine::Jni::newString("worker"));
        engine::JniLocal<jstring> out(greet.env, static_cast<jstring>(greet.env->CallStaticObjectMethod(
                                                     greet.classId, greet.methodId, arg.get())));
        greeting = engine::Jni::toString(out.get());
    });
    worker.join();
    EXPECT_EQ(greeting, "hello worker");
    ASSERT_NE(id, 0);

    engine::JniMethodInfo alive;
    ASSERT_TRUE(engine::Jni::staticMethod(alive, "hall.jnitest.Echo", "threadAlive", "(J)Z"));
    // join() returns only once the thread has ended, its thread-local destructors included. A
    // thread that ended without detaching would still be listed as alive by the VM.
    EXPECT_FALSE(alive.env->CallStaticBooleanMethod(alive.classId, alive.methodId, id));
}

// Pure text conversion that needs no VM, so it is outside the JniTest fixture and also runs where
// that one is skipped.
TEST(JniText, MalformedUtf8BecomesReplacementCharacters) {
    struct Case {
        std::string in;
        std::u16string out;
    };
    // Each malformed sequence gives one U+FFFD, not one per byte: the three bytes ED A0 80 become
    // a single character. The "b" after \xFF is a separate literal because a hex escape would
    // otherwise take it in as another digit.
    const Case cases[] = {
        {"abc", u"abc"},
        {"\xC3\xA9", u"\u00E9"},
        {"\xF0\x9F\x83\x8F", u"\U0001F0CF"},
        {"a\xFF"
         "b",
         u"a\uFFFD"
         "b"},
        {"\xE2\x82", u"\uFFFD"},      // cut short
        {"\xC0\xAF", u"\uFFFD"},      // over-long form of "/"
        {"\xED\xA0\x80", u"\uFFFD"},  // an encoded surrogate
    };
    for (const Case& c : cases) EXPECT_EQ(engine::Jni::utf8ToUtf16(c.in), c.out);
    // The way back follows the same rule: a high surrogate without its partner becomes U+FFFD (EF
    // BF BD), while the complete pair D83C DCCF joins into the card's four bytes.
    EXPECT_EQ(engine::Jni::utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
    EXPECT_EQ(engine::Jni::utf16ToUtf8(u"\U0001F0CF"), "\xF0\x9F\x83\x8F");
}

}  // namespace
