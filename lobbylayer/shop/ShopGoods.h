// The goods of the player's distribution channel as the shop and the VIP and first-recharge dialogs
// read them from the downloaded configuration, and the one way they buy an entry through the
// platform's purchase with dialog. Without a configuration, platform or game manager the list is
// empty and nothing is bought. Engine thread only.
#pragma once

#include <string>
#include <vector>

#include "Core/GameConfig.h"

namespace shop {

// Every goods entry of the channel in configuration order, or those of one goods type.
std::vector<GoodInfo> channelGoods();
std::vector<GoodInfo> channelGoodsOfType(int goodtype);

// Buys `count` of goods `goodid` for the player through the platform's dialog, with `note` as the
// purchase note and "payTip" (the pay dialog's tip) set to `tip`; the pass field is empty and no
// protection is asked for.
void buyWithDialog(int count, int goodid, const std::string& tip, const std::string& note, bool personalized);
// Buys without the platform's dialog.
void buyDirect(int count, int goodid);

// The player's id (0 without a game manager).
int playerId();

}  // namespace shop
