// Feeds one input to both configuration readers: the packaged-file reader and the downloaded
// server configuration, then reads every named section from it.
#include <cstddef>
#include <cstdint>

#include "Core/GConfig.h"
#include "Core/GameConfig.h"
#include "Core/LConfig.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool init = [] {
        engine::test::setLogEcho(false);
        engine::FileUtils::instance().setResourceRoot("/nonexistent");
        return true;
    }();
    (void)init;
    const char* text = reinterpret_cast<const char*>(data);

    GameConfig config;
    config.parseConfig(text, size);
    config.getLevel(0);
    config.getLevel(1000000);

    g_pGameConfig = &config;
    if (config.parseGameConfig(text, size) == 1) {
        for (const RegionInfo& r : config.getRegionInfos()) config.getRegionInfo(r.senceid);
        for (const TableConfig& t : config.getTableConfigs()) config.getTableConfig(t.scenetype);
        config.getGoodsInfo("default.1");
        config.getMysShop(1, "x");
        config.isSwitchOpen("quicksence");
    }
    GConfig g;
    g.init("games");
    g.init("tigers");
    g.getGameInfoCoing(1);
    LConfig l;
    for (const char* name : {"paysences", "keeplogins", "secretshops", "hdgames", "newgives", "matchinfos",
                             "keepCons", "exchanges"})
        l.init(name);
    l.getPayCoing(1);
    l.showSecretshop(0, 1, 3);
    // A second text replaces the first; nodes of the first stay readable.
    config.parseGameConfig(text, size / 2);
    g.init("games");
    g_pGameConfig = nullptr;
    engine::test::clearLog();
    return 0;
}
