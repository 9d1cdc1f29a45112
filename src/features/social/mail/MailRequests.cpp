// The mail requests: the listing merged into UserData.Mails, the open that marks
// read and grants once, and the delete of read mails. The mail menu is their only caller.
#include "features/social/mail/MailRequests.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Messages/CommonMsg.pb.h"
#include "Messages/MailMsg.pb.h"
#include "Messages/MailRewardMsg.pb.h"
#include "features/social/mail/UserMailView.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "state/model/UserDataIncludes.h"
#include "state/sinks/UserDataSocialSink.h"
#include "state/updates/StateTargets.h"

namespace Orvex::Mail {
namespace {

using Net::OXRestClient;
using Net::RestRequest;

constexpr std::int32_t kRewardTitleText = 10184;  // "获得"

// Copies a protobuf list into a vector of the local type, element by element; T must be
// constructible from Proto. An empty list gives an empty vector.
template <class T, class Proto>
std::vector<T> ListOf(const google::protobuf::RepeatedPtrField<Proto>& list) {
    return std::vector<T>(list.begin(), list.end());
}

}  // namespace

void GetAllMail(OXRestClient& rest,
                std::function<void(const std::vector<std::shared_ptr<Data::MailData>>&)> callback) {
    // Only the success hook is set, so the callback stays silent after a failed fetch.
    // MailMenuLogic::Init depends on this: it waits until the callback has run.
    Net::CallWith<Message::MailMsg>(
        rest, RestRequest<Message::MailMsg>("Mail", "GetAll"),
        {.Succeeded = [callback = std::move(callback)](const Message::MailMsg& reply) {
            Mail::UserMailView mails;
            Data::MailBox box(mails);
            // Merging writes through the view into UserData.Mails, so observers of the collection
            // hear of the new mails before the callback does.
            const auto added = box.Merge(reply);
            std::vector<std::shared_ptr<Data::MailData>> records;
            const auto& all = *mails.Records();
            // New mails are appended, so they are the tail of the collection. With 5 held and 2
            // added, Count is 7 and the loop takes indexes 5 and 6; with none added it takes
            // nothing and the callback gets an empty vector.
            for (int i = all.Count() - static_cast<int>(added.size()); i < all.Count(); ++i)
                records.push_back(all[i]);
            if (callback)
                callback(records);
        }});
}

namespace {

// "/Mail/<operation>" for one mail (type 1) or all it applies to: `apply` writes an accepted reply
// into the box over UserData.Mails, `refused` hears a refusal, then the callback hears every reply.
template <class Msg, class Apply>
void MailOperation(OXRestClient& rest, const char* operation, std::uint32_t type,
                   std::uint32_t mailId, Apply apply, bool showsRefusal,
                   std::function<void(const Msg&)> callback,
                   Net::RefusalShown shownIn = Net::RefusalShown::OnBar) {
    RestRequest<Msg> request("Mail", operation);
    request.AddParameter("type", type);
    request.AddParameter("mailId", mailId);
    Net::CallWith<Msg>(rest, std::move(request),
                       {.Rule =
                            [apply = std::move(apply)](const Msg& reply) {
                                // The view is made when the reply arrives and not when the request
                                // is sent, so the rule works on the collection as it is at that
                                // moment.
                                Mail::UserMailView mails;
                                Data::MailBox box(mails);
                                apply(box, reply);
                            },
                        .ShowsRefusal = showsRefusal,
                        .ShownIn = shownIn,
                        .Settled = std::move(callback)});
}

}  // namespace

void OpenMail(OXRestClient& rest, std::uint32_t type, std::uint32_t mailId,
              std::function<void(const Message::MailRewardMsg&)> callback) {
    // A refusal is shown only for type 0, and then in a dialog; a refused open of one mail shows
    // nothing here. DeleteMail differs: it passes true for both types and keeps the default bar.
    MailOperation<Message::MailRewardMsg>(
        rest, "Open", type, mailId,
        [type, mailId](Data::MailBox& box, const Message::MailRewardMsg& reply) {
            // The box hands on what the reply grants through this sink, while it marks the mails
            // read itself.
            Data::UserDataSocialSink sink;
            if (type == 1)
                box.ApplyOpen(mailId, reply, sink);
            else
                box.ApplyOpenAll(reply, sink);
            // The state is changed before the rewards are shown. The popup call gets pointers to
            // these local copies, which end with the lambda, so they are good only for the
            // duration of the call.
            const auto items = ListOf<Data::ItemProto>(reply.rewards());
            const auto supporters = ListOf<Data::SupporterProto>(reply.supporters());
            const auto surplus =
                ListOf<Data::SuperfluousSupporterProto>(reply.superfluoussupporters());
            const auto artifacts = ListOf<Data::SupporterArtifactProto>(reply.supporterartifacts());
            const auto fashions = ListOf<Data::FashionProto>(reply.fashions());
            Data::StateTargets::Current().PopRewardLists(&items, &supporters, &surplus, &artifacts,
                                                         &fashions, kRewardTitleText);
        },
        type == 0, std::move(callback), Net::RefusalShown::InDialog);
}

void DeleteMail(OXRestClient& rest, std::uint32_t type, std::uint32_t mailId,
                std::function<void(const Message::CommonMsg&)> callback) {
    MailOperation<Message::CommonMsg>(
        rest, "Delete", type, mailId,
        [type, mailId](Data::MailBox& box, const Message::CommonMsg& reply) {
            // The id matters only for type 1; the other branch removes by read state and ignores
            // it.
            if (type == 1)
                box.ApplyDelete(mailId, reply);
            else
                box.ApplyDeleteAll(reply);
        },
        true, std::move(callback));
}

}  // namespace Orvex::Mail
