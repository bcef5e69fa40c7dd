// LoadImages: the preloader of one scene's pictures.
//
// onLoadImg starts an asynchronous load of every picture in the engine's texture cache (with the
// per-game texture key) and calls the adapter's switchScene with the change once every picture has
// reported, loaded or missing; a scene without pictures switches at once. Without the game
// configuration nothing happens (logged). Owned by the scene registry (reference counted: the texture
// cache retains it while loads are pending). Engine thread.
#pragma once

#include <string>
#include <vector>

#include "Core/ISceneAdapter.h"
#include "engine/base/RefCounted.h"

class LoadImages : public engine::RefCounted {
public:
    void registAdapter(ISceneAdapter* adapter) { m_pAdapter = adapter; }
    void onLoadImg(SceneChange change, const std::vector<std::string>& pictures);
    // The texture cache's completion, once per picture.
    void onLoadBack(engine::RefCounted* texture);

    // The per-game key the loads are tagged with.
    static std::string textureKey(int gameId);

private:
    int m_pending = 0;
    SceneChange m_change;
    ISceneAdapter* m_pAdapter = nullptr;
};
