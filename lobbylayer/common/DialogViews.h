// The common dialog's view types (its 24 prepared button layouts) and button modes, by what each
// opener shows with it. The values are the layout file's numbering (m_pLayer<k>).
#pragma once

enum DialogView {
    VIEW_TASK_REWARD = 1,          // a play-count task finished at a table: collect the reward
    VIEW_LEAVE_TABLE = 2,          // a table's return button: stay or leave
    VIEW_HIGHER_ROOM = 3,          // hall: too many coins for the tapped room
    VIEW_BANKRUPT = 5,             // hall: coins below the bankruptcy line
    VIEW_KICK_REASON_2 = 6,        // hall: kicked, reason 2
    VIEW_KICK_NOT_READY = 7,       // hall: kicked for not getting ready
    VIEW_KICK_REASON_3 = 8,        // hall and tables: kicked, reason 3
    VIEW_KICK_COINS = 9,           // hall: kicked for coins outside the room's range
    VIEW_NOTICE = 10,              // base scene: a server notice
    VIEW_MESSAGE = 11,             // base scene: a pushed message
    VIEW_CARRIER_PAID = 12,        // base scene: a carrier-billing purchase succeeded
    VIEW_USER_PAY = 13,            // base scene: a payment message
    VIEW_GENERAL = 14,             // base scene: a general message
    VIEW_CARRIER_FAILED = 15,      // base scene: a carrier-billing purchase failed
    VIEW_SYSTEM = 16,              // base scene: a pending system text
    VIEW_CONFIG_FAILED = 17,       // start scene: the configuration did not arrive
    VIEW_NETWORK_ERROR = 18,       // start scene: log-in or network failure
    VIEW_TABLE_TOO_RICH = 19,      // bullfight table: coins exceed the room
    VIEW_ALERT = 20,               // an alert text (hall and tables)
    VIEW_HUNDRED_PUSH = 21,        // hundred-player table: a pushed dialog
    VIEW_ATHLETICS_TOO_RICH = 22,  // athletics table: coins exceed the room
    VIEW_DOWNLOAD_ON_MOBILE = 23,  // hall: resource packs missing, not on wifi (check box shown)
    VIEW_EXIT_APP = 24,            // hall: leaving the application, with a coin offer
};

// Which buttons of the view type show.
enum DialogButtons {
    BUTTONS_MIDDLE = 1,  // button 2
    BUTTONS_SIDES = 2,   // buttons 1 and 3
};
