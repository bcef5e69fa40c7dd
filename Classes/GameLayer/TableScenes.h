// The catalogue of the table scenes: each table's scene (its id, pictures and factory) and each
// layout class that the tables' layout files name, one line each. A table that is not built yet
// stands in as the bare PendingScreen with its pictures. Start-up calls it once. Engine thread.
#pragma once

void registerTableScenes();
