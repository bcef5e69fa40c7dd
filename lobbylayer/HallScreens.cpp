/*
 * Fills three registries in one pass: scenes in SceneControl, layout classes by name, and dialog
 * entries in HallDialogs. Lobby's constructor reaches it through initLobby(), before the pump is
 * scheduled. The rankings and the profile go into all three, since each can be shown as a scene of
 * its own or opened as a dialog over another screen. Mail, the two gifts and the activity centre
 * get a dialog entry but no scene here.
 */
#include "lobbylayer/HallScreens.h"

#include "Core/SceneControl.h"
#include "lobbylayer/HallDialogs.h"
#include "lobbylayer/common/CommPromptDialog.h"
#include "lobbylayer/common/CommonDialog.h"
#include "lobbylayer/common/GiftPack.h"
#include "lobbylayer/common/PayDlgLayer.h"
#include "lobbylayer/common/QuickExchangeLayer.h"
#include "lobbylayer/gameset/OptionLayer.h"
#include "lobbylayer/gift/ActivityLayer.h"
#include "lobbylayer/gift/ContinueLoginLayer.h"
#include "lobbylayer/gift/NewSevenDaysLayer.h"
#include "lobbylayer/gift/NewerGiveLayer.h"
#include "lobbylayer/infocenter/ChangeHeadLayer.h"
#include "lobbylayer/infocenter/ModiNikeNameLayer.h"
#include "lobbylayer/infocenter/SelfInfoLayer.h"
#include "lobbylayer/kit/SceneIds.h"
#include "lobbylayer/logo/InitLayer.h"
#include "lobbylayer/mail/MailItem.h"
#include "lobbylayer/mail/MailLayer.h"
#include "lobbylayer/rank/RankListLayer.h"
#include "lobbylayer/rank/RankMRZXLayer.h"
#include "lobbylayer/rank/RankOtherItemLayer.h"
#include "lobbylayer/rank/RankSelfLayer.h"
#include "lobbylayer/region/PlaySceneItem.h"
#include "lobbylayer/region/PlayTypeItem.h"
#include "lobbylayer/region/TableLayer.h"
#include "lobbylayer/shop/AlertFirstRechargeLayer.h"
#include "lobbylayer/shop/HallShopDialogs.h"
#include "lobbylayer/shop/ShopItemLayer.h"
#include "lobbylayer/shop/ShopLayer.h"
#include "lobbylayer/shop/VipLayer.h"

// g_lobby is a global, so this runs during static initialisation. Code reached from here must not
// count on globals of other source files being constructed already; the dialog table copes because
// it is built on first use.
void registerHallScreens() {
    SceneControl* scenes = SceneControl::instance();
    // Each getPreLoad() result is a record of pictures and a factory, so registering a scene does
    // not need the screen itself to exist yet.
    scenes->registScene(SCENE_ID_START, InitLayer::getPreLoad());
    scenes->registScene(SCENE_ID_HALL, TableLayer::getPreLoad());
    scenes->registScene(SCENE_ID_SHOP, ShopLayer::getPreLoad());
    scenes->registScene(SCENE_ID_RANK, RankListLayer::getPreLoad());
    scenes->registScene(SCENE_ID_SELF_INFO, SelfInfoLayer::getPreLoad());

    // The string is the name by which layout files refer to the class. If a C++ class is renamed,
    // the string has to stay as the layouts spell it.
    kit::layoutClass<InitLayer>("InitLayer");
    kit::layoutClass<CommonDialog>("CommonDialog");
    kit::layoutClass<PayDlgLayer>("PayDlgLayer");
    kit::layoutClass<GiftPack>("GiftPack");
    kit::layoutClass<TableLayer>("TableLayer");
    kit::layoutClass<SelfInfoLayer>("SelfInfoLayer");
    kit::layoutClass<ChangeHeadLayer>("ChangeHeadLayer");
    kit::layoutClass<ModiNikeNameLayer>("ModiNikeNameLayer");
    // plug() overwrites the tag's earlier entry, so running the registration again leaves one
    // entry per tag.
    HallDialogs::plug(HallDialogs::kTagSelfInfo, SelfInfoLayer::dialogEntry());
    kit::layoutClass<MailLayer>("MailLayer");
    kit::layoutClass<MailItem>("MailItem");
    HallDialogs::plug(HallDialogs::kTagMail, MailLayer::dialogEntry());
    kit::layoutClass<NewerGiveLayer>("NewerGiveLayer");
    kit::layoutClass<NewSevenDaysLayer>("NewSevenDaysLayer");
    kit::layoutClass<NewSevenItemLayer>("NewSevenItemLayer");
    HallDialogs::plug(HallDialogs::kTagNewerGive, NewerGiveLayer::dialogEntry());
    HallDialogs::plug(HallDialogs::kTagSevenDays, NewSevenDaysLayer::dialogEntry());
    kit::layoutClass<ActivityLayer>("ActivityLayer");
    kit::layoutClass<ContinueLoginLayer>("ContinueLoginLayer");
    kit::layoutClass<ContinueLoginItem>("ContinueLoginItem");
    HallDialogs::plug(HallDialogs::kTagActivity, ActivityLayer::dialogEntry());
    kit::layoutClass<RankListLayer>("RankListLayer");
    kit::layoutClass<RankSelfLayer>("RankSelfLayer");
    kit::layoutClass<RankMRZXLayer>("RankMRZXLayer");
    kit::layoutClass<RankOtherItemLayer>("RankOtherItemLayer");
    HallDialogs::plug(HallDialogs::kTagRank, RankListLayer::dialogEntry());
    kit::layoutClass<PlayTypeItem>("PlayTypeItem");
    kit::layoutClass<PlaySceneItem>("PlaySceneItem");
    kit::layoutClass<QuickExchangeLayer>("QuickExchangeLayer");
    kit::layoutClass<CommPromptDialog>("CommPromptDialog");
    kit::layoutClass<ShopLayer>("ShopLayer");
    kit::layoutClass<ShopItemLayer>("ShopItemLayer");
    kit::layoutClass<VipLayer>("VipLayer");
    kit::layoutClass<AlertFirstRechargeLayer>("AlertFirstRechargeLayer");
    kit::layoutClass<OptionLayer>("OptionLayer");
    // Comes last, so an entry it plugs under a tag already set above would replace that one. The
    // tags 1001, 1005, 1006, 1011, 1030 and 1040 get no entry from the direct plug() calls in this
    // function.
    plugHallShopDialogs();
}
