/*
 * Checks how GConfig and LConfig turn the sections of a downloaded configuration into typed lists.
 * The fixture installs a GameConfig as g_pGameConfig; a test parses text into it, calls init with
 * a section name and reads the list through the getters. Since init gets only that name, the
 * global must be set and the text parsed beforehand.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "tests/core/CoreTestUtil.h"
#include "Core/GConfig.h"
#include "Core/GameConfig.h"
#include "Core/LConfig.h"

namespace {

// A configuration store installed as g_pGameConfig for the test.
struct Sections : ::testing::Test {
    // The resource root comes first, because constructing a GameConfig already reads the packaged
    // file from it.
    void SetUp() override {
        coretest::useProjectResources();
        config = std::make_unique<GameConfig>();
        g_pGameConfig = config.get();
    }
    // The global only borrows the store. It is cleared while the fixture still owns the object, so
    // no later test finds a dangling pointer.
    void TearDown() override { g_pGameConfig = nullptr; }
    // A failed ASSERT here returns from this helper only; the calling test runs on.
    void parse(const std::string& text) { ASSERT_EQ(config->parseGameConfig(text.data(), text.size()), 1); }
    std::unique_ptr<GameConfig> config;
};

TEST_F(Sections, GamesAndTigers) {
    GConfig g;
    g.init("games");  // nothing downloaded yet
    EXPECT_TRUE(g.getGameInfoCoing().empty());
    parse("<r><games><game sceneid=\"1\" coins1=\"100\" coins2=\"2\" coins3=\"3\" coins4=\"4\" mincoins=\"9\"/>"
          "<other/><game sceneid=\"1\" coins1=\"200\"/><game sceneid=\"4\" coins1=\"400\"/></games>"
          "<tigers><tiger display=\"1\" times0=\"1.5\" times1=\"2\" times6=\"50\"/></tigers></r>");
    g.init("games");
    ASSERT_EQ(g.getGameInfoCoing().size(), 3u);
    ASSERT_NE(g.getGameInfoCoing(1), nullptr);
    EXPECT_EQ(g.getGameInfoCoing(1)->coins1, 100);  // the first of two with that scene
    EXPECT_EQ(g.getGameInfoCoing(1)->mincoins, 9);
    EXPECT_EQ(g.getGameInfoCoing(4)->coins2, -1);  // missing attribute
    EXPECT_EQ(g.getGameInfoCoing(7), nullptr);
    // The text already held tigers, but init fills just the section it is given, so this list
    // waits for its own init.
    EXPECT_TRUE(g.getGameTigerCoing().empty());
    g.init("tigers");
    ASSERT_EQ(g.getGameTigerCoing().size(), 1u);
    EXPECT_EQ(g.getGameTigerCoing()[0].times0, 1.5f);
    EXPECT_EQ(g.getGameTigerCoing()[0].times6, 50.0f);
    g.init("games");
    EXPECT_EQ(g.getGameInfoCoing().size(), 3u);  // rebuilt, not grown

    // A configuration without the section leaves the lists as they were.
    parse("<r><x/></r>");
    g.init("games");
    g.init("unknown");
    EXPECT_EQ(g.getGameInfoCoing().size(), 3u);
}

TEST_F(Sections, EverySectionOfTheFullConfiguration) {
    parse(coretest::readSourceFile("tests/core/fixtures/server_config.xml"));
    LConfig l;
    for (const char* name : {"paysences", "keeplogins", "secretshops", "hdgames", "newgives", "matchinfos",
                             "keepCons", "exchanges", "paysences"})
        l.init(name);
    ASSERT_EQ(l.getPayCoing().size(), 2u);  // init twice rebuilds
    ASSERT_NE(l.getPayCoing(2), nullptr);
    EXPECT_EQ(l.getPayCoing(2)->goodid, 2);
    EXPECT_EQ(l.getPayCoing(9), nullptr);
    ASSERT_EQ(l.getKeepLoginConfig().size(), 2u);
    EXPECT_EQ(l.getKeepLoginConfig()[1].coins, 2000);
    ASSERT_EQ(l.gethdUpbankerConfig().size(), 1u);
    EXPECT_EQ(l.gethdUpbankerConfig()[0].upbanker, "You need 1,000,000 coins to be the banker");
    EXPECT_EQ(l.gethdUpbankerConfig()[0].upCoins, "1000000");
    EXPECT_EQ(l.gethdUpbankerConfig()[0].upcount, 10);
    ASSERT_EQ(l.getNewGiveConfig().size(), 1u);
    EXPECT_EQ(l.getNewGiveConfig()[0].coins, 5000);
    ASSERT_EQ(l.getMatchInfo().size(), 1u);
    EXPECT_EQ(l.getMatchInfo()[0].usedtime, "20:00-21:00");
    ASSERT_EQ(l.getKeepConFareConfig().size(), 1u);
    ASSERT_EQ(l.getExchangeConfig().size(), 1u);
    EXPECT_EQ(l.getExchangeConfig()[0].diamod, 10);
    EXPECT_EQ(l.getExchangeConfig()[0].coins, 100000);
    ASSERT_EQ(l.getSecretshopConfig().size(), 1u);
    EXPECT_EQ(l.getSecretshopConfig()[0].rand, 20);

    GConfig g;
    g.init("games");
    EXPECT_EQ(g.getGameInfoCoing().size(), 2u);
}

// With no store installed, init has to return before it reads through the null pointer, leaving
// both lists empty.
TEST_F(Sections, WithoutAConfigurationStoreNothingChanges) {
    g_pGameConfig = nullptr;
    LConfig l;
    l.init("paysences");
    GConfig g;
    g.init("games");
    EXPECT_TRUE(l.getPayCoing().empty());
    EXPECT_TRUE(g.getGameInfoCoing().empty());
}

TEST_F(Sections, MysteryShopChance) {
    parse("<r><secretshops>"
          "<secretshop isvip=\"0\" type=\"1\" condition=\"3\" rand=\"100\"/>"
          "<secretshop isvip=\"1\" type=\"1\" condition=\"3\" rand=\"0\"/>"
          "<secretshop isvip=\"2\" type=\"1\" condition=\"3\" rand=\"30\"/>"
          "<secretshop isvip=\"2\" type=\"1\" condition=\"3\" rand=\"30\"/>"
          "</secretshops></r>");
    LConfig l;
    l.init("secretshops");
    // A fixed seed makes the drand48 family give the same sequence on each run.
    srand48(12345);
    int always = 0, never = 0, twice = 0, unmatched = 0;
    const int draws = 2000;
    for (int i = 0; i < draws; ++i) {
        // Results are summed as hit counts: rand 100 must hit on all 2000 draws and rand 0 on
        // none. The last call asks for type 2, which no entry has, so it must not hit either.
        always += l.showSecretshop(0, 1, 3);
        never += l.showSecretshop(1, 1, 3);
        twice += l.showSecretshop(2, 1, 3);
        unmatched += l.showSecretshop(0, 2, 3);
    }
    EXPECT_EQ(always, draws);
    EXPECT_EQ(never, 0);
    EXPECT_EQ(unmatched, 0);
    // Two matching entries of 30 % give 1 - 0.7^2 = 51 %.
    EXPECT_NEAR(static_cast<double>(twice) / draws, 0.51, 0.05);
}

}  // namespace
