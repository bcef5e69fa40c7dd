// The dev server's log: one line per call, printf-style, from any of its threads.
//
// Unbuffered (the default, and what the in-process tests see) every line goes straight to the
// engine's stdout channel. The program turns buffering on: lines then gather in memory and reach
// stdout when flushLog() is called (the program does so once a second and at the end) or when a
// quarter of a megabyte has gathered, so that a server under load writes its log in a few large
// writes instead of one flushed write per line. Lines are never dropped or reordered.
#pragma once

namespace devserver {

void logLine(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Switches buffering on or off; switching it off flushes first.
void setLogBuffered(bool buffered);
// Writes out and flushes the lines gathered so far (nothing when unbuffered).
void flushLog();

}  // namespace devserver
