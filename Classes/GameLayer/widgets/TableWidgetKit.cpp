#include "Classes/GameLayer/widgets/TableWidgetKit.h"

#include "Core/game/IGameManager.h"
#include "lobbylayer/kit/HallKit.h"

namespace tablewidgets {

int ownUserId() {
    IGameManager* manager = kit::gameManager();
    return manager ? manager->getUserId() : -1;
}

std::string baseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace tablewidgets
