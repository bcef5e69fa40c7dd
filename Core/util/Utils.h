// Free utilities for numbers, times and texts used across the system.
//
// Times come from the engine's clock (settable in tests). Display width: an ASCII character counts
// 0.5, a character of two or more bytes counts 1. The UTF-8 walkers never read past the
// terminating zero, whatever the bytes. Any thread (random draws from the process's lrand48).
#pragma once

#include <string>
#include <vector>

std::string int2string(int value);
std::string llong2string(long long value);
// Decimal with "," between groups of three digits; numbers below 1000 (every negative number
// included) have no separator.
std::string int2Coin(int value);
std::string lowToUpper(const std::string& text);

// a + (b - a) * r / 2^31 with r from lrand48, so a <= result < b.
double random(double a, double b);

// The local time as "%04d-%02d-%02d %02d:%02d:%02d"; empty when it cannot be converted.
std::string time2str(long seconds);
// Now, in whole seconds since the epoch.
int gettime();
// "hh:mm" of now; empty when the time cannot be converted.
std::string getHourMinute();
// Now, in milliseconds since the epoch.
long long getCurrentTime();

// Without leading / trailing spaces (only ' ' counts); a text of spaces only comes back unchanged.
std::string ltrim(const std::string& text);
std::string rtrim(const std::string& text);

// The byte length of the UTF-8 character that starts with lead: 1 when its top bit is clear, else
// the number of leading one bits (at most 8).
int bytesOfWord(char lead);
// Copies text into out (size bytes, always zero-terminated), inserting separator before a
// character whenever the running display width w satisfies w + 0.5 >= width (w then restarts at
// 0). Stops when the next separator or character would not fit. A character is cut to the bytes
// that the text still holds.
void splitLongString(const char* text, char* out, int size, int width, const char* separator);
// Appends the parts of text between occurrences of separator, the part after the last one
// included (the empty text gives one empty piece). An empty separator gives the whole text.
void splitToVector(const char* text, std::vector<std::string>& pieces, const char* separator);
// The text cut to display width width with suffix appended when it was cut; a text that fits comes
// back whole; a null text gives " ".
std::string splitHeadString(const char* text, unsigned width, const char* suffix);
std::string splitHeadString(const std::string& text, unsigned width, const std::string& suffix);
