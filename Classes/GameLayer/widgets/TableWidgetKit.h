// Small look-ups the seat widgets share beyond the screen kit's: the local player's user id and the
// last part of a sheet's name; and what every table scene's entry builds once however often it is
// entered: its endless blinks and its more-coins shine. Engine thread only.
#pragma once

#include <string>

namespace engine {
class Action;
class Node;
class Sprite;
}  // namespace engine

namespace tablewidgets {

// The tag of a node's one endless action (a blink, a shine).
constexpr int kEndlessTag = 0x7e01;
// The name of a table's more-coins shine.
constexpr const char* kMoreCoinsShine = "moreCoinsShine";

// The local player's user id as the game manager reports it; -1 without a game manager.
int ownUserId();
// The name after the last "/" ("game/images/smoke" -> "smoke").
std::string baseName(const std::string& path);

// Runs the endless `action` on `node` as its one endless action: one it already runs is stopped
// first, so a scene entered again blinks once. Nothing without a node or an action.
void runEndless(engine::Node* node, engine::Action* action);
// The more-coins shine of a table: an empty sprite named kMoreCoinsShine under `parent` at z, made
// on the first call and the same one after; null without a parent.
engine::Sprite* moreCoinsShine(engine::Node* parent, int z);

}  // namespace tablewidgets
