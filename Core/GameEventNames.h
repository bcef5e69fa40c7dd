// Short readable names of the hall events (GameEventIds.h), for transcripts and logs: "server log-in
// result" for 102, "connection lost" for 108. A pure table; any thread.
#pragma once

// The name of a hall event id, or null for an id that is not in the catalogue.
const char* gameEventName(int id);
