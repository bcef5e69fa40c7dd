// The profile panel opened over a screen as the hall opens it, with its nickname dialog and avatar
// chooser, against the scripted game manager and the recording platform.
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ScreenHarness.h"
#include "Core/GameInfoSave.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "lobbylayer/HallDialogs.h"
#include "lobbylayer/infocenter/ChangeHeadLayer.h"
#include "lobbylayer/infocenter/ModiNikeNameLayer.h"
#include "lobbylayer/infocenter/ProfileRules.h"
#include "lobbylayer/infocenter/SelfInfoLayer.h"
#include "lobbylayer/kit/ScreenKit.h"

namespace infocenter {
using namespace screentest;
namespace {

// The tests save a name, an avatar and a user record, open the panel through the hall's dialog
// table, and then drive it by button names and touches. The nickname dialog and the avatar chooser
// are both looked up on the host under one tag, not inside the panel. Outcomes are read from three
// places: the labels, the platform's toasts, and the requests recorded in the manager's
// panelCalls. Saved data is put in place before open(), so that the panel has it when it is built.
constexpr int kPanelTag = HallDialogs::kTagSelfInfo;
constexpr int kDialogTag = SelfInfoLayer::kTagProfileDialog;

// The configuration without an avatar pack: the packaged avatars, the chooser opens at once.
std::string withoutAvatarPack(std::string config) {
    // This must match the harness configuration character for character; if it is not found, the
    // configuration goes back unchanged and still names the pack.
    const std::string line = "<resource module=\"head\" resversion=\"2\"/>";
    const std::size_t at = config.find(line);
    if (at != std::string::npos) config.erase(at, line.size());
    return config;
}

class SelfInfoTest : public ScreenHarness {
protected:
    std::string serverConfig() override { return withoutAvatarPack(ScreenHarness::serverConfig()); }
    // Each call runs a new host screen, so a test may open the panel more than once. The result is
    // null when the table gives no SelfInfoLayer, which is why the callers assert on it first.
    SelfInfoLayer* open() {
        host = runScreen();
        auto* panel = dynamic_cast<SelfInfoLayer*>(HallDialogs::open(host, kPanelTag, 100, HallDialogRequest()));
        engine::test::step(1.0f / 60);
        return panel;
    }
    // A missing label yields a text naming the node, so a failed comparison tells an absent label
    // from an empty one.
    static std::string text(const char* name) {
        auto* label = dynamic_cast<engine::Label*>(node(name));
        return label ? label->getString() : "<no label " + std::string(name) + ">";
    }
    std::vector<std::string> modifyCalls() const {
        std::vector<std::string> out;
        // Only entries that begin with the request's name are kept, whole, so the tests can
        // compare the arguments, written as nickname|gender|avatar.
        for (const std::string& call : manager->panelCalls)
            if (call.rfind("reqModifyUserInfo", 0) == 0) out.push_back(call);
        return out;
    }

    TestScreen* host = nullptr;
};

TEST_F(SelfInfoTest, ThePanelShowsTheRecordAndTheSavedNameAndAvatar) {
    manager->user.gameinfo.coin = 12345;
    manager->user.gameinfo.gameGold = 7;
    manager->user.gameinfo.win = 3;
    manager->user.gameinfo.loss = 1;
    GameInfoSave::instance()->setNickName(manager->userId, "AVeryLongNickname");
    GameInfoSave::instance()->setHeadIndex(manager->userId, 12);
    ASSERT_NE(open(), nullptr);

    EXPECT_EQ(text("m_pLabCoin"), "12345");
    EXPECT_EQ(text("m_pLabDiamond"), "7");
    EXPECT_EQ(text("m_pLabWinRate"), "75%");
    // The expected text is made from the packaged pattern by replacing the three characters of {1}
    // with the count. The pattern must contain {1}: otherwise find gives npos and replace throws.
    EXPECT_EQ(text("m_pLabWin"), lang("JUSHU").replace(lang("JUSHU").find("{1}"), 3, "3") + " / " +
                                     lang("JUSHU").replace(lang("JUSHU").find("{1}"), 3, "1"));
    EXPECT_EQ(text("m_pLabID"), "ID:4242");
    // The name is too long for its label and must end in two dots; how many characters stay is
    // left open here.
    const std::string shown = text("m_pLabNickname");
    EXPECT_NE(shown, "AVeryLongNickname");
    EXPECT_EQ(shown.substr(shown.size() - 2), "..");
    auto* head = dynamic_cast<engine::Sprite*>(node("m_pSpHead"));
    ASSERT_NE(head, nullptr);
    // The avatar is recognised by its image name in the dumped tree, the saved index 12 giving
    // head_12.png.
    EXPECT_NE(dump().find("head_12.png"), std::string::npos);
    EXPECT_EQ(text("m_LabelStatic3"), lang("SELFINFO_STR_SHENGLV"));
    EXPECT_NE(static_cast<SelfInfoLayer*>(host->getChildByTag(kPanelTag))->progress(), nullptr);
}

TEST_F(SelfInfoTest, TheVipBadgeShowsOnlyForVipPlayers) {
    // The level is set before each opening, and every round gets its own host and panel.
    for (int vip : {0, 1}) {
        manager->user.gameinfo.vipLv = vip;
        ASSERT_NE(open(), nullptr);
        EXPECT_EQ(node("m_pSpriteVIP")->isVisible(), vip >= 1) << vip;
    }
}

TEST_F(SelfInfoTest, TheNicknameDialogRefusesThenSavesAndAsks) {
    GameInfoSave::instance()->setNickName(manager->userId, "Old");
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(tap("btnNick"));
    auto* dialog = dynamic_cast<ModiNikeNameLayer*>(host->getChildByTag(kDialogTag));
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->editBox(), nullptr);
    EXPECT_EQ(dialog->editBox()->getText(), "Old");

    // One character is below the minimum of two, so this is refused for its length.
    dialog->editBox()->setText("x");
    ASSERT_TRUE(tap("btnOk"));
    EXPECT_EQ(plat->toasts(), std::vector<std::string>{lang("NICKNAME_ERROR")});
    EXPECT_EQ(host->getChildByTag(kDialogTag), dialog);  // still open, nothing asked
    EXPECT_TRUE(modifyCalls().empty());

    // The word follows a harmless prefix, which shows that it is found inside a name and not only
    // as the whole of it. Toasts add up, hence the look at the last one.
    dialog->editBox()->setText(std::string("my") + lang("SENSITIVE_WORD_1"));
    ASSERT_TRUE(tap("btnOk"));
    EXPECT_EQ(plat->toasts().back(), lang("STR_CHAT_SENSITIVE"));

    dialog->editBox()->setText("NewName");
    ASSERT_TRUE(tap("btnOk"));
    EXPECT_EQ(host->getChildByTag(kDialogTag), nullptr);
    // Exactly one entry shows that the two refused attempts asked for nothing. Gender and avatar
    // stay empty because only the name changes.
    EXPECT_EQ(modifyCalls(), std::vector<std::string>{"reqModifyUserInfo NewName||"});
    // The name is saved and shown as soon as it is sent, unlike the avatar, whose saved index
    // waits.
    EXPECT_EQ(GameInfoSave::instance()->getNickName(manager->userId), "NewName");
    EXPECT_EQ(text("m_pLabNickname"), "NewName");
}

TEST_F(SelfInfoTest, ThePackagedSearchWordsAreNotEmpty) {
    // An empty word refuses nothing, so a blank text under one of these keys would switch its
    // check off without any error.
    for (const char* key : {"SENSITIVE_WORD_1", "SENSITIVE_WORD_2", "NICKNAME_ERROR3", "NICKNAME_ERROR4"})
        EXPECT_FALSE(lang(key).empty()) << key;
}

TEST_F(SelfInfoTest, EachPackagedSearchWordFitsANicknameSoItsCheckCanRefuseOne) {
    // (word key, the refusal of a nickname holding the word): a word longer than a nickname may be
    // could never be found in one.
    const std::vector<std::string> sensitive = {lang("SENSITIVE_WORD_1"), lang("SENSITIVE_WORD_2")};
    const std::vector<std::string> reserved = {lang("NICKNAME_ERROR3"), lang("NICKNAME_ERROR4")};
    const std::pair<const char*, const char*> cases[] = {{"SENSITIVE_WORD_1", "STR_CHAT_SENSITIVE"},
                                                         {"SENSITIVE_WORD_2", "STR_CHAT_SENSITIVE"},
                                                         {"NICKNAME_ERROR3", "NICKNAME_ERROR5"},
                                                         {"NICKNAME_ERROR4", "NICKNAME_ERROR5"}};
    for (const auto& c : cases) {
        // The length is checked before the words, so a nickname over 18 bytes would get
        // NICKNAME_ERROR whatever it holds. With the leading letter, a word may take at most 17
        // bytes.
        const std::string nick = "A" + lang(c.first);
        EXPECT_LE(nick.size(), 18u) << c.first;
        EXPECT_EQ(profile::nickNameRefusal(nick, sensitive, reserved), c.second) << c.first;
    }
    // The length refusal names the limit, for a name too long as for one too short.
    EXPECT_EQ(profile::nickNameRefusal(std::string(19, 'a'), sensitive, reserved), "NICKNAME_ERROR");
    // The limit is written out in the packaged text, so changing it in the rules means changing
    // the text too.
    EXPECT_NE(lang("NICKNAME_ERROR").find("18"), std::string::npos) << lang("NICKNAME_ERROR");
}

TEST_F(SelfInfoTest, TheChooserReportsTheTappedOrTheSavedAvatar) {
    // Avatars 9 and 10 lie on either side of the gender bound: 9 is sent as M and 10 as F, so the
    // request shows that the gender follows the chosen avatar.
    GameInfoSave::instance()->setHeadIndex(manager->userId, 9);
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(tap("btnHead"));
    auto* chooser = dynamic_cast<ChangeHeadLayer*>(host->getChildByTag(kDialogTag));
    ASSERT_NE(chooser, nullptr);
    ASSERT_NE(chooser->item(9), nullptr);
    EXPECT_TRUE(chooser->item(9)->isSelected());
    chooser->onHeadSelect(chooser->item(10));
    EXPECT_FALSE(chooser->item(9)->isSelected());
    EXPECT_TRUE(chooser->item(10)->isSelected());
    ASSERT_TRUE(tap("btnOk"));
    EXPECT_EQ(host->getChildByTag(kDialogTag), nullptr);
    // Only asked: the saved avatar changes when the service accepts.
    EXPECT_EQ(modifyCalls(), std::vector<std::string>{"reqModifyUserInfo |F|10"});
    EXPECT_EQ(GameInfoSave::instance()->getHeadIndex(manager->userId), 9);

    // Opened again and confirmed without a choice, the chooser starts from the saved 9, not from
    // the 10 asked for before, and still sends a request.
    ASSERT_TRUE(tap("btnHead"));
    ASSERT_TRUE(tap("btnOk"));
    EXPECT_EQ(modifyCalls().back(), "reqModifyUserInfo |M|9");
}

TEST_F(SelfInfoTest, ADragOnAnAvatarSelectsNothing) {
    GameInfoSave::instance()->setHeadIndex(manager->userId, 0);
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(tap("btnHead"));
    auto* chooser = dynamic_cast<ChangeHeadLayer*>(host->getChildByTag(kDialogTag));
    ASSERT_NE(chooser, nullptr);
    ChangeHeadItem* item = chooser->item(1);
    const engine::Point at = item->convertToWorldSpace(engine::Point(0, 0));
    // The drag has to start inside the visible part of the grid, so this is settled before any
    // touch is sent.
    ASSERT_TRUE(ChangeHeadItem::visibleGrid().contains(at));
    engine::Touch touch(1, at);
    ASSERT_TRUE(item->touchBegan(&touch));
    // Moving 60 units sideways turns the touch into a drag, so lifting it must leave avatar 0
    // selected.
    engine::Touch moved(1, engine::Point(at.x + 60, at.y));
    item->touchMoved(&moved);
    item->touchEnded(&moved);
    EXPECT_EQ(chooser->getSelectedIndex(), 0);
    // The same touch without the move does select avatar 1, which shows that the movement alone
    // held the selection back.
    ASSERT_TRUE(item->touchBegan(&touch));
    item->touchEnded(&touch);
    EXPECT_EQ(chooser->getSelectedIndex(), 1);
}

TEST_F(SelfInfoTest, ATouchOutsideTheBackgroundClosesThePanel) {
    ASSERT_NE(open(), nullptr);
    // The first tap falls on the background and must leave the panel open; the second, near the
    // corner, lies outside it. Both are reported as handled, so the return value does not tell
    // them apart, only the panel's presence does.
    EXPECT_TRUE(engine::test::tap(engine::Point(480, 288)));
    EXPECT_NE(host->getChildByTag(kPanelTag), nullptr);
    EXPECT_TRUE(engine::test::tap(engine::Point(20, 20)));
    engine::test::step(1.0f / 60);
    EXPECT_EQ(host->getChildByTag(kPanelTag), nullptr);
}

}  // namespace
}  // namespace infocenter
