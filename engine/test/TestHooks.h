// Test hooks for driving the engine in virtual time (engine::test).
//
// step(dt) runs one frame step; advance(seconds) runs 1/60 s steps (the last one shorter) so the
// clock moves by exactly that many microseconds. Touch helpers take world points and go through the
// real dispatcher. reset() gives a test a clean engine: virtual clock at the default epoch, no
// scenes, timers, actions, receivers or held loads, the resource root at $HALL_SOURCE_DIR/resources
// (unless HALL_RESOURCE_ROOT is set), the manifest reread, the log cleared.
// Engine thread only (the calling thread is marked as the engine thread).
#pragma once

#include <string>

#include "engine/geom/Geometry.h"

namespace engine {

class MenuItem;
class Node;

namespace test {

void reset();
void step(float dt);
void stepMicros(long long micros);
void advance(float seconds);

bool touchDown(int id, const Point& world);
bool touchMove(int id, const Point& world);
bool touchUp(int id, const Point& world);
bool touchCancel(int id, const Point& world);
bool tap(const Point& world);
// Taps the centre of the node's world box.
bool tapNode(Node* node);
void pressBack();

Node* find(Node* root, const std::string& nameOrPath);
// The dump of the running scene.
std::string dump();
// Runs the node's actions to their end (endless ones are stopped).
void finishActions(Node* node);
void activate(MenuItem* item);

}  // namespace test
}  // namespace engine
