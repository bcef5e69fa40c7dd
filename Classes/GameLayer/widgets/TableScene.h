// The steps every table scene takes alike, written once for the three tables: the first step of its
// entry (the hall pump on, the player's last own leave forgotten), its music (the stored volumes, a
// muted channel applied as silence, and the tables' background music from the resource root,
// looping), and the player's confirmed leave (recorded as the player's own choice, so the hall shows
// no removal notice for it, then the leave request). A missing game logic or configuration makes the
// step that needs it do nothing (the music then plays from the resource root of game 0). Engine
// thread only.
#pragma once

#include <string>

namespace tablescene {

// The tables' background music under the resource root.
std::string musicPath();

// The first step of a table's entry: the hall pump on, and `leavingGame` cleared.
void enter();
// The stored effect and music volumes (0.5 when unset; a muted one is 0), then the music.
void startMusic();
// The music again from its start (a sound package arrived), at the volumes set.
void playMusic();
// The player confirmed leaving: `leavingGame` set, then the leave request, forced or not.
void leave(bool forced);

}  // namespace tablescene
