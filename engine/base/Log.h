// Logging: printf-style records, one per call, safe from any thread.
//
// Every record goes to stderr (unless tests turn that off), to a file when the host names one
// (setLogFile), and to an in-memory ring that tests and the host's automation read and clear. Lines the system prints with the C library's printf go through printOut,
// which writes to stdout and keeps a ring of its own. A record longer than kMaxRecordBytes keeps
// its first kMaxRecordBytes bytes (cut back to a whole UTF-8 character) followed by
// "...[cut, N bytes]", N being the full length. Each channel keeps its last 100,000 records in a
// store of bounded size (8 MiB): the oldest records give way, more of them when the new are long.
//
// Detail records are those written for every frame received ("recv message 210"): they are kept
// only while detail logging is on, and cost one relaxed load while it is off. It is off unless the
// environment variable HALL_LOG_DETAIL is set (to anything but "0") when the library loads, or
// setDetailLogging(true) turns it on.
#pragma once

#include <atomic>
#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

constexpr size_t kMaxRecordBytes = 4096;
// What each channel keeps: its last kLogRecordsKept records, in a store of kLogStoreBytes.
constexpr size_t kLogRecordsKept = 100000;
constexpr size_t kLogStoreBytes = size_t{8} << 20;

void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logv(const char* fmt, va_list args);
// The record `text` followed by `value` in decimal ("recv message 210"), made without reading a
// format: the cheap form for records written for every received frame (a literal's length is
// known where it is called).
void logNumber(std::string_view text, long long value);

namespace detail {
extern std::atomic<bool> g_detailLogging;
}
inline bool detailLogging() { return detail::g_detailLogging.load(std::memory_order_relaxed); }
void setDetailLogging(bool on);
// logNumber as a detail record: nothing at all while detail logging is off.
inline void logDetailNumber(std::string_view text, long long value) {
    if (detailLogging()) logNumber(text, value);
}

// From now on each record is also appended to the file at `path`, one a line, written out at once
// (so a crash loses none); an empty path stops that. False, with nothing changed, when the file
// cannot be opened.
bool setLogFile(const std::string& path);

// The stdout channel: printf-style, one record per call.
void printOut(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Formats like vsnprintf into a std::string of any length.
std::string formatv(const char* fmt, va_list args);
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

namespace test {
// Exported from the shared library too: the library's own tests read its records through it.
__attribute__((visibility("default"))) std::vector<std::string> logLines();
std::vector<std::string> stdoutLines();
// True when any record holds the text.
bool logContains(const std::string& text);
void clearLog();
// Takes the records logged so far out of the buffer, oldest first, in one step (the host program
// forwards them to its transcript this way, so none is lost or read twice).
std::vector<std::string> takeLogLines();
// Whether records are echoed to stderr (on by default; the environment variable HALL_QUIET_LOG=1
// turns it off).
void setLogEcho(bool echo);
}  // namespace test

}  // namespace engine
