// The records the platform object keeps and hands to its listeners.
//
// PlatUserInfo is the logged-in platform user (the payload of hall event 301, copied whole into the
// game manager at log-in); PlatPayResult is a successful payment (hall event 304); PlatPersonalPay a
// personalised pay offer (hall event 2105). Plain values, copied freely.
#pragma once

#include <string>

struct PlatUserInfo {
    bool m_bNewUser = false;
    int m_userId = -1;
    int m_loginMode = 1;
    std::string m_loginName;
    std::string m_platId;
    int m_icon = 0;
    std::string m_nickName;
    bool m_gender = false;  // false for "F"
    int m_keyTime = 0;
    std::string m_key;      // becomes the log-in certificate: never logged
    std::string m_imei;
    std::string m_channel;
    std::string m_version;
    std::string m_language;
    std::string m_network;
    int m_carrier = 0;
};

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
