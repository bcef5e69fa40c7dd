/*
 * Counts down the completions of a scene's picture loads and hands the change to the adapter when
 * the count reaches 0. A new onLoadImg call overwrites both the kept change and the count, so the
 * switch uses the change given last.
 */
#include "Core/LoadImages.h"

#include "Core/GameConfig.h"
#include "engine/base/Callbacks.h"
#include "engine/base/Log.h"
#include "engine/textures/TextureCache.h"

std::string LoadImages::textureKey(int gameId) {
    return "hall_textures_" + std::to_string(gameId);
}

void LoadImages::onLoadImg(SceneChange change, const std::vector<std::string>& pictures) {
    if (!g_pGameConfig) {
        engine::log("error:the game config is null");
        return;
    }
    const std::string key = textureKey(g_pGameConfig->getGameID());
    m_change = change;
    // The full count is set before any load starts, so a completion that arrives during the loop
    // below cannot bring it to 0 early.
    m_pending = static_cast<int>(pictures.size());
    if (pictures.empty()) {
        // No load means no completion, so the switch has to be made here.
        if (m_pAdapter) m_pAdapter->switchScene(m_change);
        return;
    }
    for (const std::string& picture : pictures) {
        engine::log("%s", picture.c_str());
        engine::TextureCache::instance().addImageAsync(picture, this, ENGINE_CALL_O(LoadImages::onLoadBack),
                                                       key);
    }
}

void LoadImages::onLoadBack(engine::RefCounted*) {
    // Completions of an earlier, superseded round may still arrive; the count never goes below 0.
    if (m_pending <= 0) return;
    // With three pictures the count goes 3, 2, 1, 0 and only the third completion switches.
    if (--m_pending == 0 && m_pAdapter) m_pAdapter->switchScene(m_change);
}
