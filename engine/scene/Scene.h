// A scene: the root of what the director shows. Window-sized, anchor (0, 0).
//
// TransitionScene wraps an incoming scene with one of the 26 transition kinds and a duration; the
// director unwraps it (Director::replaceScene). Headless, every kind behaves alike: only the timing
// of enter, exit and release is kept. create() returns an autoreleased object, or null plus a log
// line. Engine thread only.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    const char* kind() const override { return "Scene"; }

public:
    // Public for subclasses and makeAutoreleased; prefer create().
    Scene();
};

class TransitionScene : public Scene {
public:
    static constexpr int kFirstKind = 1;
    static constexpr int kLastKind = 26;

    // Null (with a log line) for a null scene or a kind outside 1-26.
    static TransitionScene* create(int kind, float duration, Scene* incoming);
    const char* kind() const override { return "TransitionScene"; }

    int transitionKind() const { return m_kind; }
    float duration() const { return m_duration; }
    Scene* incoming() const { return m_incoming.get(); }
    // A short name of the kind ("moveInLeft", ..., "slideInBottom").
    static const char* kindName(int kind);

private:
    TransitionScene(int kind, float duration, Scene* incoming);
    int m_kind;
    float m_duration;
    RefPtr<Scene> m_incoming;
};

}  // namespace engine
