// Mail: each player's mail box, seeded with a few mails when first asked for, its count per mail
// type, the list, and deleting by id. A deletion of ids the box does not hold changes nothing and
// is answered with result 1.
#include <algorithm>
#include <map>

#include "Mail.pb.h"
#include "tools/devserver/ServerLog.h"
#include "tools/devserver/replies/Replies.h"

namespace devserver {
namespace {

// Each handler that uses the box calls this first, so the order of requests does not matter. The
// flag, not an empty box, records the seeding; otherwise a player who deleted every mail would get
// them all back.
void seedMails(Profile& p) {
    if (p.mailSeeded) return;
    p.mailSeeded = true;
    const int now = nowSeconds();
    p.mails = {
        {1, 1, now - 3600, "Welcome to the hall. Good luck at the tables!"},
        {2, 1, now - 1800, "Your first-week gifts are waiting in the seven-day calendar."},
        {3, 2, now - 600, "The stars of the day are rewarded: see the rankings."},
    };
}

void replyCount(Request& r) {
    seedMails(r.player);
    // Types without mail get no entry. The seeded box gives type 1 a count of 2 and type 2 a count
    // of 1, with a total of 3.
    std::map<int, int> perType;
    for (const StoredMail& m : r.player.mails) ++perType[m.type];
    mail::Rsp_MailsCountMsg msg;
    for (const auto& [type, count] : perType) {
        auto* c = msg.add_countinfo();
        c->set_typeid_(type);
        c->set_count(count);
    }
    msg.set_total(static_cast<int>(r.player.mails.size()));
    r.reply(msg);
}

void replyList(Request& r) {
    seedMails(r.player);
    mail::Rsp_MailsListMsg msg;
    for (const StoredMail& m : r.player.mails) {
        auto* out = msg.add_mail();
        out->set_content(m.content);
        out->set_typeid_(m.type);
        // Listing marks nothing as read, so a mail shows as unread each time.
        out->set_hadread(false);
        out->set_mailid(m.id);
        out->set_time(m.time);
    }
    msg.set_empty(r.player.mails.empty());
    r.reply(msg);
}

void deleteMails(Request& r) {
    mail::Req_DelMail req;
    if (!req.ParseFromString(r.frame.body)) {
        r.replyNormal(2, "unreadable deletion");
        return;
    }
    // Without seeding here, a deletion sent as the first request would find an empty box, and the
    // mail would appear afterwards.
    seedMails(r.player);
    std::vector<StoredMail>& box = r.player.mails;
    const size_t before = box.size();
    // The mails that stay keep their order. Ids 2, 2 and 9 against the seeded box remove one mail
    // and leave two: a repeated id counts once and an unknown one is ignored, so the answer is
    // still result 0.
    box.erase(std::remove_if(box.begin(), box.end(),
                             [&req](const StoredMail& m) {
                                 return std::find(req.mailids().begin(), req.mailids().end(), m.id) !=
                                        req.mailids().end();
                             }),
              box.end());
    const size_t removed = before - box.size();
    logLine("game: user %d deleted %zu mail(s), %zu left", r.player.userId, removed, box.size());
    if (removed == 0) {
        r.replyNormal(1, "no such mail");
        return;
    }
    r.replyNormal(0, "deleted");
}

}  // namespace

const std::vector<Reply>& mailReplies() {
    static const std::vector<Reply> table = {
        {130, "mail count", replyCount},
        {131, "mail list", replyList},
        {132, "mail delete", deleteMails},
    };
    return table;
}

}  // namespace devserver
