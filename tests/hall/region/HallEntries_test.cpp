// The play-type and room entries of the hall's lists: the play-type entry's touch rules, the room
// entry's prize texts and its countdown.
#include <gtest/gtest.h>

#include "Core/util/Utils.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "lobbylayer/kit/ScreenKit.h"
#include "lobbylayer/region/PlaySceneItem.h"
#include "lobbylayer/region/PlayTypeItem.h"
#include "tests/support/ScreenHarness.h"

namespace {

// Receives the entries' taps.
class Receiver : public engine::Node {
public:
    void onTap(engine::RefCounted* entry) { taps.push_back(entry); }
    std::vector<engine::RefCounted*> taps;
};

class HallEntriesTest : public screentest::ScreenHarness {
protected:
    // Puts `entry` at (100, 100) on a running screen.
    void stage(engine::Node* entry) {
        engine::RefPtr<engine::Node> kept(entry);  // the screen's first frame drains the pool
        entry->setPosition(engine::Point(100, 100));
        runScreen()->addChild(entry);
    }
    engine::RefPtr<Receiver> receiver{engine::makeAutoreleased<Receiver>()};
};

RegionInfo region() {
    RegionInfo r;
    r.senceid = 11;
    r.sencetype = 1;
    r.normalpic = "hall/images/room_1.png";
    r.touchpic = "hall/images/room_1_touch.png";
    return r;
}

TEST_F(HallEntriesTest, APlayTypeTapCallsOnceAndASwipeOfAThirdOfTheWidthCancelsIt) {
    // The entry's picture is 240 x 300 at (100, 100): a third of its width is 80 points.
    struct Case {
        engine::Point down, moveTo;
        bool claimed;
        size_t taps;
    };
    const Case cases[] = {
        {{200, 200}, {200, 200}, true, 1},
        {{200, 200}, {279, 200}, true, 1},
        {{200, 200}, {280, 200}, true, 0},
        {{200, 200}, {200, 120}, true, 0},
        // A touch that starts outside is left to others.
        {{50, 50}, {50, 50}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.moveTo.x) + "," + std::to_string(c.moveTo.y));
        auto* item = dynamic_cast<PlayTypeItem*>(kit::readLayout("Hall/ccb/PlayTypeItem.ccbi"));
        ASSERT_NE(item, nullptr);
        item->setRegionInfo(region());
        item->setCallBack(receiver.get(), ENGINE_MENU(Receiver::onTap));
        receiver->taps.clear();
        stage(item);
        EXPECT_EQ(item->getBgSize().width, 240);
        engine::test::touchDown(1, c.down);
        EXPECT_EQ(item->isSelect(), c.claimed);
        EXPECT_EQ(item->sprite()->getTexture()->name(),
                  c.claimed ? "hall/images/room_1_touch.png" : "hall/images/room_1.png");
        engine::test::touchMove(1, c.moveTo);
        engine::test::touchUp(1, c.moveTo);
        ASSERT_EQ(receiver->taps.size(), c.taps);
        if (c.taps) {
            EXPECT_EQ(receiver->taps.front(), item);
        }
        EXPECT_EQ(item->sprite()->getTexture()->name(), "hall/images/room_1.png");
        EXPECT_EQ(item->getPlayTypeId(), 1);
    }
}

TEST_F(HallEntriesTest, PrizesLeftOrTheCountdownToTheNextOnes) {
    auto* item = dynamic_cast<PlaySceneItem*>(kit::readLayout("Hall/ccb/PlaySceneItem.ccbi"));
    ASSERT_NE(item, nullptr);
    TableConfig room;
    room.scenetype = 11;
    room.goldlower = 10000;
    room.goldup = 50000;
    room.ticket = 20;
    room.desc = "Novice";
    item->setTableConfig(room);
    stage(item);
    auto text = [item](const char* name) {
        return dynamic_cast<engine::Label*>(engine::test::find(item, name))->getString();
    };
    const std::string wan = g_pLangUtil->getStr("HD_STR_WAN");
    EXPECT_EQ(text("m_pLabelSceneName"), "Novice");
    EXPECT_EQ(text("m_pLabelSceneLimitCount"), "1" + wan + "~5" + wan);
    EXPECT_EQ(text("m_pLabelSceneFare"), g_pLangUtil->getStr("STR_TICKET"));
    EXPECT_EQ(text("m_pLabelSceneFareCount"), "20");

    SceneRemainFare fare;
    fare.sceneId = 11;
    fare.remain = 4;
    item->setSceneRemainFare(fare);
    EXPECT_EQ(text("m_pLabelSceneFare"), g_pLangUtil->getStr("STR_LEFTFARES"));
    EXPECT_EQ(text("m_pLabelSceneFareCount"), "4");

    // None left: the time to the next prizes, at once, then counted down each second.
    fare.remain = 0;
    fare.nexttime = gettime() + 3725;
    item->setSceneRemainFare(fare);
    EXPECT_EQ(text("m_pLabelSceneFare"), g_pLangUtil->getStr("STR_NEXT"));
    EXPECT_EQ(text("m_pLabelSceneFareCount"), "01:02:05");
    engine::test::advance(2.0f);
    EXPECT_EQ(text("m_pLabelSceneFareCount"), "01:02:04");
    EXPECT_EQ(item->countdown(), 3723);

    // A next time in the past shows zeros and runs no countdown.
    fare.nexttime = gettime() - 10;
    item->setSceneRemainFare(fare);
    EXPECT_EQ(text("m_pLabelSceneFareCount"), "00:00:00");
    EXPECT_EQ(item->countdown(), 0);
    engine::test::advance(2.0f);
    EXPECT_EQ(text("m_pLabelSceneFareCount"), "00:00:00");
    EXPECT_EQ(item->countdown(), 0);

    // The button reports the entry.
    item->setCallBack(receiver.get(), ENGINE_MENU(Receiver::onTap));
    ASSERT_TRUE(engine::test::tapNode(engine::test::find(item, "m_pMenuItemScene")));
    EXPECT_EQ(receiver->taps, std::vector<engine::RefCounted*>{item});
}

}  // namespace
