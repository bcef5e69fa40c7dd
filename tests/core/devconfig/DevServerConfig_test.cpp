/*
 * Builds the dev server's configuration XML in memory, parses it into a GameConfig and checks that
 * the sections the readers name hold records. GConfig and LConfig are not handed the store, so
 * g_pGameConfig has to point at it before their init calls. The log collects parse failures along
 * the way and is searched last.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/core/CoreTestUtil.h"
#include "Core/GConfig.h"
#include "Core/GameConfig.h"
#include "Core/LConfig.h"
#include "engine/base/Log.h"
#include "tools/devserver/ConfigXml.h"

namespace {

// Every section and attribute the system reads is in the dev server's configuration, so the demo and
// the end-to-end tests see complete records.
TEST(DevServerConfig, ParsesCompletelyIntoTheStore) {
    coretest::useProjectResources();
    GameConfig config;
    // The global points at a local object, so it is set back to null at the end of the test,
    // before config is destroyed.
    g_pGameConfig = &config;
    engine::test::clearLog();
    const std::string xml = devserver::buildConfigXml({"http://127.0.0.1:18080", 18081, {"sound", "head", "active"}});
    // An ASSERT, because the checks below would read an unfilled store if the parse failed.
    ASSERT_EQ(config.parseGameConfig(xml.data(), xml.size()), 1);

    EXPECT_FALSE(config.getRegionInfos().empty());
    EXPECT_FALSE(config.getTableConfigs().empty());
    for (const RegionInfo& r : config.getRegionInfos())
        EXPECT_NE(config.getTableConfig(r.senceid), nullptr) << "region " << r.senceid << " has no room";
    ASSERT_FALSE(config.m_serverList.empty());
    EXPECT_EQ(config.m_serverList[0].serverport, 18081);
    EXPECT_FALSE(config.getGoodsInfo("default").empty());
    for (const char* module : {"sound", "head", "active"}) EXPECT_EQ(config.getResVersion(module), 1) << module;
    EXPECT_EQ(config.getRecommondUrl(), "http://127.0.0.1:18080/recommond");

    for (const char* name : {"games", "tigers", "jj_games", "dongtaibiaoqings", "paysences", "keeplogins",
                             "secretshops", "hdgames", "newgives", "matchinfos", "keepCons", "exchanges"})
        EXPECT_NE(config.getNode(name), nullptr) << name;
    GConfig g;
    g.init("games");
    g.init("tigers");
    EXPECT_FALSE(g.getGameInfoCoing().empty());
    EXPECT_FALSE(g.getGameTigerCoing().empty());
    LConfig l;
    for (const char* name : {"paysences", "keeplogins", "secretshops", "hdgames", "newgives", "matchinfos",
                             "keepCons", "exchanges"})
        l.init(name);
    EXPECT_FALSE(l.getPayCoing().empty());
    EXPECT_FALSE(l.gethdUpbankerConfig().empty());
    EXPECT_FALSE(l.getExchangeConfig().empty());

    // The log was cleared before the parse, so a parse failure here comes from this document or
    // from one of the init calls above.
    for (const std::string& line : engine::test::logLines())
        EXPECT_EQ(line.find("xml parse failed"), std::string::npos) << line;
    g_pGameConfig = nullptr;
}

}  // namespace
