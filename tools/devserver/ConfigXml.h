// The downloaded server configuration the dev server hands out: web addresses of its own web
// services, regions and rooms (World.h), goods, its one game server, gifts, resource versions, VIP
// levels, the mystery shop, switches and the named sections the screens read. Pure function.
#pragma once

#include <string>
#include <vector>

namespace devserver {

struct ConfigAddresses {
    std::string webBase;  // "http://127.0.0.1:<web port>", no trailing slash
    int gamePort = 0;
    // The resource modules ("sound", "head", "active") the server has packages of. The others are
    // listed with version 0, so the client asks for no package that the server would refuse.
    std::vector<std::string> resourceModules;
};

// The web key table of the dev server: key -> address under webBase.
std::string webUrl(const ConfigAddresses& at, const std::string& webKey);
std::string buildConfigXml(const ConfigAddresses& at);

}  // namespace devserver
