// The catalogue of the hall: each hall screen's scene (its id, pictures and factory) and each layout
// class that the hall's layout files name, one line each. A screen that is not built yet stands in
// as the bare PendingScreen with its pictures. The hall state calls it once, when the library loads.
// Engine thread (or static initialisation).
#pragma once

void registerHallScreens();
