// The command ids of the claims the hall offers. The server connection sends each claim's request
// under its id, and the server's error reply to the request carries the same id back, so that the
// hall can tell which claim was refused. Constants only; any thread.
#pragma once

namespace claimcmd {

constexpr int kBankruptcyRelief = 119;  // also the relief's check (the same command, parameter 0)
constexpr int kKeepLoginReward = 313;
constexpr int kSevenDayGift = 100011;
constexpr int kVipDailyCoins = 100051;

}  // namespace claimcmd
