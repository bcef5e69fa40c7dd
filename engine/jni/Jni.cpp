/*
 * Keeps one process-wide VM pointer and builds the other JNI helpers on it. The VM must be stored
 * before env() is called, because env() asks that VM for the calling thread's environment and
 * attaches the thread if it has none. Static-method look-up and the string calls without a JNIEnv
 * argument get their environment this way. Strings are copied as UTF-16 units and converted by
 * hand to or from UTF-8, one code point at a time.
 */
#include "engine/jni/Jni.h"

#include <atomic>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Where AttachCurrentThread writes the environment: the JDK's jni.h takes it as void**, Android's as
// JNIEnv**; this converts to whichever the header in use declares.
struct EnvOut {
    JNIEnv** env;
    operator void**() const { return reinterpret_cast<void**>(env); }
    operator JNIEnv**() const { return env; }
};

std::atomic<JavaVM*> g_vm{nullptr};

// Detaches the thread at its end when this code attached it.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
// Its vm stays null on threads that were already attached, Java's own included, so their exit does
// not detach them.
thread_local ThreadAttachment t_attachment;

constexpr char32_t kReplacement = 0xFFFD;

// Writes one to four bytes by range, without checking c: the caller must already have replaced
// surrogates. U+20AC, for example, becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Above the BMP, the 20 bits left after subtracting 0x10000 are split in two: U+1F600 leaves
// 0xF600, giving D83D and DE00.
void appendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

}  // namespace

void JniMethodInfo::reset() {
    // The reference is deleted before env is cleared, since the deletion needs it. Clearing all
    // three fields lets a second reset, or the destructor, run without deleting twice.
    if (env && classId) env->DeleteLocalRef(classId);
    env = nullptr;
    classId = nullptr;
    methodId = nullptr;
}

jint Jni::onLoad(JavaVM* vm) {
    setVM(vm);
    return JNI_VERSION_1_4;
}

void Jni::setVM(JavaVM* vm) {
    g_vm.store(vm, std::memory_order_release);
}

JavaVM* Jni::vm() {
    return g_vm.load(std::memory_order_acquire);
}

JNIEnv* Jni::env() {
    JavaVM* vm = Jni::vm();
    if (!vm) {
        log("jni: no Java VM");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    jint rc = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    // Already attached: return without touching t_attachment, because whoever attached the thread
    // must detach it.
    if (rc == JNI_OK) return env;
    if (rc != JNI_EDETACHED) {
        log("jni: cannot get the environment (%d)", static_cast<int>(rc));
        return nullptr;
    }
    if (vm->AttachCurrentThread(EnvOut{&env}, nullptr) != JNI_OK) {
        log("jni: cannot attach the thread to the Java VM");
        return nullptr;
    }
    t_attachment.vm = vm;
    return env;
}

bool Jni::clearException(JNIEnv* env) {
    if (!env || !env->ExceptionCheck()) return false;
    env->ExceptionClear();
    log("jni: a Java exception was cleared");
    return true;
}

bool Jni::staticMethod(JniMethodInfo& info, const char* className, const char* name, const char* signature) {
    // Releases any earlier result first, so info is empty after every failed look-up and can be
    // reused.
    info.reset();
    if (!className || !name || !signature) return false;
    JNIEnv* env = Jni::env();
    if (!env) return false;
    std::string path(className);
    for (char& c : path)
        if (c == '.') c = '/';
    jclass cls = env->FindClass(path.c_str());
    if (!cls) {
        // The failed look-up leaves an exception pending, and most JNI calls are not allowed until
        // it is cleared.
        clearException(env);
        log("jni: class %s not found", className);
        return false;
    }
    jmethodID method = env->GetStaticMethodID(cls, name, signature);
    if (!method) {
        clearException(env);
        env->DeleteLocalRef(cls);
        log("jni: static method %s %s of %s not found", name, signature, className);
        return false;
    }
    // From here info owns the local class reference and deletes it in reset().
    info.env = env;
    info.classId = cls;
    info.methodId = method;
    return true;
}

std::u16string Jni::utf8ToUtf16(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        unsigned char b = s[i];
        char32_t c;
        size_t len;
        // The smallest code point that needs this length. It catches overlong forms: C0 80 decodes
        // to 0, below 0x80, and becomes U+FFFD.
        char32_t min;
        if (b < 0x80) {
            out += static_cast<char16_t>(b);
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F, len = 2, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F, len = 3, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07, len = 4, min = 0x10000;
        } else {
            out += static_cast<char16_t>(kReplacement);
            ++i;
            continue;
        }
        size_t k = 1;
        for (; k < len && i + k < n && (s[i + k] & 0xC0) == 0x80; ++k) c = (c << 6) | (s[i + k] & 0x3F);
        if (k < len) {  // truncated sequence: replace what was read
            out += static_cast<char16_t>(kReplacement);
            // Skips only the bytes that fitted, so the one that broke the sequence is read afresh:
            // E2 82 41 gives one U+FFFD, then "A".
            i += k;
            continue;
        }
        i += len;
        if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
        appendUtf16(out, c);
    }
    return out;
}

std::string Jni::utf16ToUtf8(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // Reverses the split in appendUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600. The extra ++i consumes the low half.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // A surrogate without its partner has no valid UTF-8 form.
            c = kReplacement;
        }
        appendUtf8(out, c);
    }
    return out;
}

std::string Jni::toString(jstring text) {
    if (!text) return std::string();
    return toString(env(), text);
}

std::string Jni::toString(JNIEnv* env, jstring text) {
    if (!env || !text) return std::string();
    jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<size_t>(length), u'\0');
    if (length > 0) env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    if (clearException(env)) return std::string();
    return utf16ToUtf8(units);
}

jstring Jni::newString(const std::string& text) {
    return newString(env(), text);
}

jstring Jni::newString(JNIEnv* env, const std::string& text) {
    if (!env) return nullptr;
    std::u16string units = utf8ToUtf16(text);
    jstring s =
        env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (!s) clearException(env);
    return s;
}

}  // namespace engine
