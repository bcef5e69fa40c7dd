// Logging: printf-style records, one per call, never truncated, safe from any thread.
//
// Every record goes to stderr (unless tests turn that off) and to an in-memory buffer that tests
// read and clear. Lines the system prints with the C library's printf go through printOut, which
// writes to stdout and keeps a buffer of its own.
#pragma once

#include <cstdarg>
#include <string>
#include <vector>

namespace engine {

void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logv(const char* fmt, va_list args);

// The stdout channel: printf-style, one record per call.
void printOut(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Formats like vsnprintf into a std::string of any length.
std::string formatv(const char* fmt, va_list args);
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

namespace test {
std::vector<std::string> logLines();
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
