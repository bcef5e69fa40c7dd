/*
 * Formats each line before taking the lock, then either hands it to the engine's output at once or
 * appends it to one process-wide buffer. One mutex guards both the on flag and the gathered text,
 * so switching modes and flushing cannot interleave with an append.
 */
#include "tools/devserver/ServerLog.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

#include "engine/base/Log.h"

namespace devserver {
namespace {

constexpr size_t kFlushAt = 256 * 1024;

struct Buffer {
    std::mutex mutex;
    bool on = false;
    std::string lines;
};

Buffer& buffer() {
    static Buffer b;
    return b;
}

// Caller holds the mutex.
void writeOut(Buffer& b) {
    if (b.lines.empty()) return;
    std::fwrite(b.lines.data(), 1, b.lines.size(), stdout);
    std::fflush(stdout);
    b.lines.clear();
}

}  // namespace

void logLine(const char* fmt, ...) {
    char small[512];
    va_list args;
    va_start(args, fmt);
    va_list again;
    // The first vsnprintf uses up args, so formatting a long line again needs its own copy.
    va_copy(again, args);
    int n = std::vsnprintf(small, sizeof small, fmt, args);
    va_end(args);
    std::string big;
    const char* text = small;
    if (n < 0) {
        text = "(a log line that could not be formatted)";
        n = static_cast<int>(std::char_traits<char>::length(text));
    } else if (static_cast<size_t>(n) >= sizeof small) {
        big = engine::formatv(fmt, again);
        text = big.c_str();
    }
    va_end(again);

    Buffer& b = buffer();
    std::unique_lock<std::mutex> lock(b.mutex);
    if (!b.on) {
        lock.unlock();
        engine::printOut("%s", text);
        return;
    }
    b.lines.append(text, static_cast<size_t>(n));
    b.lines.push_back('\n');
    if (b.lines.size() >= kFlushAt) writeOut(b);
}

void setLogBuffered(bool buffered) {
    Buffer& b = buffer();
    std::lock_guard<std::mutex> lock(b.mutex);
    // Without this, gathered lines would wait for a later flush and come out after lines printed
    // directly.
    if (!buffered) writeOut(b);
    b.on = buffered;
}

void flushLog() {
    Buffer& b = buffer();
    std::lock_guard<std::mutex> lock(b.mutex);
    writeOut(b);
}

}  // namespace devserver
