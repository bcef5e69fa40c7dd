#include "engine/base/Log.h"

#include "engine/base/LogRing.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <mutex>
#include <string_view>

namespace engine {
namespace {

// What follows the kept head of a record that was cut; its argument is the full length in bytes.
constexpr const char* kCutMarker = "...[cut, %llu bytes]";
constexpr size_t kCutMarkerRoom = 48;

// A channel keeps 100,000 records of up to 83 bytes each whole, fewer when they are longer; its
// memory is at most 8 MiB of records and 400 KB of offsets, taken as records come.
// The longest record is the kept head and the cut marker (logNumber's records are shorter still).
static_assert(kMaxRecordBytes + kCutMarkerRoom <= kLogStoreBytes, "every record fits in the store");

struct LogState {
    std::mutex mutex;
    detail::LogRing lines{kLogStoreBytes, kLogRecordsKept};
    detail::LogRing out{kLogStoreBytes, kLogRecordsKept};
    bool echo = std::getenv("HALL_QUIET_LOG") == nullptr;
    std::FILE* file = nullptr;  // the host's log file, or null
};

LogState& state() {
    static LogState* s = new LogState;  // never destroyed: logging works during static teardown
    return *s;
}

// Appends the decimal text of v; returns the new end, or null when it does not fit.
template <class Int>
char* putInt(char* at, char* end, Int v) {
    auto r = std::to_chars(at, end, v);
    return r.ec == std::errc() ? r.ptr : nullptr;
}

// The common case of the system's log formats: plain text with %d, %i, %u, %s, %ld, %lu, %lld, %llu and
// %%. Writes into [out, out + cap) and returns the length, or -1 when the format holds anything else
// (flags, widths, other conversions) or the text does not fit: the caller then uses vsnprintf.
int fastFormat(char* out, size_t cap, const char* fmt, va_list args) {
    char* at = out;
    char* end = out + cap - 1;  // room for the terminating zero
    for (const char* f = fmt; *f; ++f) {
        if (*f != '%') {
            if (at == end) return -1;
            *at++ = *f;
            continue;
        }
        ++f;
        int longs = 0;
        while (*f == 'l' && longs < 2) ++longs, ++f;
        switch (*f) {
            case '%':
                if (longs || at == end) return -1;
                *at++ = '%';
                break;
            case 'd':
            case 'i':
                at = longs == 0   ? putInt(at, end, va_arg(args, int))
                     : longs == 1 ? putInt(at, end, va_arg(args, long))
                                  : putInt(at, end, va_arg(args, long long));
                break;
            case 'u':
                at = longs == 0   ? putInt(at, end, va_arg(args, unsigned))
                     : longs == 1 ? putInt(at, end, va_arg(args, unsigned long))
                                  : putInt(at, end, va_arg(args, unsigned long long));
                break;
            case 's': {
                if (longs) return -1;
                const char* text = va_arg(args, const char*);
                if (!text) text = "(null)";
                size_t n = std::strlen(text);
                if (n > static_cast<size_t>(end - at)) return -1;
                std::memcpy(at, text, n);
                at += n;
                break;
            }
            default:
                return -1;
        }
        if (!at) return -1;
    }
    *at = '\0';
    return static_cast<int>(at - out);
}

// Formats into a per-thread buffer; returns the text and its length. A record longer than
// kMaxRecordBytes keeps its head, cut back to a whole UTF-8 character, followed by the cut marker;
// the full text is never built, so a huge argument costs no more memory than the bound.
const char* formatInto(size_t* length, const char* fmt, va_list args) {
    thread_local char small[1024];
    va_list copy;
    va_copy(copy, args);
    int n = fastFormat(small, sizeof small, fmt, copy);
    va_end(copy);
    if (n >= 0) {
        *length = static_cast<size_t>(n);
        return small;
    }
    va_copy(copy, args);
    n = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (n < 0) {
        *length = 0;
        return "";
    }
    if (static_cast<size_t>(n) < sizeof small) {
        *length = static_cast<size_t>(n);
        return small;
    }
    thread_local std::vector<char> big;
    big.resize(kMaxRecordBytes + kCutMarkerRoom);
    // One byte past the bound is kept too: it tells whether the cut falls inside a character.
    std::vsnprintf(big.data(), kMaxRecordBytes + 2, fmt, args);
    if (static_cast<size_t>(n) <= kMaxRecordBytes) {
        *length = static_cast<size_t>(n);
        return big.data();
    }
    size_t keep = kMaxRecordBytes;
    while (keep > 0 && (static_cast<unsigned char>(big[keep]) & 0xC0) == 0x80) --keep;
    int marker = std::snprintf(big.data() + keep, kCutMarkerRoom, kCutMarker, static_cast<unsigned long long>(n));
    *length = keep + static_cast<size_t>(marker > 0 ? marker : 0);
    return big.data();
}

}  // namespace

std::string formatv(const char* fmt, va_list args) {
    va_list copy;
    va_copy(copy, args);
    char small[512];
    int n = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (n < 0) return std::string();
    if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), fmt, args);
    big.resize(static_cast<size_t>(n));
    return big;
}

std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string s = formatv(fmt, args);
    va_end(args);
    return s;
}

namespace {

void keepRecord(const char* text, size_t length) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.echo) {
        std::fwrite(text, 1, length, stderr);
        std::fputc('\n', stderr);
    }
    if (s.file) {
        std::fwrite(text, 1, length, s.file);
        std::fputc('\n', s.file);
        std::fflush(s.file);
    }
    s.lines.push(text, length);
}

}  // namespace

namespace detail {
std::atomic<bool> g_detailLogging{[] {
    const char* on = std::getenv("HALL_LOG_DETAIL");
    return on != nullptr && std::strcmp(on, "0") != 0;
}()};
}  // namespace detail

void setDetailLogging(bool on) { detail::g_detailLogging.store(on, std::memory_order_relaxed); }

bool setLogFile(const std::string& path) {
    std::FILE* file = nullptr;
    if (!path.empty()) {
        file = std::fopen(path.c_str(), "ae");
        if (!file) return false;
    }
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = file;
    return true;
}

void logNumber(std::string_view text, long long value) {
    char record[256];
    if (text.size() > sizeof record - 24) {  // not the short fixed text this form is for
        log("%.*s%lld", static_cast<int>(text.size()), text.data(), value);
        return;
    }
    std::memcpy(record, text.data(), text.size());
    char* end = std::to_chars(record + text.size(), record + sizeof record, value).ptr;
    keepRecord(record, static_cast<size_t>(end - record));
}

void logv(const char* fmt, va_list args) {
    size_t length = 0;
    const char* text = formatInto(&length, fmt, args);
    keepRecord(text, length);
}

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    logv(fmt, args);
    va_end(args);
}

void printOut(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    size_t length = 0;
    const char* text = formatInto(&length, fmt, args);
    va_end(args);
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.echo) {
        std::fwrite(text, 1, length, stdout);
        if (length == 0 || text[length - 1] != '\n') std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    s.out.push(text, length);
}

namespace test {

std::vector<std::string> logLines() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().lines.lines();
}

std::vector<std::string> stdoutLines() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().out.lines();
}

bool logContains(const std::string& text) {
    std::lock_guard<std::mutex> lock(state().mutex);
    bool found = false;
    auto look = [&](std::string_view l) { found = found || l.find(text) != std::string_view::npos; };
    state().lines.forEach(look);
    state().out.forEach(look);
    return found;
}

void clearLog() {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().lines.clear();
    state().out.clear();
}

std::vector<std::string> takeLogLines() {
    std::lock_guard<std::mutex> lock(state().mutex);
    std::vector<std::string> taken = state().lines.lines();
    state().lines.clear();
    return taken;
}

void setLogEcho(bool echo) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().echo = echo;
}

}  // namespace test
}  // namespace engine
