/*
 * Small helpers for table scenes and seat widgets; the two that build nodes look for what an
 * earlier entry left behind, by tag or by name, so calling them again adds no duplicate.
 */
#include "Classes/GameLayer/widgets/TableWidgetKit.h"

#include "Core/game/IGameManager.h"
#include "engine/actions/Action.h"
#include "engine/scene/Sprite.h"
#include "lobbylayer/kit/HallKit.h"

namespace tablewidgets {

int ownUserId() {
    IGameManager* manager = kit::gameManager();
    return manager ? manager->getUserId() : -1;
}

// A path without "/" comes back whole, and one that ends in "/" gives an empty string.
std::string baseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void runEndless(engine::Node* node, engine::Action* action) {
    if (!node || !action) return;
    node->stopActionByTag(kEndlessTag);
    action->setTag(kEndlessTag);
    node->runAction(action);
}

engine::Sprite* moreCoinsShine(engine::Node* parent, int z) {
    if (!parent) return nullptr;
    // The name alone is not enough: a child of another type fails the cast and a new sprite is
    // made.
    if (auto* shine = dynamic_cast<engine::Sprite*>(parent->getChildByName(kMoreCoinsShine))) return shine;
    engine::Sprite* shine = engine::Sprite::create();
    if (!shine) return nullptr;
    shine->setName(kMoreCoinsShine);
    parent->addChild(shine, z);
    return shine;
}

}  // namespace tablewidgets
