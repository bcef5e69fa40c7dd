// The fixture of the hall main screen's tests: the screen harness with a configuration of five rooms
// in four play types and a game manager whose gift, relief and online records answer from the test.
//
// Rooms (region type, coin bounds, top-up goods):
//   11 Novice     type 1, 1000..5000,  goods 1 x2     12 Expert    type 1, 5000..,     goods 2 x1
//   21 World war  type 2, 2000..20000, none           31 Hundred   type 3, 10000..,    none
//   41 Athletics  type 4, 500..100000, goods 99 (not sold in the channel)
// Goods of the channel "default": 1 (VIP goods, 6.00) and 2 (0.10). Pay scenes: 1 exit offer (goods 1,
// count 3), 3 more coins (goods 2, count 4). Relief below 1000 coins, 2000 a time. Newcomer gift: fare
// 5, 3000 coins.
#pragma once

#include <string>
#include <vector>

#include "Core/GameEventIds.h"
#include "Core/GameInfoSave.h"
#include "lobbylayer/HallDialogs.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/common/CommonDialog.h"
#include "lobbylayer/region/TableLayer.h"
#include "tests/support/ScreenHarness.h"

namespace halltest {

// The scripted game manager with the records the hall polls.
class HallManager : public screentest::ScriptedManager {
public:
    NewSevenQuery getContinueLogin() override { return seven; }
    KeepLogin getKeepLoginInfo() override { return keepLogin; }
    ReqVipGiving getVipGiving() override { return vip; }
    DailyGiving getPcbhRemain() override { return relief; }
    ScenePlayerNum getScenePlayerNum() override { return online; }
    void reqGameRemainFare() override { calls.push_back("reqGameRemainFare"); }
    void reqMailCount() override { calls.push_back("reqMailCount"); }

    void resetRecords() {
        seven = NewSevenQuery();
        seven.disabled = true;
        keepLogin = KeepLogin();
        vip = ReqVipGiving();
        relief = DailyGiving();
        online = ScenePlayerNum();
    }

    NewSevenQuery seven;
    KeepLogin keepLogin;
    ReqVipGiving vip;
    DailyGiving relief;
    ScenePlayerNum online;
};

// A dialog plugged into the dialog table that records how it was opened and closed.
struct PluggedDialog {
    int tag = 0;
    int z = 0;
    HallDialogRequest request;
    engine::Node* node = nullptr;
};

class HallScreenTest : public screentest::ScreenHarness {
public:
    // The dialogs opened through the recording entries, in order.
    static std::vector<PluggedDialog>& opened();

protected:
    void SetUp() override;
    void TearDown() override;
    std::string serverConfig() override;

    // The configuration above with `regions` ("" for the five rooms' regions), `extra` sections and
    // `paySences` in place of its pay scenes.
    static std::string configWith(const std::string& regions, const std::string& extra,
                                  const std::string& paySences = kPaySences);
    static const char* const kPaySences;

    // Opens a new hall screen (scene 2), in place of the one showing; its entry requests are forgotten.
    TableLayer* openHall();
    // Plugs recording dialogs in under the tags (they are taken out again at tear-down).
    void plugRecorded(const std::vector<int>& tags);
    // The common dialog under the screen with that tag, or null.
    CommonDialog* commonDialog(int tag);
    // The platform's calls that are purchases ("buy dialog ...", "buy direct ...").
    std::vector<std::string> purchases() const;
    // The click reports sent, by their action id.
    std::vector<std::string> reports() const;
    // The game manager's startGame calls.
    std::vector<std::string> starts() const;
    void setCoins(int coins) { hall().user.gameinfo.coin = coins; }
    static void setLastRoom(int room) { GameInfoSave::instance()->setIntegerForKey("game_scene_id", room); }

    static HallManager& hall();

private:
    std::vector<int> m_plugged;
};

// The node of that name in the running scene, or null.
engine::Node* findNode(const std::string& name);

}  // namespace halltest
