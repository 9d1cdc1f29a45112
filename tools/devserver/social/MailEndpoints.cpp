// Contract "Mail" of the local server and "/Dev/SendMail": mails live in SQLite, announced by push
// 17 (and carried by the login's record, for a player away when they came) and opened into the
// record once (an exact resend gets the first reply from the server's cache, granting nothing).
#include <optional>
#include <string>
#include <vector>

#include "Messages/CommonMsg.pb.h"
#include "Messages/MailMsg.pb.h"
#include "Messages/MailRewardMsg.pb.h"
#include "data/core/CharacterData.h"
#include "data/social/MailBox.h"
#include "data/social/PushBody.h"
#include "devserver/DevServer.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/DevHttpError.h"
#include "devserver/http/Refusal.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/social/DevGuilds.h"
#include "devserver/social/DevSocial.h"
#include "devserver/state/DevState.h"

namespace devserver {
namespace {

using Orvex::Data::CharacterDataProto;
using Orvex::Data::MailProto;
using Orvex::Message::CommonMsg;
using Orvex::Message::MailRewardMsg;

// A mail together with its opened state, kept apart so the state can still be tested without
// looking into the mail.
struct StoredMail {
    MailProto Mail;
    bool Opened = false;
};

std::vector<StoredMail> MailsOf(DevState& state, std::uint32_t player) {
    std::vector<StoredMail> mails;
    for (auto& m : DevSocial::StoredMails(state, player)) {
        // The flag is read before the mail is moved. Inside the braces the move comes first, so
        // reading it there would look at a moved-from message.
        const bool opened = m.isread();
        mails.push_back({std::move(m), opened});
    }
    return mails;
}

// Lists the caller's mails, opened and unopened alike, and marks nothing as opened; that is left
// to Open.
Orvex::Message::MailMsg GetAll(const DevRequest& request) {
    Orvex::Message::MailMsg reply;
    for (auto& m : MailsOf(request.State(), DevSocial::Self(request)))
        *reply.add_mails() = std::move(m.Mail);
    return reply;
}

// The attachments onto the record and the reply.
void Grant(const MailProto& mail, CharacterDataProto& record, MailRewardMsg& reply) {
    using Kind = Orvex::Data::MailBox::AttachmentKind;
    // Ids and counts are parallel lists matched by index. Where the count list is shorter, the
    // count is 0: with three ids and two counts, the third attachment gets 0.
    for (int i = 0; i < mail.itemid_size(); ++i) {
        const std::uint32_t id = mail.itemid(i);
        const std::int64_t count = i < mail.itemcount_size() ? mail.itemcount(i) : 0;
        // The kind is looked up by index, not by id, and decides which list of the record grows.
        // The count is used in the default case alone; the other kinds add one element per
        // attachment. Each case also adds to the reply, so the reply shows what the record gained.
        switch (Orvex::Data::MailBox::KindOf(mail, i)) {
            case Kind::Supporter: {
                auto* s = record.add_supporters();
                s->set_id(id);
                s->set_level(1);
                *reply.add_supporters() = *s;
                break;
            }
            case Kind::Fashion: {
                auto* f = record.add_fashions();
                f->set_id(id);
                *reply.add_fashions() = *f;
                break;
            }
            case Kind::SupporterArtifact: {
                auto* a = record.add_supporterartifacts();
                // The size is taken after the new element was added and so counts it: with 4
                // artifacts held before, the new one gets id 100005. The attachment's own id goes
                // into eid.
                a->set_id(static_cast<std::uint32_t>(record.supporterartifacts_size()) + 100000);
                a->set_eid(id);
                a->set_level(1);
                *reply.add_supporterartifacts() = *a;
                break;
            }
            default: {
                // Gold, coin and diamonds go to their own fields, as every other grant does.
                AddHolding(record, id, count, nullptr);
                auto* reward = reply.add_rewards();
                reward->set_id(id);
                reward->set_count(count);
            }
        }
    }
}

// type 1: the one unopened mail; type 0 with mailId 0: every unopened mail with attachments.
MailRewardMsg Open(const DevRequest& request) {
    const std::int64_t type = request.Int("type");
    const std::uint32_t mailId = DevSocial::Id(request, "mailId");
    // Type 1 works with the given mailId, while type 0 must come with mailId 0. Type 0 with mailId
    // 12 is refused, as is any other type, before the mails are read.
    if (!(type == 1 || (type == 0 && mailId == 0)))
        return RefusedReply<MailRewardMsg>("参数错误");
    DevState& state = request.State();
    const std::uint32_t self = DevSocial::Self(request);
    // The mails are read, granted and marked opened in one transaction: an attachment is granted
    // once however many opens cross.
    return Transact<MailRewardMsg>(state, [&](MailRewardMsg& reply) {
        std::vector<StoredMail> opening;
        for (auto& m : MailsOf(state, self)) {
            // Only the caller's own mails are searched, so another player's mailId matches
            // nothing. Type 1 also accepts a mail without attachments, which is then just marked
            // opened; type 0 passes over such mails and leaves them unopened.
            if (!m.Opened && (type == 1 ? m.Mail.id() == mailId : m.Mail.itemid_size() > 0))
                opening.push_back(std::move(m));
        }
        if (opening.empty())
            throw Refusal{type == 1 ? "邮件不存在或已打开" : "没有可领取的邮件"};
        // All chosen mails are granted in one change of the record, and their attachments gather
        // in the same reply.
        DevGuilds::ChangeCharacter(state, self, [&](CharacterDataProto& r) {
            for (const auto& m : opening)
                Grant(m.Mail, r, reply);
        });
        // The id alone is enough here, because the mails in opening were taken from this player's
        // own list.
        for (const auto& m : opening)
            state.Execute("UPDATE mails SET opened = 1 WHERE id = ?", {std::int64_t{m.Mail.id()}});
    });
}

// type 1: the one mail, once opened; type 0 with mailId 0: every opened mail.
CommonMsg Delete(const DevRequest& request) {
    const std::int64_t type = request.Int("type");
    const std::uint32_t mailId = DevSocial::Id(request, "mailId");
    const std::uint32_t self = DevSocial::Self(request);
    DevState& state = request.State();
    if (!(type == 1 || (type == 0 && mailId == 0)))
        return RefusedReply<CommonMsg>("参数错误");
    return Transact<CommonMsg>(state, [&](CommonMsg&) {
        // Unopened mails stay, so attachments not yet claimed survive a delete of everything.
        // Having no opened mail to delete is not refused.
        if (type == 0) {
            state.Execute("DELETE FROM mails WHERE player = ? AND opened = 1",
                          {std::int64_t{self}});
            return;
        }
        // Matching the player as well as the id is what keeps the delete below, which goes by id
        // alone, to the caller's own mails. An unopened mail is refused so that its attachments
        // are not lost.
        const auto rows = state.Select("SELECT opened FROM mails WHERE id = ? AND player = ?",
                                       {std::int64_t{mailId}, std::int64_t{self}});
        if (rows.empty() || std::get<std::int64_t>(rows[0][0]) == 0)
            throw Refusal{"邮件不存在或未打开"};
        state.Execute("DELETE FROM mails WHERE id = ?", {std::int64_t{mailId}});
    });
}

// "/Dev/SendMail" (player, title, subtitle, "item" fields "id:count:kind"): a mail for a character,
// announced by push 17.
CommonMsg SendMail(const DevRequest& request) {
    const std::uint32_t player = DevSocial::Id(request, "player");
    DevSocial::RequireCharacter(request, player);
    MailProto mail;
    mail.set_title(request.Text("title"));
    mail.set_subtitle(request.TextOr("subtitle", ""));
    // For "12:5:3" the colons are at 2 and 4, so the id is "12", the count is the one character
    // from 3, "5", and the kind is "3". For "12:5" there is no second colon: the count runs to the
    // end of the text and the kind becomes 1. For "12" the count stays empty and the item is
    // rejected.
    for (const std::string& item : request.All("item")) {
        const auto first = item.find(':');
        const auto second = first == std::string::npos ? first : item.find(':', first + 1);
        const auto id = Orvex::Data::ParseNumber<std::uint32_t>(item.substr(0, first));
        const auto count = first == std::string::npos
                               ? std::nullopt
                               : Orvex::Data::ParseNumber<std::int64_t>(
                                     item.substr(first + 1, second - first - 1));
        const auto kind = second == std::string::npos
                              ? std::optional<std::int32_t>(1)
                              : Orvex::Data::ParseNumber<std::int32_t>(item.substr(second + 1));
        if (!id || !count || !kind)
            throw DevHttpError(400, "item is not id:count:kind");
        // The format is checked first, so the count is known to hold a value here. Zero and
        // negative counts are rejected.
        if (*count < 1)
            throw DevHttpError(400, "item count below 1");
        // The three lists grow together, so one index names the id, count and kind of the same
        // attachment when Grant walks the mail.
        mail.add_itemid(*id);
        mail.add_itemcount(*count);
        mail.add_itemtype(*kind);
    }
    CommonMsg reply;
    reply.set_success(true);
    // Delivery comes after the loop, so one bad item means no mail is sent at all. The number
    // DeliverMail returns becomes the reply's message text.
    reply.set_message(std::to_string(DevSocial::DeliverMail(request, player, std::move(mail))));
    return reply;
}

}  // namespace
}  // namespace devserver

using Orvex::Message::CommonMsg;
using Orvex::Message::MailRewardMsg;

DEVSERVER_ENDPOINT(Game, "Mail", "GetAll", Orvex::Message::MailMsg, devserver::GetAll);
DEVSERVER_ENDPOINT(Game, "Mail", "Open", MailRewardMsg, devserver::Open);
DEVSERVER_ENDPOINT(Game, "Mail", "Delete", CommonMsg, devserver::Delete);
DEVSERVER_ENDPOINT(Game, "Dev", "SendMail", CommonMsg, devserver::SendMail);
