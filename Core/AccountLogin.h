// The device record of the log-in: device and distribution data that the platform reports once at
// start-up and that go into every platform user record.
//
// Owned by the platform object (reference counted). Written on the engine thread by the platform's
// init, read on the Java callback thread by its log-in parser after init has asked for the log-in.
#pragma once

#include <string>

#include "engine/base/RefCounted.h"

class AccountLogin : public engine::RefCounted {
public:
    AccountLogin() = default;

    void setLoginUrl(const std::string& url) { m_loginUrl = url; }
    void setImei(const std::string& imei) { m_imei = imei; }
    void setChannelId(const std::string& channelId) { m_channelId = channelId; }
    void setVer(const std::string& ver) { m_ver = ver; }
    void setLanguange(const std::string& language) { m_language = language; }
    void setNetwork(const std::string& network) { m_network = network; }
    void setCarrier(int carrier) { m_carrier = carrier; }

    std::string getImei() const { return m_imei; }
    std::string getChannelId() const { return m_channelId; }
    std::string getLanguanger() const { return m_language; }
    std::string getNetwork() const { return m_network; }
    int getCarrrier() const { return m_carrier; }

private:
    std::string m_loginUrl;  // held only
    std::string m_imei;
    std::string m_channelId;
    std::string m_ver;  // held only: the log-in parser takes the game version itself
    std::string m_language;
    std::string m_network;
    int m_carrier = 0;
};
