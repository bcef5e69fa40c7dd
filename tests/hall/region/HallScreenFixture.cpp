/*
 * Sets up a hall screen on a fixed configuration and lets a test read back what the screen did.
 * SetUp resets the shared game manager and hands it to the lobby, then a test plugs in recording
 * dialogs and opens the screen with openHall. From there each opened dialog lands in one static
 * list, while purchases, click reports and game starts are picked out of the platform's and the
 * manager's call logs by their prefix. The manager, the dialog list and the dialog table outlive a
 * single test, so set-up and tear-down must clear them.
 */
#include "tests/hall/region/HallScreenFixture.h"

#include "engine/scene/Layer.h"
#include "lobbylayer/HallDialogs.h"

namespace halltest {

namespace {

// The dialog table takes plain function pointers, which cannot carry a tag, so each tag gets its
// own instance with the tag compiled in. The record holds a bare pointer and does not keep the
// layer alive.
template <int Tag>
engine::Node* openRecorded(const HallDialogRequest& request) {
    PluggedDialog dialog;
    dialog.tag = Tag;
    dialog.request = request;
    dialog.node = engine::Layer::create();
    HallScreenTest::opened().push_back(dialog);
    return dialog.node;
}

// Maps a run-time tag to the instance compiled for it. A tag without a row gets an entry whose
// open was never set, so recording another dialog needs a new row here.
HallDialogs::Entry recordedEntry(int tag) {
    using Open = engine::Node* (*)(const HallDialogRequest&);
    static const std::pair<int, Open> kOpeners[] = {
        {HallDialogs::kTagVip, &openRecorded<HallDialogs::kTagVip>},
        {HallDialogs::kTagActivity, &openRecorded<HallDialogs::kTagActivity>},
        {HallDialogs::kTagMail, &openRecorded<HallDialogs::kTagMail>},
        {HallDialogs::kTagRank, &openRecorded<HallDialogs::kTagRank>},
        {HallDialogs::kTagShop, &openRecorded<HallDialogs::kTagShop>},
        {HallDialogs::kTagOption, &openRecorded<HallDialogs::kTagOption>},
        {HallDialogs::kTagSelfInfo, &openRecorded<HallDialogs::kTagSelfInfo>},
        {HallDialogs::kTagFirstRecharge, &openRecorded<HallDialogs::kTagFirstRecharge>},
        {HallDialogs::kTagPrompt, &openRecorded<HallDialogs::kTagPrompt>},
        {HallDialogs::kTagSevenDays, &openRecorded<HallDialogs::kTagSevenDays>},
        {HallDialogs::kTagNewerGive, &openRecorded<HallDialogs::kTagNewerGive>},
    };
    HallDialogs::Entry entry;
    for (const auto& opener : kOpeners)
        if (opener.first == tag) entry.open = opener.second;
    return entry;
}

// The senceid values match the scenetype values of the tables in configWith; regions passed in
// their place still meet those same five tables.
const char* kRegions = R"(
        <region senceid="11" normalpic="hall/images/room_1.png" touchpic="hall/images/room_1_touch.png" spacey="10" sencetype="1" name="Snatch" desc="Snatch the banker"/>
        <region senceid="12" normalpic="hall/images/room_1.png" touchpic="hall/images/room_1_touch.png" spacey="10" sencetype="1" name="Snatch" desc="Snatch the banker"/>
        <region senceid="21" normalpic="hall/images/room_2.png" touchpic="hall/images/room_2_touch.png" spacey="10" sencetype="2" name="World war" desc="World war"/>
        <region senceid="31" normalpic="hall/images/room_3.png" touchpic="hall/images/room_3_touch.png" spacey="10" sencetype="3" name="Hundred" desc="Hundred players"/>
        <region senceid="41" normalpic="hall/images/room_4.png" touchpic="hall/images/room_4_touch.png" spacey="10" sencetype="4" name="Athletics" desc="Athletics"/>)";

}  // namespace

HallManager& HallScreenTest::hall() {
    // One for the run: a game manager waits for its network loop when it goes.
    static HallManager* manager = new HallManager();
    return *manager;
}

// Static because the openers are free functions with no fixture object to write to.
std::vector<PluggedDialog>& HallScreenTest::opened() {
    static std::vector<PluggedDialog> dialogs;
    return dialogs;
}

const char* const HallScreenTest::kPaySences = R"(
    <paysences>
        <paysence payid="1" goodid="1" goodcount="3"/>
        <paysence payid="3" goodid="2" goodcount="4"/>
    </paysences>)";

std::string HallScreenTest::configWith(const std::string& regions, const std::string& extra,
                                       const std::string& paySences) {
    // The literal starts right at the XML declaration, since nothing may come before it in a
    // document. An empty `regions` falls back to the five above, whereas an empty `paySences`
    // leaves that section out; `extra` goes in directly under the root, so it must hold whole
    // elements.
    return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<gameconfig>
    <webs><web webkey="gamehelpurl" weburl="http://127.0.0.1:18080/help"/></webs>
    <regions>)") +
           (regions.empty() ? kRegions : regions) + R"(
    </regions>
    <goods channel="default">
        <good goodid="1" goodname="VIP pack" gooddesc="VIP" goodpic="good_1.png" goodmoney="6" coin="60000" goodtype="1" flag="0" onoff="1" platcoincount="0" platcointype=""/>
        <good goodid="2" goodname="Small pack" gooddesc="Coins" goodpic="good_2.png" goodmoney="0.1" coin="1000" goodtype="2" flag="0" onoff="1" platcoincount="0" platcointype=""/>
    </goods>
    <scenes>
        <table scenetype="11" multyuser="0" goldup="5000" goldlower="1000" ticket="5" desc="Novice" flag="-1" goodid="1" goodcount="2"/>
        <table scenetype="12" multyuser="0" goldup="-1" goldlower="5000" ticket="50" desc="Expert" flag="1" goodid="2" goodcount="1"/>
        <table scenetype="21" multyuser="0" goldup="20000" goldlower="2000" ticket="0" desc="World war" flag="0" goodid="-1" goodcount="0"/>
        <table scenetype="31" multyuser="1" goldup="-1" goldlower="10000" ticket="0" desc="Hundred" flag="0" goodid="-1" goodcount="0"/>
        <table scenetype="41" multyuser="0" goldup="100000" goldlower="500" ticket="10" desc="Athletics" flag="0" goodid="99" goodcount="1"/>
    </scenes>
    <givecoins><protect lowcoin="1000" givecoin="2000" count="3"/></givecoins>)" +
           paySences + R"(
    <newgives><newgive fare="5" coins="3000"/></newgives>)" +
           extra + R"(
</gameconfig>
)";
}

std::string HallScreenTest::serverConfig() {
    return configWith("", "");
}

void HallScreenTest::SetUp() {
    ScreenHarness::SetUp();
    // The manager lives for the whole run, so both its inherited state and the records the hall
    // polls are put back before each test.
    hall().reset();
    hall().resetRecords();
    g_lobby.setGameManager(&hall());
    opened().clear();
    // The last room is stored in a singleton and would carry over from the test before. No
    // configured room has id 1.
    setLastRoom(1);
}

void HallScreenTest::TearDown() {
    // Plugging an empty entry takes the recorder out again; a tag listed twice is just emptied
    // twice.
    for (int tag : m_plugged) HallDialogs::plug(tag, HallDialogs::Entry());
    m_plugged.clear();
    ScreenHarness::TearDown();
}

TableLayer* HallScreenTest::openHall() {
    // A change to the current scene is ignored: a new hall screen needs the registry's history gone.
    if (currentScene() == 2) SceneControl::instance()->resetForTest();
    showScene(2);
    engine::test::advance(0.05f);
    // Cleared only after the screen has had time to enter, so later checks see just what the test
    // triggers. The platform's log is not cleared here, so purchases() and reports() still include
    // calls made on entry.
    hall().calls.clear();
    return screenAs<TableLayer>();
}

void HallScreenTest::plugRecorded(const std::vector<int>& tags) {
    for (int tag : tags) {
        HallDialogs::plug(tag, recordedEntry(tag));
        m_plugged.push_back(tag);
    }
}

CommonDialog* HallScreenTest::commonDialog(int tag) {
    engine::Node* root = screen();
    return root ? dynamic_cast<CommonDialog*>(root->getChildByTag(tag)) : nullptr;
}

std::vector<std::string> HallScreenTest::purchases() const {
    std::vector<std::string> out;
    for (const std::string& call : plat->calls)
        if (call.rfind("buy ", 0) == 0) out.push_back(call);
    return out;
}

std::vector<std::string> HallScreenTest::reports() const {
    std::vector<std::string> out;
    for (const std::string& call : plat->calls) {
        if (call.rfind("report ", 0) != 0) continue;
        // The id sits between the last space and the next '|': "report x 12|3" gives "12". The
        // prefix check ensures there is a space, and with no '|' the length becomes huge and
        // substr takes the rest.
        const std::string::size_type bills = call.rfind(' ');
        out.push_back(call.substr(bills + 1, call.find('|', bills) - bills - 1));
    }
    return out;
}

std::vector<std::string> HallScreenTest::starts() const {
    std::vector<std::string> out;
    // The prefix has no trailing space, so whatever follows the name, arguments included, stays in
    // the returned text.
    for (const std::string& call : hall().calls)
        if (call.rfind("startGame", 0) == 0) out.push_back(call);
    return out;
}

engine::Node* findNode(const std::string& name) {
    engine::Scene* scene = engine::Director::instance()->runningScene();
    return scene ? engine::test::find(scene, name) : nullptr;
}

}  // namespace halltest
