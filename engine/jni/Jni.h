// JNI utilities: the process's Java VM, the JNI environment of the calling thread, static-method
// look-up and string conversion.
//
// setVM is called once from JNI_OnLoad (through onLoad) (or by a test that starts its own VM). env() returns
// the calling thread's environment, attaching a native thread to the VM on first use; a thread attached here
// is detached when it ends. Class names may use dots or slashes
// ("com.tolmira.platform/TolmiraPlatformJNI"). A failed look-up logs, clears the pending Java
// exception and returns false; the caller then does nothing. Strings cross as standard UTF-8 on the
// native side (converted through UTF-16, so characters outside the BMP and malformed input are
// safe); a null jstring is "". Any thread.
#pragma once

#include <jni.h>

#include <string>

namespace engine {

// A static method found by Jni::staticMethod. It owns the local reference to the class and deletes
// it when destroyed, so use it on the thread that looked it up.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classId = nullptr;
    jmethodID methodId = nullptr;

    JniMethodInfo() = default;
    JniMethodInfo(const JniMethodInfo&) = delete;
    JniMethodInfo& operator=(const JniMethodInfo&) = delete;
    ~JniMethodInfo() { reset(); }
    void reset();
};

class Jni {
public:
    // What the library's JNI_OnLoad returns: stores the VM and answers JNI 1.4.
    static jint onLoad(JavaVM* vm);
    static void setVM(JavaVM* vm);
    // Exported from the shared library too: the library's own tests read the stored VM through it.
    __attribute__((visibility("default"))) static JavaVM* vm();

    // The calling thread's environment, or null when there is no VM or attaching fails (logged).
    static JNIEnv* env();

    static bool staticMethod(JniMethodInfo& info, const char* className, const char* name,
                             const char* signature);

    // Clears and logs a pending Java exception; returns true when there was one.
    static bool clearException(JNIEnv* env);

    // The text of a Java string; "" for null or when there is no environment.
    static std::string toString(jstring text);
    static std::string toString(JNIEnv* env, jstring text);
    // A new local Java string; null when there is no environment. The caller deletes the reference.
    static jstring newString(const std::string& text);
    static jstring newString(JNIEnv* env, const std::string& text);

    // The conversions underneath (exposed for tests): malformed input becomes U+FFFD.
    static std::u16string utf8ToUtf16(const std::string& text);
    static std::string utf16ToUtf8(const std::u16string& text);
};

// Deletes a local reference when it goes out of scope.
template <class T>
class JniLocal {
public:
    JniLocal(JNIEnv* env, T ref) : m_env(env), m_ref(ref) {}
    ~JniLocal() {
        if (m_env && m_ref) m_env->DeleteLocalRef(m_ref);
    }
    JniLocal(const JniLocal&) = delete;
    JniLocal& operator=(const JniLocal&) = delete;
    T get() const { return m_ref; }

private:
    JNIEnv* m_env;
    T m_ref;
};

}  // namespace engine
