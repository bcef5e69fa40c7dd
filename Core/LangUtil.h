// The language table: every fixed text the user sees, by key, from the packaged "tips.xml".
//
// A text may hold numbered placeholders {1}, {2}, ... that the formatting look-up fills. One
// process-wide instance, g_pLangUtil, created at start-up and never deleted. Engine thread only.
// A key that is not in the table gives the empty text (nothing is logged); a missing or malformed
// file leaves the table empty (logged).
#pragma once

#include <map>
#include <string>

class LangUtil {
public:
    // Loads "tips.xml".
    LangUtil();
    explicit LangUtil(const std::string& file);

    // Empties the table and loads the tipstr entries of the file read through the engine's file
    // utility.
    void addFile(const std::string& file);
    // The same from a text in memory; false (table empty) when it does not parse.
    bool addData(const char* data, unsigned long length);

    std::string getStr(const std::string& key) const;
    // The key's text with placeholder n filled by the n-th directive of kinds: "%d" an int argument
    // in decimal, "%s" a C string (cut at 1023 bytes; null reads as empty), "%S" the empty text
    // without an argument, any other letter consumes an int argument and gives the empty text.
    // Only the first occurrence of each marker is replaced.
    std::string getStr(const std::string& key, const char* kinds, ...) const;

    // text with the first occurrence of pattern replaced by value (a null value reads as empty).
    static std::string replaceStr(std::string text, const std::string& pattern, const char* value);

private:
    std::map<std::string, std::string> m_strs;
};

extern LangUtil* g_pLangUtil;
