// A scene change and the one operation that carries it out once a scene's pictures are in.
#pragma once

// The kind of a change: run the first scene, replace with a transition, push, pop.
typedef int SceneType;
enum { SCENE_RUN = 0, SCENE_REPLACE = 1, SCENE_PUSH = 2, SCENE_POP = 3 };

// The transition of a replace: 1-26 (any other value: none).
typedef int SceneAction;

struct SceneChange {
    SceneType type = SCENE_RUN;
    int sceneId = -1;
    SceneAction action = 0;
};

class ISceneAdapter {
public:
    virtual void switchScene(SceneChange change) = 0;

protected:
    ~ISceneAdapter() = default;
};
