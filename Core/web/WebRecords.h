// The results of the system's own web requests, handed to the IWeb receiver (the game manager).
// Plain values, copied freely.
#pragma once

#include <string>
#include <vector>

struct ActiveRes {
    std::string module;
    int version = 0;
    std::string url;
};

struct ActiveConfigStr {
    int type = -1;
    std::string activename;
    int activeid = -1;
    int activesubid = -1;
    std::string activelink;
    int servertime = -1;
    int starttime = -1;
    int endtime = -1;
    ActiveRes res;
};

// The activity list, in reply order.
typedef std::vector<ActiveConfigStr> ActiveConfigList;

struct SenceServer {
    int senceid = 0;
    std::vector<int> serverids;  // in reply order
};

// The four feature switches.
struct Switch {
    bool highPay = false;
    bool openSingle = false;
    bool smsConfirm = false;
    bool hdopen = false;
};
