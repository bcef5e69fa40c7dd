// Pages: the report sink and the plain pages behind the remaining web keys.
#include <httplib.h>

#include "tools/devserver/ServerLog.h"
#include "tools/devserver/web/WebServices.h"

namespace devserver {

void addPageServices(httplib::Server& s) {
    s.Get("/report", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("ok", "text/plain");
        logLine("web report -> 200");
    });

    // The pages behind the remaining web keys (notices, help, activities, updates, ...).
    s.Get(R"(/(notice|exchange|activity|help|newactivity|moregame|update|login|servers))",
          [](const httplib::Request& req, httplib::Response& res) {
        std::string page = req.matches[1].str();
        res.set_content("<html><body><h1>" + page + "</h1><p>Dev server page.</p></body></html>", "text/html");
        logLine("web page %s -> 200", page.c_str());
    });
}

}  // namespace devserver
