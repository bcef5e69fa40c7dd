/*
 * Maps a numeric command id to a short fixed text by searching a constant table from front to
 * back. The table is built from literals and is never written, so look-ups share no changing state
 * and need no lock or set-up call first.
 */
#include "Core/net/CommandNames.h"

namespace {

// One row of the table; the initialisers below are positional, so the id must stay ahead of the
// text.
struct CommandName {
    int id;
    // Points to a string literal, which lives as long as the program.
    const char* name;
};

// Every outer command a sender of the server connection writes, by id.
const CommandName kNames[] = {
    {100, "log-in"},
    {105, "heartbeat"},
    {108, "props"},
    {109, "use a prop"},
    {110, "sell a prop"},
    {112, "prop effects"},
    {113, "buy a prop"},
    {114, "items bought so far"},
    {115, "table task"},
    {117, "timed gift claim"},
    {118, "timed gift"},
    {119, "bankruptcy relief"},
    {120, "achievements"},
    {123, "card task"},
    {130, "mail count"},
    {131, "mail list"},
    {132, "mail delete"},
    {140, "time-limited goods"},
    {141, "time-limited goods claim"},
    {145, "achievement award"},
    {146, "public task"},
    {148, "public task goods"},
    {149, "public task reward"},
    {150, "public task box"},
    {151, "first pay"},
    {152, "first-pay gift"},
    {160, "diamond exchange"},
    {170, "stages unlocked"},
    {171, "stage info"},
    {172, "stage start"},
    {173, "stage restart"},
    {178, "stage award"},
    {179, "stage stars"},
    {180, "stage mode"},
    {200, "enter table"},
    {201, "table list"},
    {202, "chat"},
    {203, "sit down"},
    {204, "stand up"},
    {207, "leave table"},
    {208, "ready"},
    {215, "search table"},
    {216, "players online"},
    {217, "trusteeship"},
    {221, "change table"},
    {302, "game message"},
    {312, "consecutive log-in status"},
    {313, "consecutive log-in reward claim"},
    {315, "game configuration"},
    {319, "ready notice"},
    {100001, "my fares"},
    {100002, "fare application"},
    {100003, "remaining fares"},
    {100004, "star fares"},
    {100010, "seven-day gifts"},
    {100011, "seven-day gift claim"},
    {100020, "my rank"},
    {100021, "stars of the day"},
    {100022, "coin ranking"},
    {100023, "point ranking"},
    {100024, "achievement ranking"},
    {100025, "play-count ranking"},
    {100026, "grade ranking"},
    {100027, "pay ranking"},
    {100028, "win ranking"},
    {100029, "total match points ranking"},
    {100030, "weekly match points ranking"},
    {100050, "VIP daily giving"},
    {100051, "VIP daily giving claim"},
    {100060, "grade giving"},
    {100061, "grade giving claim"},
    {100070, "rank awards"},
    {100071, "rank award claim"},
    {200001, "match application"},
    {200002, "match cancellation"},
    {200003, "match exit"},
    {200004, "match application info"},
    {200006, "match player info"},
    {200007, "match players"},
    {200010, "match info"},
    {200011, "match configuration"},
};

}  // namespace

// The caller gets the table's own pointer and must not free it. It must also test for null before
// printing or building a string from it.
const char* commandName(int cmdId) {
    // Rows are compared one by one, so their ascending order is for readers only and a new row
    // works anywhere. If an id were entered twice, the earlier row would win: 302 gives "game
    // message" at its first match.
    for (const CommandName& c : kNames)
        if (c.id == cmdId) return c.name;
    // Reached after the whole table was compared, as for 106, which falls in the gap between 105
    // and 108, or for zero and negative ids.
    return nullptr;
}
