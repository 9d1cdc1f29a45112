// Contract "Friend" of the local server. Relations live in the characters' own records (both
// sides changed together, the other side told by push 15); acts 7 to 9 change the caller's own
// name, portrait and mood.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Messages/CommonMsg.pb.h"
#include "Messages/FriendMsg.pb.h"
#include "data/core/ConfigsExtensions.h"
#include "data/core/PlayerTexts.h"
#include "data/social/EmojiTables.h"
#include "data/social/FriendRules.h"
#include "devserver/DevServer.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/Refusal.h"
#include "devserver/state/ModeRecord.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/social/DevGuilds.h"
#include "devserver/social/DevSocial.h"
#include "devserver/state/DevState.h"
#include "devserver/state/DevTables.h"

namespace devserver {
namespace {

using Orvex::Data::CharacterDataProto;
using Orvex::Data::FriendProto;
using Orvex::Data::FriendRules;
using Orvex::Message::CommonMsg;
using Orvex::Message::SeveralPlayerMsg;

// The relations (friends, follows, fans, blocks) one record holds at most.
constexpr int kMostRelations = 200;

FriendProto& RelationOf(CharacterDataProto& record, std::uint32_t other) {
    for (FriendProto& f : *record.mutable_friends()) {
        if (f.id() == other)
            return f;
    }
    FriendProto& added = *record.add_friends();
    added.set_id(other);
    return added;
}

std::uint32_t Relation(const CharacterDataProto& record, std::uint32_t other) {
    for (const FriendProto& f : record.friends()) {
        if (f.id() == other)
            return f.relation();
    }
    return 0;
}

// The code points of a UTF-8 text, or none when it is not UTF-8 (overlong forms, surrogates and
// values past U+10FFFF included).
std::optional<std::vector<char32_t>> DecodeUtf8(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int length = c < 0x80           ? 1
                           : (c >> 5) == 0x6  ? 2
                           : (c >> 4) == 0xE  ? 3
                           : (c >> 3) == 0x1E ? 4
                                              : 0;
        if (length == 0 || i + length > text.size())
            return std::nullopt;
        char32_t cp = length == 1 ? c : (c & (0x7F >> length));
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            cp = (cp << 6) | (next & 0x3F);
        }
        static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kLeast[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return std::nullopt;
        out.push_back(cp);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// Act 7: a new name is checked as a created one is (not empty, at most MaxNameBytes, no white
// space or control character, UTF-8); the first rename is free, each later one costs 500 diamonds.
CommonMsg Rename(const DevRequest& request, const std::string& name) {
    constexpr std::int64_t kRenamePrice = 500;
    const std::size_t maxBytes = request.Server().Options().MaxNameBytes;
    if (name.size() > maxBytes)
        return RefusedReply<CommonMsg>("用户名过长：最多 " + std::to_string(maxBytes) + " 字节");
    const auto decoded = DecodeUtf8(name);
    bool refused = !decoded || decoded->empty() || !Orvex::Data::IsPrintableText(name) ||
                   Orvex::Data::HasNameMarkup(name);
    for (char32_t c : decoded.value_or(std::vector<char32_t>{}))
        refused = refused || IsWhiteSpace(c) || c < 0x20 || c == 0x7F;
    if (refused)
        return RefusedReply<CommonMsg>("用户名包含非法字符");
    const std::uint32_t self = DevSocial::Self(request);
    DevState& state = request.State();
    return Transact<CommonMsg>(state, [&](CommonMsg&) {
        DevGuilds::ChangeCharacter(state, self, [&](CharacterDataProto& r) {
            const std::int64_t price = r.namechangecount() != 0 ? kRenamePrice : 0;
            if (Holding(r, Orvex::Config::ConfigsExtensions::DIAMOND_ID) < price)
                throw Refusal{"钻石不足"};
            AddHolding(r, Orvex::Config::ConfigsExtensions::DIAMOND_ID, -price, nullptr);
            r.set_diamondconsume(r.diamondconsume() + price);
            r.set_namechangecount(r.namechangecount() + 1);
            r.set_name(name);
        });
        state.Execute("UPDATE characters SET name = ? WHERE id = ?", {name, std::int64_t{self}});
    });
}

// Act 8: a portrait of the portrait table; act 9: a mood of at most 50 characters.
CommonMsg ChangeProfile(const DevRequest& request, std::int64_t act, const std::string& param) {
    constexpr std::size_t kMoodCharacters = 50;
    if (act == 8) {
        const auto heads = ServerTable<Orvex::Config::ImageHeadTable>(request.Server());
        if (heads->GetAvatar(param) == nullptr)
            return RefusedReply<CommonMsg>("头像不存在");
    } else {
        const auto decoded = DecodeUtf8(param);
        if (!decoded || decoded->size() > kMoodCharacters)
            return RefusedReply<CommonMsg>("心情过长");
        if (!Orvex::Data::IsPrintableText(param))
            return RefusedReply<CommonMsg>("内容包含非法字符");
    }
    return Transact<CommonMsg>(request, [&](CharacterDataProto& r, CommonMsg&) {
        if (act == 8)
            r.set_avatar(param);
        else
            r.set_mood(param);
    });
}

// "/Friend/Get": act 4 follows ("1") or unfollows ("0"), act 6 blocks or unblocks; both records
// change together and the other player hears the relation it now has by push 15. Acts 7 to 9
// change the caller's own name, portrait and mood.
CommonMsg Get(const DevRequest& request) {
    const std::int64_t act = request.Int("act");
    if (act == 7)
        return Rename(request, request.Text("param"));
    if (act == 8 || act == 9)
        return ChangeProfile(request, act, request.TextOr("param", ""));
    const std::uint32_t other = DevSocial::Id(request, "id");
    const bool on = request.Text("param") == "1";
    if (act != 4 && act != 6)
        return RefusedReply<CommonMsg>("不支持的操作");
    const std::uint32_t self = DevSocial::Self(request);
    if (other == self)
        return RefusedReply<CommonMsg>("不能对自己操作");
    DevSocial::RequireCharacter(request, other);
    DevState& state = request.State();
    std::uint32_t theirs = 0;
    const auto reply = Transact<CommonMsg>(state, [&](CommonMsg&) {
        DevGuilds::ChangeCharacter(state, self, [&](CharacterDataProto& r) {
            if (Relation(r, other) == 0 && !on)
                return;  // undoing what was never done adds no relation
            if (on && r.friends_size() >= kMostRelations && Relation(r, other) == 0)
                throw Refusal{"关注人数已满"};
            FriendProto& f = RelationOf(r, other);
            const std::uint32_t now = f.relation();
            f.set_relation(act == 4
                               ? (on ? FriendRules::Followed(now) : FriendRules::Unfollowed(now))
                               : (on ? FriendRules::Blocked(now) : FriendRules::Unblocked(now)));
        });
        if (act != 4)
            return;
        DevGuilds::ChangeCharacter(state, other, [&](CharacterDataProto& r) {
            // Strangers add to the followed player's record: past kMostRelations new ones are
            // refused, so free accounts cannot grow it (and each follow's rewrite) without bound.
            if (Relation(r, self) == 0 && !on)
                return;  // an unfollow of a stranger leaves their record as it was
            if (on && r.friends_size() >= kMostRelations && Relation(r, self) == 0)
                throw Refusal{"对方关注人数已满"};
            FriendProto& f = RelationOf(r, self);
            f.set_relation(on ? FriendRules::FollowedBy(f.relation())
                              : FriendRules::UnfollowedBy(f.relation()));
            theirs = f.relation();
        });
    });
    if (act == 4 && reply.success()) {
        Orvex::Message::FriendMsg push;
        push.set_senderid(self);
        push.set_param(theirs);
        DevGuilds::Push(request.Server(), {other}, FriendRules::ChangeFriendRelation, push);
    }
    return reply;
}

// "/Friend/Greet": once a day per player and 8 a day in all; both intimacies rise by 2, the caller
// gets 6 friend coins and the interaction, the other hears it by push 16. Param: the new intimacy.
Orvex::Message::CommonMsgWithParam Greet(const DevRequest& request) {
    constexpr std::int32_t kGreetsPerDay = 8, kIntimacy = 2;
    constexpr std::uint32_t kFriendCoin = 100018;
    const std::uint32_t other = DevSocial::Id(request, "id");
    const std::uint32_t self = DevSocial::Self(request);
    DevSocial::RequireCharacter(request, other);
    const google::protobuf::Timestamp now = DevSocial::Now();
    const auto today = now.seconds() / 86400;
    DevState& state = request.State();
    const auto reply = Transact<Orvex::Message::CommonMsgWithParam>(
        state, [&](Orvex::Message::CommonMsgWithParam& reply) {
            DevGuilds::ChangeCharacter(state, self, [&](CharacterDataProto& r) {
                // Today's greetings are the relations greeted today, so a new day starts afresh.
                const auto greetedToday = std::count_if(
                    r.friends().begin(), r.friends().end(), [&](const FriendProto& f) {
                        return f.has_lastsend() && f.lastsend().seconds() / 86400 >= today;
                    });
                FriendProto& f = RelationOf(r, other);
                if ((f.has_lastsend() && f.lastsend().seconds() / 86400 >= today) ||
                    greetedToday >= kGreetsPerDay)
                    throw Refusal{"今天已经问候过了"};
                *f.mutable_lastsend() = now;
                f.set_intimacy(f.intimacy() + kIntimacy);
                reply.set_param(std::to_string(f.intimacy()));
                r.set_greetcount(static_cast<std::int32_t>(greetedToday) + 1);
                Orvex::Data::ItemProto* coins = nullptr;
                for (auto& item : *r.mutable_items()) {
                    if (item.id() == kFriendCoin)
                        coins = &item;
                }
                if (coins == nullptr) {
                    coins = r.add_items();
                    coins->set_id(kFriendCoin);
                }
                coins->set_count(coins->count() + 6);
                auto* greeting = r.add_interactions();
                greeting->set_id(2);
                greeting->set_fromme(true);
                greeting->set_friendid(other);
                *greeting->mutable_time() = now;
            });
            DevGuilds::ChangeCharacter(state, other, [&](CharacterDataProto& r) {
                FriendProto& f = RelationOf(r, self);
                f.set_intimacy(f.intimacy() + kIntimacy);
                auto* greeting = r.add_interactions();
                greeting->set_id(2);
                greeting->set_friendid(self);
                *greeting->mutable_time() = now;
            });
        });
    if (!reply.success())
        return reply;
    Orvex::Data::FriendInteractionProto push;
    push.set_id(2);
    push.set_friendid(self);
    *push.mutable_time() = now;
    DevGuilds::Push(request.Server(), {other}, FriendRules::FriendInteraction, push);
    return reply;
}

// type 0: every player with a relation; 10: the friends.
SeveralPlayerMsg GetAllFriendSimple(const DevRequest& request) {
    const std::int64_t type = request.Int("type");
    std::vector<std::uint32_t> ids;
    const CharacterDataProto record = ModeRecord::Read(request);
    for (const FriendProto& f : record.friends()) {
        if (type != 10 || FriendRules::InFriendsTab(f.relation()))
            ids.push_back(f.id());
    }
    return DevSocial::Players(request.State(), ids);
}

SeveralPlayerMsg GetAllFansSimple(const DevRequest& request) {
    const std::int64_t start = std::max<std::int64_t>(request.Int("start"), 0);
    std::vector<std::uint32_t> ids;
    const CharacterDataProto record = ModeRecord::Read(request);
    for (const FriendProto& f : record.friends()) {
        if (FriendRules::InFansTab(f.relation()))
            ids.push_back(f.id());
    }
    ids.erase(ids.begin(), ids.begin() + std::min<std::int64_t>(start, ids.size()));
    return DevSocial::Players(request.State(), ids);
}

SeveralPlayerMsg GetOther(const DevRequest& request) {
    return DevSocial::Players(request.State(), {DevSocial::Id(request, "otherid")});
}

SeveralPlayerMsg Search(const DevRequest& request) {
    const std::uint32_t id = DevSocial::Id(request, "id");
    const auto c = request.State().FindCharacter(id);
    if (!c || c->ServerId != request.Server().Options().ServerId)
        return SeveralPlayerMsg();
    return DevSocial::Players(request.State(), {id});
}

// Up to ten other characters of this server the caller has no relation with.
SeveralPlayerMsg GetSuggested(const DevRequest& request) {
    const CharacterDataProto record = ModeRecord::Read(request);
    std::vector<std::uint32_t> ids;
    for (std::uint32_t id : DevSocial::CharacterIds(request)) {
        if (id != record.id() && Relation(record, id) == 0 && ids.size() < 10)
            ids.push_back(id);
    }
    return DevSocial::Players(request.State(), ids);
}

}  // namespace
}  // namespace devserver

using Orvex::Message::CommonMsg;
using Orvex::Message::SeveralPlayerMsg;

DEVSERVER_ENDPOINT(Game, "Friend", "Get", CommonMsg, devserver::Get);
DEVSERVER_ENDPOINT(Game, "Friend", "Greet", Orvex::Message::CommonMsgWithParam, devserver::Greet);
DEVSERVER_ENDPOINT(Game, "Friend", "GetAllFriendSimple", SeveralPlayerMsg,
                   devserver::GetAllFriendSimple);
DEVSERVER_ENDPOINT(Game, "Friend", "GetAllFriend", SeveralPlayerMsg, devserver::GetAllFriendSimple);
DEVSERVER_ENDPOINT(Game, "Friend", "GetAllFansSimple", SeveralPlayerMsg,
                   devserver::GetAllFansSimple);
DEVSERVER_ENDPOINT(Game, "Friend", "GetOther", SeveralPlayerMsg, devserver::GetOther);
DEVSERVER_ENDPOINT(Game, "Friend", "Search", SeveralPlayerMsg, devserver::Search);
DEVSERVER_ENDPOINT(Game, "Friend", "GetSuggested", SeveralPlayerMsg, devserver::GetSuggested);
