// Plugs the purchase and settings dialogs into the hall's dialog table (HallDialogs): the shop (1005,
// refreshed on the player's record), VIP (1001), first recharge (1011), the relief prompt (1030) and
// the settings panel (1006, closed through its own close). Called once by the hall's catalogue.
// Engine thread only.
#pragma once

void plugHallShopDialogs();
