/*
 * Loads the language table from XML and fills numbered placeholders in its texts. Both
 * constructors go through addFile, which reads the file and leaves parsing to addData; each load
 * replaces the table and does not merge into it. The formatting getStr starts from the plain
 * look-up and runs replaceStr once for each directive, so an unknown key stays empty whatever
 * arguments follow.
 */
#include "Core/LangUtil.h"

#include <cstdarg>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "Core/util/XmlUtil.h"

LangUtil* g_pLangUtil = nullptr;

namespace {
constexpr size_t kMaxValueBytes = 1023;
}

LangUtil::LangUtil() { addFile("tips.xml"); }

LangUtil::LangUtil(const std::string& file) { addFile(file); }

void LangUtil::addFile(const std::string& file) {
    engine::log("parse file: %s", file.c_str());
    std::string text = engine::FileUtils::instance().fileData(file);
    addData(text.data(), text.size());
}

bool LangUtil::addData(const char* data, unsigned long length) {
    // Cleared before parsing, so a failed parse cannot leave texts of the previous file behind.
    m_strs.clear();
    xmlDocPtr doc = xmlutil::parse(data, length);
    if (doc == nullptr) {
        engine::log("parse tips xml error");
        return false;
    }
    for (xmlNodePtr n = xmlutil::firstElement(xmlDocGetRootElement(doc)); n; n = xmlutil::nextElement(n)) {
        if (!xmlutil::nameIs(n, "tipstr")) continue;
        if (!xmlutil::hasAttr(n, "id")) {
            engine::log("xml parse failed : %s", "id");
            continue;
        }
        std::string id = xmlutil::textAttr(n, "id");
        // Assignment through the key means that a repeated id keeps the last str in document
        // order.
        m_strs[id] = xmlutil::textAttr(n, "str");
    }
    // The nodes belong to the document, so it is freed only after the loop; the table holds its
    // own string copies.
    xmlFreeDoc(doc);
    return true;
}

std::string LangUtil::getStr(const std::string& key) const {
    auto it = m_strs.find(key);
    return it != m_strs.end() ? it->second : std::string();
}

std::string LangUtil::getStr(const std::string& key, const char* kinds, ...) const {
    std::string text = getStr(key);
    if (kinds == nullptr) return text;
    va_list args;
    va_start(args, kinds);
    int n = 0;
    for (const char* p = kinds; *p != '\0'; ++p) {
        if (*p != '%') continue;
        char kind = p[1];
        if (kind == '\0') break;
        // Steps over the directive's letter, so that the loop goes on after it.
        ++p;
        // Counts directives, not arguments: with kinds "%d%S%s" and arguments 5, "x", marker {1}
        // becomes 5, {2} becomes empty without taking an argument, and {3} becomes x.
        ++n;
        std::string value;
        if (kind == 'd') {
            value = std::to_string(va_arg(args, int));
        } else if (kind == 's') {
            const char* s = va_arg(args, const char*);
            // strnlen stops at the limit, so a longer string is never read past its first 1023
            // bytes.
            if (s != nullptr) value.assign(s, strnlen(s, kMaxValueBytes));
        } else if (kind != 'S') {
            (void)va_arg(args, int);
        }
        text = replaceStr(text, engine::format("{%d}", n), value.c_str());
    }
    va_end(args);
    return text;
}

std::string LangUtil::replaceStr(std::string text, const std::string& pattern, const char* value) {
    // find reports an empty pattern at position 0, which would put the value in front of the text.
    if (pattern.empty()) return text;
    size_t at = text.find(pattern);
    if (at != std::string::npos) text.replace(at, pattern.size(), value != nullptr ? value : "");
    return text;
}
