// Test support: the one Java VM a test process may create.
//
// startJavaVm creates the VM on its first call, with the given options ("-Djava.class.path=...",
// "-Xrs", ...), and returns the same VM on every later call (their options are ignored: a process can
// create only one VM). Null when the VM cannot be created. Call it from the main thread.
// Under ThreadSanitizer a Java VM cannot run; tests check javaVmUnsupported() and skip.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace hall_test {

#if defined(__SANITIZE_THREAD__)
constexpr bool kJavaVmUnsupported = true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr bool kJavaVmUnsupported = true;
#else
constexpr bool kJavaVmUnsupported = false;
#endif
#else
constexpr bool kJavaVmUnsupported = false;
#endif

constexpr bool javaVmUnsupported() { return kJavaVmUnsupported; }

inline JavaVM* startJavaVm(const std::vector<std::string>& options) {
    static JavaVM* vm = [&options]() -> JavaVM* {
        std::vector<JavaVMOption> raw;
        for (const std::string& o : options) raw.push_back({const_cast<char*>(o.c_str()), nullptr});
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = static_cast<jint>(raw.size());
        args.options = raw.data();
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;
        return created;
    }();
    return vm;
}

// The calling thread's environment of the VM (the main thread is attached by the creation).
inline JNIEnv* javaEnv(JavaVM* vm) {
    JNIEnv* env = nullptr;
    if (!vm || vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8) != JNI_OK) return nullptr;
    return env;
}

}  // namespace hall_test
