#include "lobbylayer/HallScreens.h"

#include "Core/SceneControl.h"
#include "lobbylayer/PendingScreen.h"
#include "lobbylayer/common/CommonDialog.h"
#include "lobbylayer/common/GiftPack.h"
#include "lobbylayer/common/PayDlgLayer.h"
#include "lobbylayer/kit/SceneIds.h"
#include "lobbylayer/logo/InitLayer.h"

void registerHallScreens() {
    SceneControl* scenes = SceneControl::instance();
    scenes->registScene(SCENE_ID_START, InitLayer::getPreLoad());
    scenes->registScene(SCENE_ID_HALL, PendingScreen::preLoad("TableLayer", {"Hall/table/table.png", "Hall/table/images/tablebg2.png", "Hall/table/images/infodisplaybar.png", "Hall/shop/shop.png"}));
    scenes->registScene(SCENE_ID_SHOP, PendingScreen::preLoad("ShopLayer", {"Hall/shop/shop.png"}));
    scenes->registScene(SCENE_ID_RANK, PendingScreen::preLoad("RankListLayer", {"Hall/ranklist/rank_list.png"}));
    scenes->registScene(SCENE_ID_SELF_INFO, PendingScreen::preLoad("SelfInfoLayer", {"Hall/selfinfo/self_info.png"}));

    kit::layoutClass<InitLayer>("InitLayer");
    kit::layoutClass<CommonDialog>("CommonDialog");
    kit::layoutClass<PayDlgLayer>("PayDlgLayer");
    kit::layoutClass<GiftPack>("GiftPack");
}
