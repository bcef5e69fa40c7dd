// Short readable names of the hall protocol's outer commands the system sends, for transcripts: "log-in"
// for 100, "seven-day gifts" for 100010, "game message" for 302 (the table games' own commands travel
// inside it). A pure table; any thread.
#pragma once

// The name of a command id the system sends, or null for an id it does not send.
const char* commandName(int cmdId);
