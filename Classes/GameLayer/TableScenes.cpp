/*
 * Makes the three table scenes known to the scene control and ties the class names used in their
 * layouts to C++ types. It runs as one straight pass: scenes first, then the request to parse
 * their layouts ahead, then one registration per layout class. The scene classes appear twice,
 * once as a scene to switch to and once as a class that a layout names. A new widget needs its
 * header above and a line in the function below.
 */
#include "Classes/GameLayer/TableScenes.h"

#include "Classes/GameLayer/athletics/JJ_AllPokerLayer.h"
#include "Classes/GameLayer/athletics/JJ_BetCountLayer.h"
#include "Classes/GameLayer/athletics/JJ_GameLayer.h"
#include "Classes/GameLayer/athletics/JJ_MyPokerLayer.h"
#include "Classes/GameLayer/athletics/JJ_TakeCoinLayer.h"
#include "Classes/GameLayer/athletics/JJ_UserPokerLayer.h"
#include "Classes/GameLayer/bullfight/DN_AllPoker.h"
#include "Classes/GameLayer/bullfight/DN_ChoiceTimesLayer.h"
#include "Classes/GameLayer/bullfight/DN_ScoreChange.h"
#include "Classes/GameLayer/bullfight/DN_clock.h"
#include "Classes/GameLayer/bullfight/DN_myPoker.h"
#include "Classes/GameLayer/bullfight/DN_userPoker.h"
#include "Classes/GameLayer/bullfight/DN_userQiangZhuang.h"
#include "Classes/GameLayer/bullfight/DN_userReady.h"
#include "Classes/GameLayer/bullfight/GameLayer.h"
#include "Classes/GameLayer/hundred/ChipLayer.h"
#include "Classes/GameLayer/hundred/HD_AllPoker.h"
#include "Classes/GameLayer/hundred/HD_GameLayer.h"
#include "Classes/GameLayer/hundred/HD_ResultBroad.h"
#include "Classes/GameLayer/hundred/HD_Trend.h"
#include "Classes/GameLayer/hundred/HD_UpBankList.h"
#include "Classes/GameLayer/hundred/HD_UserHeadItem.h"
#include "Classes/GameLayer/hundred/HD_userPoker.h"
#include "Classes/GameLayer/widgets/CDynamicExpressionLayer.h"
#include "Classes/GameLayer/widgets/ChatCombineLayer.h"
#include "Classes/GameLayer/widgets/ChatShowLayer.h"
#include "Classes/GameLayer/widgets/HelpLayer.h"
#include "Classes/GameLayer/widgets/SlotLayer.h"
#include "Classes/GameLayer/widgets/TigerDetailLayer.h"
#include "Classes/GameLayer/widgets/UserDetailLayer.h"
#include "Classes/GameLayer/widgets/UserHeadBase.h"
#include "Classes/GameLayer/widgets/UserInfoLayer.h"
#include "Classes/GameLayer/widgets/XiaLaMenuLayer.h"
#include "Core/SceneControl.h"
#include "engine/layout/LayoutReader.h"
#include "lobbylayer/PendingScreen.h"
#include "lobbylayer/kit/SceneIds.h"

void registerTableScenes() {
    SceneControl* scenes = SceneControl::instance();
    // The ids come from SceneIds.h, and each scene class supplies its own preload record, so a
    // change to a table's pictures or factory belongs in that class and not here.
    scenes->registScene(SCENE_ID_BULLFIGHT, GameLayer::getPreLoad());
    scenes->registScene(SCENE_ID_HUNDRED, HD_GameLayer::getPreLoad());
    scenes->registScene(SCENE_ID_ATHLETICS, JJ_GameLayer::getPreLoad());
    // Their layouts (and every file those nest) are parsed a file a frame from now on, during the
    // loading screen and the hall, so that a table's first opening builds without reading any.
    engine::LayoutReader::preparseInFrames({GameLayer::kLayout, HD_GameLayer::kLayout, JJ_GameLayer::kLayout});

    // The widgets the six-seat tables share.
    kit::layoutClass<UserHeadItem>("UserHeadItem");
    // The parsing requested above is spread over later frames, while these registrations all
    // finish within this call.
    kit::layoutClass<UserInfoLayer>("UserInfoLayer");
    kit::layoutClass<UserDetailLayer>("UserDetailLayer");
    kit::layoutClass<HelpLayer>("HelpLayer");
    kit::layoutClass<XiaLaMenuLayer>("XiaLaMenuLayer");

    // The bullfight table's widgets (the clock and the score change serve the other tables too).
    kit::layoutClass<DN_myPoker>("MyPoker");
    // In this group the registered name often differs from the type: DN_userPoker answers to
    // UserPoker. The compiler checks the type but not the string, so a wrong string still builds;
    // change one only together with the layouts that use it.
    kit::layoutClass<DN_userPoker>("UserPoker");
    kit::layoutClass<DN_AllPoker>("AllPoker");
    kit::layoutClass<DN_clock>("Clock");
    kit::layoutClass<DN_userReady>("UserReady");
    // This one keeps its prefix in the layout name, unlike its neighbours, so the names cannot be
    // derived from the types by a rule.
    kit::layoutClass<DN_userQiangZhuang>("DN_userQiangZhuang");
    // The layout name shares no stem with the type here; search for the string, not the type, when
    // looking for its uses in layouts.
    kit::layoutClass<DN_ChoiceTimesLayer>("DNMutipleLayer");
    kit::layoutClass<DN_ScoreChange>("ScoreChange");
    kit::layoutClass<GameLayer>("GameLayer");

    // The table chat, thrown expressions and slot machine.
    kit::layoutClass<ChatCombineLayer>("ChatCombineLayer");
    kit::layoutClass<ChatShowLayer>("ChatShowLayer");
    // The item classes of the chat display and of the thrown expressions are registered beside
    // their containers. They have no include of their own above and arrive through the other
    // headers.
    kit::layoutClass<ChatShowItemLayer>("ChatShowItemLayer");
    kit::layoutClass<CDynamicExpressionLayer>("CDynamicExpressionLayer");
    kit::layoutClass<CDynamicExpressionItem>("CDynamicExpressionItem");
    kit::layoutClass<SlotLayer>("SlotLayer");
    kit::layoutClass<TigerDetailLayer>("TigerDetailLayer");

    // The hundred-player table's widgets, under the class names of its layout.
    kit::layoutClass<HD_userPoker>("HDUserPoker");
    // Here the underscore after HD is dropped and the next letter is a capital, as in HD_userPoker
    // and HDUserPoker; ChipLayer has the same name on both sides.
    kit::layoutClass<HD_AllPoker>("HDAllPoker");
    kit::layoutClass<HD_UpBankList>("HDUpBankList");
    kit::layoutClass<HD_Trend>("HDTrend");
    kit::layoutClass<HD_ResultBroad>("HDResultBroad");
    kit::layoutClass<ChipLayer>("ChipLayer");
    kit::layoutClass<HD_UserHeadItem>("HDUserHeadItem");
    kit::layoutClass<HD_GameLayer>("HDGameLayer");

    // The athletics table's scene.
    kit::layoutClass<JJ_GameLayer>("JJ_GameLayer");
    // The athletics table's widgets.
    kit::layoutClass<JJ_MyPokerLayer>("JJ_MyPokerLayer");
    // The athletics names equal their types, so renaming one of these types means deciding whether
    // the string stays behind for the layouts.
    kit::layoutClass<JJ_UserPokerLayer>("JJ_UserPokerLayer");
    kit::layoutClass<JJ_AllPokerLayer>("JJ_AllPokerLayer");
    kit::layoutClass<JJ_BetCountLayer>("JJ_BetCountLayer");
    kit::layoutClass<JJ_TakeCoinLayer>("JJ_TakeCoinLayer");
}
