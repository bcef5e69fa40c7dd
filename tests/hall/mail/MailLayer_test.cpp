// The mail box opened over a screen as the hall opens it: the list on entry, the rows, deletion and
// the new request, the mail count on close, and the entry's date.
#include <string>
#include <vector>

#include "tests/support/ScreenHarness.h"
#include "Core/GameEventIds.h"
#include "Core/game/HallTaskRecords.h"
#include "Core/util/Utils.h"
#include "engine/scene/Label.h"
#include "lobbylayer/HallDialogs.h"
#include "lobbylayer/mail/MailItem.h"
#include "lobbylayer/mail/MailLayer.h"

namespace mailbox {
using namespace screentest;
namespace {

// Runs the mail box against the harness's manager and checks both what it asks for and what it
// draws. A fixture test starts with open(), which puts up a new host screen and opens the box
// through HallDialogs. From then on requests are read back from manager->panelCalls, and the tests
// raise the game events that answer them. Since that call list grows through a test, a test clears
// it where only the later requests matter.
constexpr int kMailTag = HallDialogs::kTagMail;

// The month is taken from characters 5 and 6 of the stamp and the day from 8 and 9, so ten
// characters are enough and the nine of "2026-03-0" are not. Without a usable date the separators
// go as well, leaving the bare text.
TEST(MailLine, TheDateIsCutFromTheStampOrLeftOut) {
    struct Case {
        std::string stamp, line;
    };
    const Case cases[] = {
        {"2026-03-07 23:30:00", "03/07 Hello"},
        {"2026-12-31 00:00:00", "12/31 Hello"},
        {"", "Hello"},            // the time could not be converted
        {"2026-03-0", "Hello"},   // too short to hold a day
        {"2026-03-07", "03/07 Hello"},
    };
    for (const Case& c : cases) EXPECT_EQ(MailItem::mailLine(c.stamp, "/", " ", "Hello"), c.line) << c.stamp;
}

class MailLayerTest : public ScreenHarness {
protected:
    // Gives null when nothing opened or the dialog is of another class, so callers assert on it
    // before use.
    MailLayer* open() {
        host = runScreen();
        auto* box = dynamic_cast<MailLayer*>(HallDialogs::open(host, kMailTag, 100, HallDialogRequest()));
        engine::test::step(1.0f / 60);
        return box;
    }
    // Answers with one mail per pair of id and content. The time is 1770000000 plus the id, so
    // mail 7 carries 1770000007, the value from which the list test works out its date.
    void deliver(const std::vector<std::pair<int, std::string>>& mails) {
        GameMailList list;
        for (const auto& m : mails) {
            GameMail mail;
            mail.mailId = m.first;
            mail.content = m.second;
            mail.time = 1770000000 + m.first;
            list.mails.push_back(mail);
        }
        raise(GM_EVT_MAIL_LIST, &list);
        engine::test::step(1.0f / 60);
        engine::test::step(1.0f / 60);
    }
    // Keeps the order of the calls but drops those without "Mail" in them, so requests for other
    // panels cannot upset an exact comparison.
    std::vector<std::string> mailCalls() const {
        std::vector<std::string> out;
        for (const std::string& call : manager->panelCalls)
            if (call.find("Mail") != std::string::npos) out.push_back(call);
        return out;
    }
    MailItem* row(MailLayer* box, int index) {
        return dynamic_cast<MailItem*>(tableRow(box->table(), index, MailLayer::kItemTag));
    }

    TestScreen* host = nullptr;
};

TEST_F(MailLayerTest, TheListIsAskedOnEntryAndShownWhenItComes) {
    MailLayer* box = open();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(mailCalls(), std::vector<std::string>{"reqMailContent 0"});
    ASSERT_NE(box->table(), nullptr);
    EXPECT_EQ(box->cellCount(box->table()), 0);

    deliver({{7, "Welcome"}, {8, "Your prize"}});
    EXPECT_EQ(box->cellCount(box->table()), 2);
    MailItem* first = row(box, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getMailId(), 7);
    const std::string stamp = time2str(1770000007);
    // The expected date is cut from time2str's own result, so the check does not depend on which
    // day the local clock makes of that time.
    EXPECT_NE(dump().find(stamp.substr(5, 2) + lang("MAIL_STR_M") + stamp.substr(8, 2) + lang("MAIL_STR_D") +
                          "Welcome"),
              std::string::npos);

    // An empty answer must take away the two rows of the one before: each answer replaces the
    // list.
    deliver({});
    EXPECT_EQ(box->cellCount(box->table()), 0);
}

TEST_F(MailLayerTest, DeletingAsksForTheMailThenForTheWholeList) {
    MailLayer* box = open();
    ASSERT_NE(box, nullptr);
    deliver({{42, "Only mail"}});
    MailItem* only = row(box, 0);
    ASSERT_NE(only, nullptr);
    // Drops the list request made on entry, which would otherwise stand first in the comparisons
    // below.
    manager->panelCalls.clear();
    only->onClickDelectMail(nullptr);
    EXPECT_EQ(mailCalls(), std::vector<std::string>{"reqDelMail 42"});
    NormalReturn result;
    raise(GM_EVT_MAIL_DELETED, &result);
    engine::test::step(1.0f / 60);
    // The calls were not cleared in between, so this also checks the order: the list is asked for
    // again after the deletion's answer, not with the press.
    EXPECT_EQ(mailCalls(), (std::vector<std::string>{"reqDelMail 42", "reqMailContent 0"}));
}

TEST_F(MailLayerTest, CloseAndBackAskForTheCountButATouchOutsideDoesNot) {
    struct Case {
        const char* how;
        bool asksCount;
    };
    // Each way of closing removes the box, so every case opens a new one on a new host screen.
    for (const Case c : {Case{"button", true}, Case{"back", true}, Case{"outside", false}}) {
        MailLayer* box = open();
        ASSERT_NE(box, nullptr) << c.how;
        manager->panelCalls.clear();
        const std::string how = c.how;
        if (how == "button") {
            ASSERT_TRUE(tap("btnMailClose"));
        } else if (how == "back") {
            engine::test::advance(0.5f);
            pressBack();
        } else {
            ASSERT_TRUE(engine::test::tap(engine::Point(20, 20)));
        }
        engine::test::step(1.0f / 60);
        EXPECT_EQ(host->getChildByTag(kMailTag), nullptr) << c.how;
        EXPECT_EQ(mailCalls(), c.asksCount ? std::vector<std::string>{"reqMailCount"} : std::vector<std::string>{})
            << c.how;
    }
}

}  // namespace
}  // namespace mailbox
