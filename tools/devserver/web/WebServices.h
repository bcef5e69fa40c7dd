// The dev server's web services, one file per area: start-up (recommendation, configuration,
// switches), activities and resources, profile, pages, payments. Each area adds its routes to the server;
// WebServer::routes() calls every area once, before the server listens.
//
// To add a service: add its route to its area's file (or a new area: a file, its add...Services
// below and one call in WebServer::routes()). A service first calls server.gate(name, res), which
// applies the scenario's delay and injected failure, and logs its request and answer by service
// name, never a key or a sign. Routes run on cpp-httplib's worker threads and only read the server.
#pragma once

#include <string>

#include "tools/devserver/WebServer.h"

namespace Json {
class Value;
}

namespace devserver {

void addStartupServices(httplib::Server& s, const WebServer& server);
void addActivityServices(httplib::Server& s, const WebServer& server);
void addProfileServices(httplib::Server& s, const WebServer& server);
void addPageServices(httplib::Server& s);
void addPayServices(httplib::Server& s, const WebServer& server);

// JSON written on one line.
std::string compact(const Json::Value& v);
// A decimal integer of at most 18 characters, optionally negative.
bool isDecimal(const std::string& s);

}  // namespace devserver
