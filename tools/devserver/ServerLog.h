// The dev server's log: one line per call, printf-style, from any of its threads.
//
// Unbuffered (the default, and what the in-process tests see) every line goes straight to the
// engine's stdout channel. The program turns buffering on: lines then gather in memory and reach
// stdout when flushLog() is called (the game server does so after each pass of its thread, the
// program once a second and at its end, however it ends) or when a quarter of a megabyte has
// gathered, so that a server under load writes its log in one write a pass instead of one flushed
// write per line, and a reader of the log sees each line within a pass (at most 0.1 s). Lines are
// never dropped or reordered.
#pragma once

namespace devserver {

void logLine(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Switches buffering on or off; switching it off flushes first.
void setLogBuffered(bool buffered);
// Writes out and flushes the lines gathered so far (nothing when unbuffered).
void flushLog();

}  // namespace devserver
