// The records the platform object keeps and hands to its listeners.
//
// PlatUserInfo (declared with the hall records) is the logged-in platform user, the payload of hall
// event 301, copied whole into the game manager at log-in; PlatPayResult is a successful payment
// (hall event 304); PlatPersonalPay a personalised pay offer (hall event 2105). Plain values.
#pragma once

#include <string>

#include "Core/game/HallRecords.h"

struct PlatPayResult {
    int goodsid = 0;
    int goodscount = 0;
    std::string goodsname;
    std::string passfield;
};

struct PlatPersonalPay {
    std::string order;
    std::string desc;
    int goodsid = 0;
};
