#include "engine/base/Log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::string> lines;
    std::vector<std::string> out;
    bool echo = std::getenv("HALL_QUIET_LOG") == nullptr;
    // Keeps the buffers bounded in long runs (the host); tests clear them long before this.
    static constexpr size_t kMaxLines = 200000;
};

LogState& state() {
    static LogState* s = new LogState;  // never destroyed: logging works during static teardown
    return *s;
}

void keep(std::vector<std::string>& buffer, std::string line) {
    if (buffer.size() >= LogState::kMaxLines) buffer.erase(buffer.begin(), buffer.begin() + buffer.size() / 2);
    buffer.push_back(std::move(line));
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

void logv(const char* fmt, va_list args) {
    std::string line = formatv(fmt, args);
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.echo) std::fprintf(stderr, "%s\n", line.c_str());
    keep(s.lines, std::move(line));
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
    std::string line = formatv(fmt, args);
    va_end(args);
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.echo) {
        std::fputs(line.c_str(), stdout);
        if (line.empty() || line.back() != '\n') std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    keep(s.out, std::move(line));
}

namespace test {

std::vector<std::string> logLines() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().lines;
}

std::vector<std::string> stdoutLines() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().out;
}

bool logContains(const std::string& text) {
    std::lock_guard<std::mutex> lock(state().mutex);
    for (const auto& l : state().lines)
        if (l.find(text) != std::string::npos) return true;
    for (const auto& l : state().out)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

void clearLog() {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().lines.clear();
    state().out.clear();
}

void setLogEcho(bool echo) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().echo = echo;
}

}  // namespace test
}  // namespace engine
