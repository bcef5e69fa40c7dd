#include "lobbylayer/HallScreens.h"

#include "Core/SceneControl.h"
#include "lobbylayer/PendingScreen.h"
#include "lobbylayer/common/CommonDialog.h"
#include "lobbylayer/common/GiftPack.h"
#include "lobbylayer/common/PayDlgLayer.h"
#include "lobbylayer/kit/SceneIds.h"
#include "lobbylayer/logo/InitLayer.h"
#include "lobbylayer/region/PlaySceneItem.h"
#include "lobbylayer/region/PlayTypeItem.h"
#include "lobbylayer/region/TableLayer.h"

void registerHallScreens() {
    SceneControl* scenes = SceneControl::instance();
    scenes->registScene(SCENE_ID_START, InitLayer::getPreLoad());
    scenes->registScene(SCENE_ID_HALL, TableLayer::getPreLoad());
    scenes->registScene(SCENE_ID_SHOP, PendingScreen::preLoad("ShopLayer", {"Hall/shop/shop.png"}));
    scenes->registScene(SCENE_ID_RANK,
                        PendingScreen::preLoad("RankListLayer", {"Hall/ranklist/rank_list.png"}));
    scenes->registScene(SCENE_ID_SELF_INFO,
                        PendingScreen::preLoad("SelfInfoLayer", {"Hall/selfinfo/self_info.png"}));

    kit::layoutClass<InitLayer>("InitLayer");
    kit::layoutClass<CommonDialog>("CommonDialog");
    kit::layoutClass<PayDlgLayer>("PayDlgLayer");
    kit::layoutClass<GiftPack>("GiftPack");
    kit::layoutClass<TableLayer>("TableLayer");
    kit::layoutClass<PlayTypeItem>("PlayTypeItem");
    kit::layoutClass<PlaySceneItem>("PlaySceneItem");
}
