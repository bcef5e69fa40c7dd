/*
 * Turns named XML sections of the downloaded configuration into typed lists and answers look-ups
 * from them. init finds the section through g_pGameConfig and passes it to rebuild with a small
 * reader for that record type, which replaces the matching list whole. The look-ups read only
 * these lists, so getPayCoing and showSecretshop find nothing until init has run for their
 * section.
 */
#include "Core/LConfig.h"

#include <cstdlib>

#include "Core/GameConfig.h"
#include "Core/util/XmlUtil.h"

using xmlutil::intAttr;
using xmlutil::textAttr;

LConfig* g_pPayConfig = nullptr;

namespace {

// Empties list, then appends one record per child element named element, in document order.
template <class T, class Read>
void rebuild(std::vector<T>& list, xmlNodePtr section, const char* element, Read read) {
    // Clearing first makes a repeated init replace the records instead of appending duplicates; a
    // section that is present but has no matching children ends with an empty list.
    list.clear();
    for (xmlNodePtr n = xmlutil::firstElement(section); n != nullptr; n = xmlutil::nextElement(n))
        if (xmlutil::nameIs(n, element)) list.push_back(read(n));
}

}  // namespace

void LConfig::init(const std::string& name) {
    if (g_pGameConfig == nullptr) return;
    xmlNodePtr node = g_pGameConfig->getNode(name);
    if (node == nullptr) return;
    if (name == "paysences") {
        // The braces fill the fields in the order the struct declares them, so reordering
        // PayConfig means reordering these reads; the other records built with braces depend on
        // their structs in the same way.
        rebuild(m_payConfigs, node, "paysence", [](xmlNodePtr n) {
            return PayConfig{intAttr(n, "payid"), intAttr(n, "goodid"), intAttr(n, "goodcount")};
        });
    } else if (name == "keeplogins") {
        rebuild(m_keepLogins, node, "keeplogin", [](xmlNodePtr n) {
            return KeepLoginConfig{intAttr(n, "day"), intAttr(n, "coins"), intAttr(n, "fare")};
        });
    } else if (name == "secretshops") {
        rebuild(m_secretshops, node, "secretshop", [](xmlNodePtr n) {
            return SecretshopConfig{intAttr(n, "isvip"), intAttr(n, "type"), intAttr(n, "condition"),
                                    intAttr(n, "rand")};
        });
    } else if (name == "hdgames") {
        rebuild(m_hdUpbankers, node, "hdgame", [](xmlNodePtr n) {
            hdUpbankerConfig h;
            h.senceid = intAttr(n, "senceid");
            h.upbanker = textAttr(n, "upbanker");
            h.upmoney = intAttr(n, "upmoney");
            h.upname = textAttr(n, "upname");
            h.upid = intAttr(n, "upid");
            h.upcount = intAttr(n, "upcount");
            h.upCoins = textAttr(n, "upCoins");
            return h;
        });
    } else if (name == "newgives") {
        rebuild(m_newGives, node, "newgive",
                [](xmlNodePtr n) { return NewGiveInfo{intAttr(n, "fare"), intAttr(n, "coins")}; });
    } else if (name == "matchinfos") {
        rebuild(m_matchInfos, node, "matchinfo",
                [](xmlNodePtr n) { return MatchConfig{intAttr(n, "matchid"), textAttr(n, "usedtime")}; });
    } else if (name == "keepCons") {
        rebuild(m_keepConFares, node, "keepCon",
                [](xmlNodePtr n) { return KeepConFare{intAttr(n, "fareNum"), intAttr(n, "fareIcon")}; });
    } else if (name == "exchanges") {
        rebuild(m_exchanges, node, "exchange", [](xmlNodePtr n) {
            return Exchange{intAttr(n, "diamod"), intAttr(n, "coins"), intAttr(n, "goodid"), intAttr(n, "goodcount")};
        });
    }
}

PayConfig* LConfig::getPayCoing(int payId) {
    for (PayConfig& p : m_payConfigs)
        if (p.payid == payId) return &p;
    return nullptr;
}

bool LConfig::showSecretshop(int isvip, int type, int condition) const {
    for (const SecretshopConfig& s : m_secretshops) {
        if (s.isvip != isvip || s.type != type || s.condition != condition) continue;
        // lrand48 is never negative, so the remainder is 0 to 99: a rand of 30 succeeds on 0 to
        // 29, 100 succeeds on every draw, and 0 or the missing-attribute value -1 on none. With
        // two matching entries of 50, the second draws only if the first fails, about 75 per cent
        // overall.
        if (lrand48() % 100 < s.rand) return true;
    }
    return false;
}
