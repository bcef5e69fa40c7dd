// Eight named sections of the downloaded configuration, read on demand through
// g_pGameConfig->getNode: pay scenes, consecutive log-in gifts, the mystery shop, the hundred-player
// banker rules, newcomer gifts, matches, consecutive fare gifts and the diamond exchange.
//
// Built where needed, plus one process-wide instance g_pPayConfig created on first use by its
// readers and never deleted. Engine thread. init of a section that is absent (or without
// g_pGameConfig) leaves the lists as they were; a missing attribute reads -1 or the empty text and
// is logged.
#pragma once

#include <libxml/tree.h>

#include <string>
#include <vector>

struct MatchConfig {
    int matchid = -1;
    std::string usedtime;
};

struct PayConfig {
    int payid = -1;
    int goodid = -1;
    int goodcount = -1;
};

struct KeepLoginConfig {
    int day = -1;
    int coins = -1;
    int fare = -1;
};

struct SecretshopConfig {
    int isvip = -1;
    int type = -1;
    int condition = -1;
    int rand = -1;  // the chance of showing, in per cent
};

struct hdUpbankerConfig {
    int senceid = -1;
    std::string upbanker;
    int upmoney = -1;
    std::string upname;
    int upid = -1;
    int upcount = -1;
    std::string upCoins;
};

struct NewGiveInfo {
    int fare = -1;
    int coins = -1;
};

struct KeepConFare {
    int fareNum = -1;
    int fareIcon = -1;
};

struct Exchange {
    int diamod = -1;
    int coins = -1;
    int goodid = -1;
    int goodcount = -1;
};

class LConfig {
public:
    LConfig() = default;

    // Rebuilds the list of the named section; a name that is not one of the eight does nothing.
    void init(const std::string& name);

    // The first entry with that pay id, or null; valid until the next init("paysences").
    PayConfig* getPayCoing(int payId);
    std::vector<PayConfig> getPayCoing() const { return m_payConfigs; }
    std::vector<KeepLoginConfig> getKeepLoginConfig() const { return m_keepLogins; }
    std::vector<SecretshopConfig> getSecretshopConfig() const { return m_secretshops; }
    std::vector<hdUpbankerConfig> gethdUpbankerConfig() const { return m_hdUpbankers; }
    std::vector<NewGiveInfo> getNewGiveConfig() const { return m_newGives; }
    std::vector<MatchConfig> getMatchInfo() const { return m_matchInfos; }
    std::vector<KeepConFare> getKeepConFareConfig() const { return m_keepConFares; }
    std::vector<Exchange> getExchangeConfig() const { return m_exchanges; }

    // Whether the mystery shop shows: each entry matching all three values draws once (lrand48)
    // with its chance in per cent; true at the first draw that succeeds.
    bool showSecretshop(int isvip, int type, int condition) const;

private:
    std::vector<MatchConfig> m_matchInfos;
    std::vector<PayConfig> m_payConfigs;
    std::vector<KeepLoginConfig> m_keepLogins;
    std::vector<SecretshopConfig> m_secretshops;
    std::vector<hdUpbankerConfig> m_hdUpbankers;
    std::vector<NewGiveInfo> m_newGives;
    std::vector<KeepConFare> m_keepConFares;
    std::vector<Exchange> m_exchanges;
};

extern LConfig* g_pPayConfig;
