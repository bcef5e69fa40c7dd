// One queued resource package: the game id, the version, the module (resource kind), the name and
// the base address of the package server. The payload of hall events 403-405. A plain value.
#pragma once

#include <string>

struct DownRes {
    int id = 0;
    int version = 0;
    std::string module;
    std::string name;
    std::string url;
};
