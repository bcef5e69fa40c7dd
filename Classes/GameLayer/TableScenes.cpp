#include "Classes/GameLayer/TableScenes.h"

#include "Classes/GameLayer/widgets/HelpLayer.h"
#include "Classes/GameLayer/widgets/UserDetailLayer.h"
#include "Classes/GameLayer/widgets/UserHeadBase.h"
#include "Classes/GameLayer/widgets/UserInfoLayer.h"
#include "Classes/GameLayer/widgets/XiaLaMenuLayer.h"
#include "Core/SceneControl.h"
#include "lobbylayer/PendingScreen.h"
#include "lobbylayer/kit/SceneIds.h"

void registerTableScenes() {
    SceneControl* scenes = SceneControl::instance();
    scenes->registScene(SCENE_ID_BULLFIGHT, PendingScreen::preLoad("GameLayer", {"game/game_game.png"}));
    scenes->registScene(SCENE_ID_HUNDRED,
                        PendingScreen::preLoad("HD_GameLayer", {"HundredGame/Hundredgame_ui.png"}));
    scenes->registScene(SCENE_ID_ATHLETICS, PendingScreen::preLoad("JJ_GameLayer", {"game/game_game.png"}));

    // The widgets the six-seat tables share.
    kit::layoutClass<UserHeadItem>("UserHeadItem");
    kit::layoutClass<UserInfoLayer>("UserInfoLayer");
    kit::layoutClass<UserDetailLayer>("UserDetailLayer");
    kit::layoutClass<HelpLayer>("HelpLayer");
    kit::layoutClass<XiaLaMenuLayer>("XiaLaMenuLayer");
}
