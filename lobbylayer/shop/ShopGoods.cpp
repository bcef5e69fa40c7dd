/*
 * Lists the goods of the player's channel and passes purchases on to the platform. Configuration,
 * manager and platform are looked up at every call and nothing is cached, so a newly downloaded
 * configuration takes effect at the next call.
 */
#include "lobbylayer/shop/ShopGoods.h"

#include "Core/game/IGameManager.h"
#include "Core/plat/BaseGamePlat.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/kit/HallKit.h"

namespace shop {

std::vector<GoodInfo> channelGoods() {
    if (!g_pGameConfig) return {};
    return g_pGameConfig->getGoodsInfo(kit::channel());
}

std::vector<GoodInfo> channelGoodsOfType(int goodtype) {
    std::vector<GoodInfo> goods;
    for (const GoodInfo& good : channelGoods())
        if (good.goodtype == goodtype) goods.push_back(good);
    return goods;
}

int playerId() {
    IGameManager* manager = kit::gameManager();
    return manager ? manager->getUserId() : 0;
}

void buyWithDialog(int count, int goodid, const std::string& tip, const std::string& note, bool personalized) {
    BaseGamePlat* plat = kit::plat();
    if (!plat) return;
    // Set only once a platform is known, and before the call whose dialog may show it.
    g_lobby.payTip = tip;
    plat->buyItemWithDlg(count, goodid, playerId(), note, "", false, personalized);
}

void buyDirect(int count, int goodid) {
    if (BaseGamePlat* plat = kit::plat()) plat->buyItemDirect(count, goodid, playerId(), "", "");
}

}  // namespace shop
