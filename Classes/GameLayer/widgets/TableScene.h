// The steps every table scene takes alike, written once for the three tables: the first step of its
// entry (the hall pump on, the player's last own leave forgotten), its music (the stored volumes, a
// muted channel applied as silence, and the tables' background music from the resource root,
// looping), the records the six-seat tables ask for on entry, the game logic and the music stopped
// on exit, the player's confirmed leave (recorded as the player's own choice, so the hall shows
// no removal notice for it, then the leave request), and the way back to the hall. A missing game logic or configuration makes the
// step that needs it do nothing (the music then plays from the resource root of game 0). Engine
// thread only.
#pragma once

#include <string>

class GameInter;

namespace tablescene {

// The tables' background music under the resource root.
std::string musicPath();

// The first step of a table's entry: the hall pump on, and `leavingGame` cleared.
void enter();
// The stored effect and music volumes (0.5 when unset; a muted one is 0), then the music.
void startMusic();
// The music again from its start (a sound package arrived), at the volumes set.
void playMusic();
// What a six-seat table asks for on entry: the player's record (the fare), then through the table
// the online-time gift and the play-count task.
void askTableRecords();
// The scene leaves the stage: unless another scene is the game logic's sink (the next table's, made
// before this one left), this one stops being it and the game logic's update goes off; the music
// stops.
void leaveStage(GameInter* scene);
// The player confirmed leaving: `leavingGame` set, then the leave request, forced or not.
void leave(bool forced);
// Back to the hall after the table let the player go: the game logic's players and queues emptied,
// then the hall in place of the table (no transition, throttled).
void toHall();

}  // namespace tablescene
