// The two server notices the base scene shows: a pushed dialog (PushMsg) and a notice
// (NotifyStru). Plain value types, filled by the server connection's handlers and raised by the
// game manager as hall events.
#pragma once

#include <string>
#include <vector>

// A server-pushed dialog: the server's types are 0-15 (the base scene adds its own above).
struct PushMsg {
    int type = 0;
    std::string text;
    std::vector<std::string> params;
};

// A server notice: type (1 and 3 ticker lines, 2 marquee, 4 system dialog, 5 notice dialog, 6, 100
// gift notice), sub type, send type, text and parameters.
struct NotifyStru {
    int type = 0;
    int subtype = 0;
    int sendtype = 0;
    std::string msg;
    std::vector<std::string> params;
};
