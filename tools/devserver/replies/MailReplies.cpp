// Mail: the count per mail type, the list and deleting.
#include "Mail.pb.h"
#include "tools/devserver/replies/Replies.h"

namespace devserver {

const std::vector<Reply>& mailReplies() {
    static const std::vector<Reply> table = {
        {130, "mail count", [](Request& r) {
             mail::Rsp_MailsCountMsg m;
             auto* count = m.add_countinfo();
             count->set_typeid_(1);
             count->set_count(1);
             m.set_total(1);
             r.reply(m);
         }},
        {131, "mail list", [](Request& r) {
             mail::Rsp_MailsListMsg m;
             auto* mail = m.add_mail();
             mail->set_content("Welcome to the hall. Good luck at the tables!");
             mail->set_typeid_(1);
             mail->set_hadread(false);
             mail->set_mailid(1);
             mail->set_time(nowSeconds() - 3600);
             m.set_empty(false);
             r.reply(m);
         }},
        {132, "mail delete", [](Request& r) { r.replyNormal(0, "deleted"); }},
    };
    return table;
}

}  // namespace devserver
