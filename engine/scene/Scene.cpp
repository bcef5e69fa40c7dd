/*
 * Builds the window-sized root node and the wrapper that carries an incoming scene with its
 * transition kind and duration. The wrapper only holds these values and keeps the incoming scene
 * referenced; it plays nothing itself.
 */
#include "engine/scene/Scene.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace engine {

Scene::Scene() { setContentSize(Director::instance()->winSize()); }

Scene* Scene::create() { return makeAutoreleased<Scene>(); }

// A negative or NaN duration fails the comparison and becomes 0.
TransitionScene::TransitionScene(int kind, float duration, Scene* incoming)
    : m_kind(kind), m_duration(duration > 0 ? duration : 0), m_incoming(incoming) {}

TransitionScene* TransitionScene::create(int kind, float duration, Scene* incoming) {
    if (!incoming) {
        log("TransitionScene::create: null scene");
        return nullptr;
    }
    if (kind < kFirstKind || kind > kLastKind) {
        log("TransitionScene::create: unknown transition %d", kind);
        return nullptr;
    }
    // The constructor is private, so the object is made and autoreleased here.
    auto* t = new TransitionScene(kind, duration, incoming);
    t->autorelease();
    return t;
}

const char* TransitionScene::kindName(int kind) {
    static const char* const names[] = {
        "moveInLeft",  "moveInRight",  "moveInTop",      "moveInBottom",   "jumpZoom",      "radialCCW",
        "radialCW",    "wipeHorizontal", "wipeVertical", "wipeOutward",    "wipeInward",    "crossFade",
        "tilesTopRight", "tilesBottomLeft", "stripsUp",  "stripsDown",     "tilesRandom",   "splitRows",
        "splitCols",   "fadeBlack",    "shrinkGrow",     "rotoZoom",       "slideInLeft",   "slideInRight",
        "slideInTop",  "slideInBottom"};
    if (kind < kFirstKind || kind > kLastKind) return "none";
    // Kinds start at 1 and the table at 0: kind 1 gives moveInLeft and kind 26 slideInBottom. A
    // new kind needs its name at the matching place.
    return names[kind - 1];
}

}  // namespace engine
