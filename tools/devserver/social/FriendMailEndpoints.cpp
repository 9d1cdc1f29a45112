// Contracts "Friend" and "Mail", the ranking pages, the encounter requests and the floor help of the
// local server. Relations live in the characters' own records (both sides changed together, the
// other side told by push 15); mails live in SQLite, announced by push 17 and opened into the
// record once (an exact resend gets the first reply from the server's cache, granting nothing).
#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "Messages/CommonMsg.pb.h"
#include "Messages/EncounterMsg.pb.h"
#include "Messages/FriendMsg.pb.h"
#include "Messages/MailMsg.pb.h"
#include "Messages/MailRewardMsg.pb.h"
#include "Messages/TopTwentyMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "Messages/BuyItemMsg.pb.h"
#include "data/core/CharacterData.h"
#include "data/core/ConfigsExtensions.h"
#include "data/core/MapEntries.h"
#include "data/shop/TicketConfigTable.h"
#include "data/social/EmojiTables.h"
#include "data/social/EncounterTable.h"
#include "data/social/FriendRules.h"
#include "data/social/MailBox.h"
#include "data/social/PushBody.h"
#include "devserver/DevServer.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/ControlCharacters.h"
#include "devserver/http/DevHttpError.h"
#include "devserver/modes/ModeRecord.h"
#include "devserver/modes/OpenBattles.h"
#include "devserver/progression/DevCharacterRecord.h"
#include "devserver/social/DevGuilds.h"
#include "devserver/social/DevRankings.h"
#include "devserver/social/DevSocial.h"
#include "devserver/state/DevState.h"
#include "devserver/state/DevTables.h"
#include "devserver/state/SeededRandom.h"
#include "platform/base/DateTime.h"

namespace devserver {
namespace {

using Orvex::Data::CharacterDataProto;
using Orvex::Data::FriendProto;
using Orvex::Data::FriendRules;
using Orvex::Data::MailProto;
using Orvex::Data::SimpleUserData;
using Orvex::Message::CommonMsg;
using Orvex::Message::MailRewardMsg;
using Orvex::Message::SeveralPlayerMsg;

// The field is read as a 64-bit number so that a negative or oversized value is refused before the
// cast narrows it; 4294967296 would otherwise turn into id 0. Zero itself passes, and the mail
// requests use it to mean no particular mail.
std::uint32_t Id(const DevRequest& request, const char* field) {
    const std::int64_t v = request.Int(field);
    if (v < 0 || v > 0xFFFFFFFFll)
        throw DevHttpError(400, std::string(field) + " is not an id");
    return static_cast<std::uint32_t>(v);
}

// A refusal built here is an ordinary reply with success false and a text for the player. A
// malformed or unknown id goes the other way, as a thrown DevHttpError.
CommonMsg Answer(bool success, const std::string& text = {}) {
    CommonMsg reply;
    reply.set_success(success);
    reply.set_message(text);
    return reply;
}

// Whole seconds of UTC. Greet divides this value by 86400 to get its day number.
google::protobuf::Timestamp Now() {
    google::protobuf::Timestamp t;
    t.set_seconds(platform::DateTime::UtcNow().ToUnixTimeSeconds());
    return t;
}

// Finds the entry for the other player or adds one with relation 0. The reference points into the
// record, so changes made through it change the record itself. Use Relation for a plain lookup,
// since it adds nothing.
FriendProto& RelationOf(CharacterDataProto& record, std::uint32_t other) {
    for (FriendProto& f : *record.mutable_friends()) {
        if (f.id() == other)
            return f;
    }
    FriendProto& added = *record.add_friends();
    added.set_id(other);
    return added;
}

// Zero means either no entry at all or an entry whose relation is 0, such as the one Greet adds
// for a stranger. Callers that need to tell the two apart must look at the list itself.
std::uint32_t Relation(const CharacterDataProto& record, std::uint32_t other) {
    for (const FriendProto& f : record.friends()) {
        if (f.id() == other)
            return f.relation();
    }
    return 0;
}

// The caller's character on this server (404 without one).
std::uint32_t Self(const DevRequest& request) {
    return ModeRecord::Read(request).id();
}

// A character of this game server (404 for any other id).
void RequireCharacter(const DevRequest& request, std::uint32_t id) {
    const auto c = request.State().FindCharacter(id);
    if (!c || c->ServerId != request.Server().Options().ServerId)
        throw DevHttpError(404, "no character " + std::to_string(id));
}

// Keeps the order of the ids but skips those without a summary, so the reply can be shorter than
// the list. Callers must not match players to ids by position.
SeveralPlayerMsg Players(DevState& state, const std::vector<std::uint32_t>& ids) {
    SeveralPlayerMsg reply;
    for (std::uint32_t id : ids) {
        if (auto summary = DevGuilds::Summary(state, id))
            *reply.add_playersdata() = std::move(*summary);
    }
    return reply;
}

// The code points of a UTF-8 text, or none when it is not UTF-8 (overlong forms, surrogates and
// values past U+10FFFF included).
std::optional<std::vector<char32_t>> DecodeUtf8(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        // Plain char may be signed; without this cast the bytes from 0x80 up would be negative and
        // the tests and shifts below would go wrong.
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length of the sequence. A continuation byte in lead position
        // (0x80 to 0xBF) or a byte from 0xF8 up matches no pattern and gives 0, which is refused.
        const int length = c < 0x80           ? 1
                           : (c >> 5) == 0x6  ? 2
                           : (c >> 4) == 0xE  ? 3
                           : (c >> 3) == 0x1E ? 4
                                              : 0;
        // Checked before the loop reads the following bytes, so a sequence cut off at the end of
        // the text is refused instead of read past.
        if (length == 0 || i + length > text.size())
            return std::nullopt;
        // The mask keeps the payload bits of the lead byte: for length 3, 0x7F >> 3 is 0x0F. A
        // single byte is taken whole, because 0x7F >> 1 would drop its bit 6 and turn 'A' (0x41)
        // into 0x01.
        char32_t cp = length == 1 ? c : (c & (0x7F >> length));
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            // A following byte must have the form 10xxxxxx; a new lead byte here means the
            // sequence was broken off.
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            // Each following byte adds six bits. For E4 B8 AD the value goes 0x4, 0x138, 0x4E2D.
            cp = (cp << 6) | (next & 0x3F);
        }
        // The least value that needs each length, indexed by length; entry 0 is a filler, as
        // length 0 has already returned. C0 80 decodes to 0, below the 0x80 of length 2, so it is
        // refused as overlong.
        static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        // Four bytes can hold more than Unicode allows: F4 90 80 80 gives 0x110000 and is refused
        // here.
        if (cp < kLeast[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return std::nullopt;
        out.push_back(cp);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// Covers the white space of all of Unicode, not just ASCII, so a name with an ideographic space
// (U+3000) or a no-break space (U+00A0) is refused too. It works on code points, so the text must
// be decoded first.
bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// Act 7: a new name is checked as a created one is (not empty, at most MaxNameBytes, no white
// space or control character, UTF-8); the first rename is free, each later one costs 500 diamonds.
CommonMsg Rename(const DevRequest& request, const std::string& name) {
    constexpr std::int64_t kRenamePrice = 500;
    // The limit counts bytes, not characters: a common Chinese character takes three. Testing it
    // first also bounds the work of the decoding below.
    const std::size_t maxBytes = request.Server().Options().MaxNameBytes;
    if (name.size() > maxBytes)
        return Answer(false, "用户名过长：最多 " + std::to_string(maxBytes) + " 字节");
    const auto decoded = DecodeUtf8(name);
    // The order matters: decoded is tested before it is dereferenced, so empty() runs just on a
    // text that did decode.
    bool refused = !decoded || decoded->empty() || !IsPrintableText(name);
    // A text that failed to decode gives an empty list here; the loop then does nothing and
    // refused keeps the true it already has.
    for (char32_t c : decoded.value_or(std::vector<char32_t>{}))
        refused = refused || IsWhiteSpace(c) || c < 0x20 || c == 0x7F;
    if (refused)
        return Answer(false, "用户名包含非法字符");
    const std::uint32_t self = Self(request);
    // Set inside the record callback and read after it, since the callback has no result of its
    // own. It also decides whether the name column is written.
    bool poor = false;
    request.State().Transaction([&] {
        DevGuilds::ChangeCharacter(request.State(), self, [&](CharacterDataProto& r) {
            // The price depends on the count before this rename: at 0 it is free, at 1 or more it
            // costs 500.
            const std::int64_t price = r.namechangecount() != 0 ? kRenamePrice : 0;
            // The balance is tested before any field is touched, so returning here leaves the
            // record as it was.
            if (Holding(r, Orvex::Config::ConfigsExtensions::DIAMOND_ID) < price) {
                poor = true;
                return;
            }
            AddHolding(r, Orvex::Config::ConfigsExtensions::DIAMOND_ID, -price, nullptr);
            // Spent diamonds are also added to a running total; FloorHelp does the same when its
            // price is in diamonds. A free rename adds 0.
            r.set_diamondconsume(r.diamondconsume() + price);
            r.set_namechangecount(r.namechangecount() + 1);
            r.set_name(name);
        });
        // The name is kept twice, in the record and in the name column of the characters table.
        // Both are written in the same transaction, so they cannot drift apart when one write
        // fails.
        if (!poor)
            request.State().Execute("UPDATE characters SET name = ? WHERE id = ?",
                                    {name, std::int64_t{self}});
    });
    return poor ? Answer(false, "钻石不足") : Answer(true);
}

// Act 8: a portrait of the portrait table; act 9: a mood of at most 50 characters.
CommonMsg ChangeProfile(const DevRequest& request, std::int64_t act, const std::string& param) {
    // Counted in code points, unlike the byte limit of a name: 50 Chinese characters pass although
    // they take 150 bytes.
    constexpr std::size_t kMoodCharacters = 50;
    if (act == 8) {
        const auto heads = ServerTable<Orvex::Config::ImageHeadTable>(request.Server());
        if (heads->GetAvatar(param) == nullptr)
            return Answer(false, "头像不存在");
    } else {
        const auto decoded = DecodeUtf8(param);
        // A text that is not UTF-8 gets the same answer as one that is too long. An empty text
        // decodes to zero characters and passes this test.
        if (!decoded || decoded->size() > kMoodCharacters)
            return Answer(false, "心情过长");
        if (!IsPrintableText(param))
            return Answer(false, "内容包含非法字符");
    }
    // Get sends just acts 8 and 9 here, so the else branch below means the mood.
    ModeRecord::Update(request, [&](CharacterDataProto& r) {
        if (act == 8)
            r.set_avatar(param);
        else
            r.set_mood(param);
    });
    return Answer(true);
}

// "/Friend/Get": act 4 follows ("1") or unfollows ("0"), act 6 blocks or unblocks; both records
// change together and the other player hears the relation it now has by push 15. Acts 7 to 9
// change the caller's own name, portrait and mood.
CommonMsg Get(const DevRequest& request) {
    const std::int64_t act = request.Int("act");
    // Acts 7 to 9 leave before "id" is read, as they concern the caller alone and name no other
    // player.
    if (act == 7)
        return Rename(request, request.Text("param"));
    if (act == 8 || act == 9)
        return ChangeProfile(request, act, request.TextOr("param", ""));
    const std::uint32_t other = Id(request, "id");
    // Any text other than "1" counts as off, not just "0".
    const bool on = request.Text("param") == "1";
    if (act != 4 && act != 6)
        return Answer(false, "不支持的操作");
    const std::uint32_t self = Self(request);
    // Refused before any write; otherwise a follow would put the caller into their own list and
    // apply both halves of the change to one record.
    if (other == self)
        return Answer(false, "不能对自己操作");
    RequireCharacter(request, other);
    DevState& state = request.State();
    // Filled by the second callback below and read after the transaction, to tell the other player
    // the relation their own record now holds.
    std::uint32_t theirs = 0;
    state.Transaction([&] {
        DevGuilds::ChangeCharacter(state, self, [&](CharacterDataProto& r) {
            FriendProto& f = RelationOf(r, other);
            // The new relation is worked out from the present one, which is 0 for an entry just
            // added. RelationOf must therefore come first.
            const std::uint32_t now = f.relation();
            f.set_relation(act == 4
                               ? (on ? FriendRules::Followed(now) : FriendRules::Unfollowed(now))
                               : (on ? FriendRules::Blocked(now) : FriendRules::Unblocked(now)));
        });
        // A block or unblock changes the caller's record alone and is not announced. This return
        // leaves the transaction callback, not Get.
        if (act != 4)
            return;
        DevGuilds::ChangeCharacter(state, other, [&](CharacterDataProto& r) {
            FriendProto& f = RelationOf(r, self);
            f.set_relation(on ? FriendRules::FollowedBy(f.relation())
                              : FriendRules::UnfollowedBy(f.relation()));
            theirs = f.relation();
        });
    });
    // Sent after the transaction, so a client that asks again on hearing the push finds the change
    // stored. Just act 4 has filled theirs.
    if (act == 4) {
        Orvex::Message::FriendMsg push;
        push.set_senderid(self);
        push.set_param(theirs);
        DevGuilds::Push(request.Server(), {other}, FriendRules::ChangeFriendRelation, push);
    }
    return Answer(true);
}

// "/Friend/Greet": once a day per player and 8 a day in all; both intimacies rise by 2, the caller
// gets 6 friend coins and the interaction, the other hears it by push 16. Param: the new intimacy.
Orvex::Message::CommonMsgWithParam Greet(const DevRequest& request) {
    constexpr std::int32_t kGreetsPerDay = 8, kIntimacy = 2;
    constexpr std::uint32_t kFriendCoin = 100018;
    const std::uint32_t other = Id(request, "id");
    const std::uint32_t self = Self(request);
    RequireCharacter(request, other);
    Orvex::Message::CommonMsgWithParam reply;
    const google::protobuf::Timestamp now = Now();
    // The number of the UTC day: second 86399 belongs to day 0 and second 86400 to day 1. The
    // limits therefore reset at midnight UTC, not 24 hours after a greeting.
    const auto today = now.seconds() / 86400;
    DevState& state = request.State();
    std::int32_t intimacy = 0;
    // Carries the refusal out of the record callback, to skip the other player's record, the push
    // and the success reply.
    bool refused = false;
    state.Transaction([&] {
        DevGuilds::ChangeCharacter(state, self, [&](CharacterDataProto& r) {
            // Today's greetings are the relations greeted today, so a new day starts afresh.
            const auto greetedToday =
                std::count_if(r.friends().begin(), r.friends().end(), [&](const FriendProto& f) {
                    // The test is "today or later", so a stamp from a later day, left when the
                    // clock was set back, still counts as used.
                    return f.has_lastsend() && f.lastsend().seconds() / 86400 >= today;
                });
            // A greeting needs no earlier relation: a stranger gets an entry with relation 0,
            // which holds the time and the intimacy. The count above was taken before this entry
            // could be added.
            FriendProto& f = RelationOf(r, other);
            // Two limits share one answer: this player was greeted today, or eight players were.
            // With seven greeted, an eighth passes and a ninth is refused.
            if ((f.has_lastsend() && f.lastsend().seconds() / 86400 >= today) ||
                greetedToday >= kGreetsPerDay) {
                refused = true;
                return;
            }
            *f.mutable_lastsend() = now;
            // Both records gain the same amount, but each keeps its own total. The reply carries
            // the caller's: from 4 it becomes 6 and the param is "6".
            f.set_intimacy(f.intimacy() + kIntimacy);
            intimacy = f.intimacy();
            // Set from the count instead of raised by one, so the first greeting of a new day
            // writes 1 with no reset step. The count was taken before the new stamp, hence the +
            // 1.
            r.set_greetcount(static_cast<std::int32_t>(greetedToday) + 1);
            Orvex::Data::ItemProto* coins = nullptr;
            for (auto& item : *r.mutable_items()) {
                if (item.id() == kFriendCoin)
                    coins = &item;
            }
            // A record that holds no such coins gets an entry first; its count starts at 0, so the
            // first greeting leaves 6.
            if (coins == nullptr) {
                coins = r.add_items();
                coins->set_id(kFriendCoin);
            }
            coins->set_count(coins->count() + 6);
            auto* greeting = r.add_interactions();
            greeting->set_id(2);
            // This flag tells the two sides apart: it is set in the caller's record and left unset
            // in the other player's entry and in the push.
            greeting->set_fromme(true);
            greeting->set_friendid(other);
            *greeting->mutable_time() = now;
        });
        // Without this return a refused greeting would still raise the other player's intimacy.
        if (refused)
            return;
        // The other side gains intimacy and an entry but no coins, and its lastsend is left alone,
        // so that player can still greet back on the same day.
        DevGuilds::ChangeCharacter(state, other, [&](CharacterDataProto& r) {
            FriendProto& f = RelationOf(r, self);
            f.set_intimacy(f.intimacy() + kIntimacy);
            auto* greeting = r.add_interactions();
            greeting->set_id(2);
            greeting->set_friendid(self);
            *greeting->mutable_time() = now;
        });
    });
    // Success is left at its default of false, so the message alone marks the refusal.
    if (refused) {
        reply.set_message("今天已经问候过了");
        return reply;
    }
    // The push repeats the entry just stored in the other player's record, with the caller as
    // friendid. The two must stay alike, or a client would show something different after reading
    // its record again.
    Orvex::Data::FriendInteractionProto push;
    push.set_id(2);
    push.set_friendid(self);
    *push.mutable_time() = now;
    DevGuilds::Push(request.Server(), {other}, FriendRules::FriendInteraction, push);
    reply.set_success(true);
    reply.set_param(std::to_string(intimacy));
    return reply;
}

// type 0: every player with a relation; 10: the friends.
SeveralPlayerMsg GetAllFriendSimple(const DevRequest& request) {
    const std::int64_t type = request.Int("type");
    std::vector<std::uint32_t> ids;
    // The record is held in a local because the loop below walks a list inside it; looping
    // straight over the friends of a temporary would leave the list dangling.
    const CharacterDataProto record = ModeRecord::Read(request);
    for (const FriendProto& f : record.friends()) {
        // Any type but 10 lists every entry, including those with relation 0 that a greeting left
        // behind.
        if (type != 10 || FriendRules::InFriendsTab(f.relation()))
            ids.push_back(f.id());
    }
    return Players(request.State(), ids);
}

SeveralPlayerMsg GetAllFansSimple(const DevRequest& request) {
    // A negative start is taken as 0, as it would move the end of the erased range before the
    // list.
    const std::int64_t start = std::max<std::int64_t>(request.Int("start"), 0);
    std::vector<std::uint32_t> ids;
    const CharacterDataProto record = ModeRecord::Read(request);
    for (const FriendProto& f : record.friends()) {
        if (FriendRules::InFansTab(f.relation()))
            ids.push_back(f.id());
    }
    // Skips the first start fans. The min keeps the range inside the list: with 5 fans, start 3
    // leaves the last 2 and start 9 leaves none.
    ids.erase(ids.begin(), ids.begin() + std::min<std::int64_t>(start, ids.size()));
    return Players(request.State(), ids);
}

SeveralPlayerMsg GetOther(const DevRequest& request) {
    // An id without a summary gives an empty list, not a 404, because Players skips it.
    return Players(request.State(), {Id(request, "otherid")});
}

SeveralPlayerMsg Search(const DevRequest& request) {
    const std::uint32_t id = Id(request, "id");
    const auto c = request.State().FindCharacter(id);
    // A miss is a normal result of a search, so it is answered with an empty list where
    // RequireCharacter would throw a 404.
    if (!c || c->ServerId != request.Server().Options().ServerId)
        return SeveralPlayerMsg();
    return Players(request.State(), {id});
}

// Up to ten other characters of this server the caller has no relation with.
SeveralPlayerMsg GetSuggested(const DevRequest& request) {
    const CharacterDataProto record = ModeRecord::Read(request);
    std::vector<std::uint32_t> ids;
    // The ids come in ascending order, so the same ten are suggested until a relation or the set
    // of characters changes.
    for (std::uint32_t id : DevSocial::CharacterIds(request)) {
        if (id != record.id() && Relation(record, id) == 0 && ids.size() < 10)
            ids.push_back(id);
    }
    return Players(request.State(), ids);
}

// "/CharacterData/GetSeveralBattleData": the summaries of the "ids" of this server, in order.
SeveralPlayerMsg GetSeveralBattleData(const DevRequest& request) {
    std::vector<std::uint32_t> ids;
    std::unordered_set<std::uint32_t> seen;
    for (const std::string& text : request.All("ids")) {
        const auto id = Orvex::Data::ParseNumber<std::uint32_t>(text);
        // One malformed entry refuses the whole request instead of being left out.
        if (!id)
            throw DevHttpError(400, "ids is not a list of ids");
        // Repeats are dropped before the bound is tested, so they do not count towards it.
        if (!seen.insert(*id).second)
            continue;
        ids.push_back(*id);
        const std::size_t bound = request.Server().Options().MaxListIds;
        // Tested after adding: a list of exactly the bound passes, and the first distinct id
        // beyond it is refused.
        if (ids.size() > bound)
            throw DevHttpError(400, "ids lists more than " + std::to_string(bound) + " players");
    }
    return Players(request.State(), ids);
}

// "/CharacterData/FloorHelp": help number n of the day at the ticket table's price for n; the day's
// count lives beside the record, so a new day starts at the first help again.
Orvex::Message::BuyItemMsg FloorHelp(const DevRequest& request) {
    const auto tickets = ServerTable<Orvex::Config::TicketConfigTable>(request.Server());
    const std::int64_t today = platform::DateTime::UtcNow().ToUnixTimeSeconds() / 86400;
    const std::uint32_t self = Self(request);
    DevState& state = request.State();
    // Created on demand before the table is first read; IF NOT EXISTS makes the later calls do
    // nothing.
    state.Execute(
        "CREATE TABLE IF NOT EXISTS floor_helps (player INTEGER PRIMARY KEY, day INTEGER NOT NULL, "
        "count INTEGER NOT NULL)");
    Orvex::Message::BuyItemMsg reply;
    state.Transaction([&] {
        const auto rows = state.Select("SELECT day, count FROM floor_helps WHERE player = ?",
                                       {std::int64_t{self}});
        // A missing row or a row of another day counts as 0 used. A row of day 20000 with count 3,
        // read on day 20001, gives 0 and the next help is number 1. The old row needs no clearing,
        // as the write below replaces it.
        const std::int64_t used = !rows.empty() && std::get<std::int64_t>(rows[0][0]) == today
                                      ? std::get<std::int64_t>(rows[0][1])
                                      : 0;
        DevGuilds::ChangeCharacter(state, self, [&](CharacterDataProto& r) {
            // CharacterData takes a shared pointer, but the record belongs to the caller of this
            // callback. The empty deleter keeps the wrapper from freeing it; the wrapper must not
            // outlive the callback.
            Orvex::Data::CharacterData character(
                std::shared_ptr<CharacterDataProto>(&r, [](CharacterDataProto*) {}));
            Orvex::Config::TicketConfigTable::Cost cost;
            // Asks for the price of the next help, not the last one: after 2 helps it looks up
            // number 3. No price for that number means the day's helps are used up.
            if (!tickets->GetCostByIdAndTimes(character, Orvex::Config::TicketType::FloorHelp,
                                              static_cast<std::uint32_t>(used) + 1, cost)) {
                reply.set_message("今日求助次数已用完");
                return;
            }
            // Tested before anything is taken. Both early returns leave success false, which keeps
            // the day's count below from being written.
            if (Holding(r, cost.first) < cost.second) {
                reply.set_message("货币不足");
                return;
            }
            // The amount is negative because this takes the price. The reply's item list is passed
            // along, where Rename passes null.
            AddHolding(r, cost.first, -cost.second, reply.mutable_items());
            if (cost.first == Orvex::Config::ConfigsExtensions::DIAMOND_ID)
                r.set_diamondconsume(r.diamondconsume() + cost.second);
            // A copy of the count for the record. The next price is worked out from the
            // floor_helps row, since that one also knows its day.
            r.set_dailyfloorhelpcount(static_cast<std::int32_t>(used) + 1);
            reply.set_success(true);
        });
        // Written inside the same transaction as the payment, so a help cannot be paid without
        // being counted or counted without being paid.
        if (reply.success())
            state.Execute(
                "INSERT OR REPLACE INTO floor_helps (player, day, count) VALUES (?, ?, ?)",
                {std::int64_t{self}, today, used + 1});
    });
    return reply;
}

// ---- Mail ----

struct StoredMail {
    MailProto Mail;
    // Taken from the opened column of the row. The stored mail bytes are not rewritten when a mail
    // is opened, so this column is what decides.
    bool Opened = false;
};

std::vector<StoredMail> MailsOf(DevState& state, std::uint32_t player) {
    // The mail table may not exist yet when a player asks for mails before one was ever sent.
    DevSocial::Ensure(state);
    std::vector<StoredMail> mails;
    for (const auto& row :
         state.Select("SELECT id, mail, opened FROM mails WHERE player = ? ORDER BY id",
                      {std::int64_t{player}})) {
        StoredMail m;
        m.Mail.ParseFromString(std::get<DevBlob>(row[1]).Bytes);
        // The id comes from the row, since the mail was turned into bytes before the database gave
        // it one. Without this, Open could not match a mailId.
        m.Mail.set_id(static_cast<std::uint32_t>(std::get<std::int64_t>(row[0])));
        m.Opened = std::get<std::int64_t>(row[2]) != 0;
        // Overwrites whatever the stored bytes say, so the flag sent to the client agrees with the
        // column.
        m.Mail.set_isread(m.Opened);
        mails.push_back(std::move(m));
    }
    return mails;
}

Orvex::Message::MailMsg GetAll(const DevRequest& request) {
    Orvex::Message::MailMsg reply;
    // Listing does not mark anything as opened; that is left to Open.
    for (auto& m : MailsOf(request.State(), Self(request)))
        *reply.add_mails() = std::move(m.Mail);
    return reply;
}

// The attachments onto the record and the reply.
void Grant(const MailProto& mail, CharacterDataProto& record, MailRewardMsg& reply) {
    using Kind = Orvex::Data::MailBox::AttachmentKind;
    for (int i = 0; i < mail.itemid_size(); ++i) {
        const std::uint32_t id = mail.itemid(i);
        // Ids and counts are parallel lists. Where the count list is shorter, the missing count is
        // read as 0 instead of past its end.
        const std::int64_t count = i < mail.itemcount_size() ? mail.itemcount(i) : 0;
        // Supporters, fashions and artifacts become one new entry per attachment, in the record
        // and in the reply alike. The default branch is the one that uses the count.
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
                a->set_id(static_cast<std::uint32_t>(record.supporterartifacts_size()) + 100000);
                // The attachment's id goes into eid; the entry's own id is a separate number that
                // tells this piece from others in the record.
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
    const std::uint32_t mailId = Id(request, "mailId");
    MailRewardMsg reply;
    // Type 0 with a mail id is refused rather than read as "all", and so is any type other than 0
    // and 1.
    if (!(type == 1 || (type == 0 && mailId == 0))) {
        reply.set_message("参数错误");
        return reply;
    }
    DevState& state = request.State();
    const std::uint32_t self = Self(request);
    std::vector<StoredMail> opening;
    for (auto& m : MailsOf(state, self)) {
        // A single mail can be opened without attachments, which simply marks it as read. Opening
        // all skips such mails, so they stay unopened.
        if (!m.Opened && (type == 1 ? m.Mail.id() == mailId : m.Mail.itemid_size() > 0))
            opening.push_back(std::move(m));
    }
    // For type 1, an unknown id, another player's mail and a mail already opened all end here with
    // the same text.
    if (opening.empty()) {
        reply.set_message(type == 1 ? "邮件不存在或已打开" : "没有可领取的邮件");
        return reply;
    }
    state.Transaction([&] {
        // One record change covers all the chosen mails, and the opened marks follow in the same
        // transaction. If a step fails, neither the attachments nor the marks remain.
        DevGuilds::ChangeCharacter(state, self, [&](CharacterDataProto& r) {
            for (const auto& m : opening)
                Grant(m.Mail, r, reply);
        });
        // The mail id alone is enough here, because the list came from MailsOf for this very
        // player.
        for (const auto& m : opening)
            state.Execute("UPDATE mails SET opened = 1 WHERE id = ?", {std::int64_t{m.Mail.id()}});
    });
    reply.set_success(true);
    return reply;
}

// type 1: the one mail, once opened; type 0 with mailId 0: every opened mail.
CommonMsg Delete(const DevRequest& request) {
    const std::int64_t type = request.Int("type");
    const std::uint32_t mailId = Id(request, "mailId");
    const std::uint32_t self = Self(request);
    DevState& state = request.State();
    DevSocial::Ensure(state);
    // Unopened mails stay, so attachments not yet taken are not lost. Having nothing to delete is
    // also a success.
    if (type == 0 && mailId == 0) {
        state.Execute("DELETE FROM mails WHERE player = ? AND opened = 1", {std::int64_t{self}});
        return Answer(true);
    }
    if (type != 1)
        return Answer(false, "参数错误");
    // The player is part of the condition, so the id of another player's mail looks the same as an
    // id that does not exist.
    const auto rows = state.Select("SELECT opened FROM mails WHERE id = ? AND player = ?",
                                   {std::int64_t{mailId}, std::int64_t{self}});
    // An unopened mail cannot be deleted, as its attachments would go with it. The delete below
    // can then use the id alone, since the owner has been checked.
    if (rows.empty() || std::get<std::int64_t>(rows[0][0]) == 0)
        return Answer(false, "邮件不存在或未打开");
    state.Execute("DELETE FROM mails WHERE id = ?", {std::int64_t{mailId}});
    return Answer(true);
}

// "/Dev/SendMail" (player, title, subtitle, "item" fields "id:count:kind"): a mail for a character,
// announced by push 17.
CommonMsg SendMail(const DevRequest& request) {
    const std::uint32_t player = Id(request, "player");
    RequireCharacter(request, player);
    MailProto mail;
    mail.set_title(request.Text("title"));
    mail.set_subtitle(request.TextOr("subtitle", ""));
    for (const std::string& item : request.All("item")) {
        const auto first = item.find(':');
        // Without a first colon there can be no second, so npos is carried over; searching on from
        // npos + 1 would start again at 0.
        const auto second = first == std::string::npos ? first : item.find(':', first + 1);
        const auto id = Orvex::Data::ParseNumber<std::uint32_t>(item.substr(0, first));
        // For "5:10:3" the colons are at 1 and 4, so the count is the 2 characters from position
        // 2, "10". For "5:10" second is npos; the length is then huge and substr stops at the end
        // of the text. With no colon there is no count, and the item is refused below.
        const auto count = first == std::string::npos
                               ? std::nullopt
                               : Orvex::Data::ParseNumber<std::int64_t>(
                                     item.substr(first + 1, second - first - 1));
        // The kind may be left out and is then 1; a kind that is present but not a number is
        // refused.
        const auto kind = second == std::string::npos
                              ? std::optional<std::int32_t>(1)
                              : Orvex::Data::ParseNumber<std::int32_t>(item.substr(second + 1));
        if (!id || !count || !kind)
            throw DevHttpError(400, "item is not id:count:kind");
        if (*count < 1)
            throw DevHttpError(400, "item count below 1");
        // The three lists must grow together, as Grant finds the count and the kind of an
        // attachment by its index.
        mail.add_itemid(*id);
        mail.add_itemcount(*count);
        mail.add_itemtype(*kind);
    }
    // The reply's message carries the id of the new mail.
    return Answer(true, std::to_string(DevSocial::DeliverMail(request, player, std::move(mail))));
}

// ---- Rankings ----

Orvex::Message::TopTwentyMsg GetTopTwentyCombat(const DevRequest& request) {
    // The four pages below differ in two choices: Kept picks which ranking is read, and TopTwenty
    // or Twenty picks the form of the reply.
    return DevRankings::TopTwenty(request, DevRankings::Kept::Combat);
}
Orvex::Message::TwentyPlayerMsg GetTwentyCPlayer(const DevRequest& request) {
    return DevRankings::Twenty(request, DevRankings::Kept::Combat);
}
Orvex::Message::TopTwentyMsg GetTopTwentyFloor(const DevRequest& request) {
    return DevRankings::TopTwenty(request, DevRankings::Kept::Floor);
}
Orvex::Message::TwentyPlayerMsg GetTwentyFPlayer(const DevRequest& request) {
    return DevRankings::Twenty(request, DevRankings::Kept::Floor);
}

// The guilds by activity, highest first (ties by id), 20 from "start".
Orvex::Message::TwentyGuildMsg GetTwenty(const DevRequest& request) {
    // Ranks start at 1, so a start of 0 or below is taken as the first rank.
    const std::int64_t start = std::max<std::int64_t>(request.Int("start"), 1);
    DevState& state = request.State();
    DevGuilds::Ensure(state);
    const auto rows = state.Select("SELECT id FROM guilds ORDER BY active DESC, id ASC");
    Orvex::Message::TwentyGuildMsg reply;
    // Counts all guilds, not those on this page, so the client can tell how many pages there are.
    reply.set_totalcount(static_cast<std::int32_t>(rows.size()));
    // With 30 guilds and start 21, p runs from 21 to 30 and reads rows 20 to 29. A start past the
    // last guild gives an empty page.
    for (std::int64_t p = start; p < start + 20 && p <= static_cast<std::int64_t>(rows.size());
         ++p) {
        const auto id = static_cast<std::uint32_t>(std::get<std::int64_t>(rows[p - 1][0]));
        // The key is the rank itself. A guild whose record cannot be read leaves a gap, and the
        // ones after it keep their ranks.
        if (auto record = DevGuilds::Record(state, id))
            Orvex::Data::MapEntries::Set(reply.mutable_rankingdata(), static_cast<std::uint32_t>(p),
                                         *record);
    }
    return reply;
}

// The ranking the server keeps for a boss: every reporter's best damage, of every guild and across
// resets, highest first (ties in the order of the first reports). Empty for a caller without
// a guild.
Orvex::Data::RankDataProto GuildRaidRank(const DevRequest& request) {
    const std::uint32_t bossId = Id(request, "bossid");
    Orvex::Data::RankDataProto reply;
    DevState& state = request.State();
    // Guild 0 stands for no guild.
    if (DevGuilds::GuildOf(state, Self(request)) == 0)
        return reply;
    for (const auto& row : state.Select("SELECT player, score FROM guild_boss_scores WHERE boss = "
                                        "? ORDER BY score DESC, rowid ASC",
                                        {std::int64_t{bossId}})) {
        // No rank number is sent; the place in the list is the rank, so the order of the query
        // must be kept.
        auto* info = reply.add_rankdata();
        info->set_uid(static_cast<std::uint32_t>(std::get<std::int64_t>(row[0])));
        info->set_score(std::get<std::int64_t>(row[1]));
    }
    return reply;
}

// ---- Encounters ----

// The first other character of this server, as the player met (remembered: an invitation pays
// once for each player met).
Orvex::Message::EncounterMsg GetEncounter(const DevRequest& request) {
    const std::uint32_t self = Self(request);
    Orvex::Message::EncounterMsg reply;
    for (std::uint32_t id : DevSocial::CharacterIds(request)) {
        if (id == self)
            continue;
        // A character without a summary is passed over and the next id is tried.
        if (auto summary = DevGuilds::Summary(request.State(), id)) {
            *reply.mutable_opponentdata() = std::move(*summary);
            reply.set_success(true);
            DevSocial::Ensure(request.State());
            // The table has one row per player, so a new meeting replaces the last one.
            // InviteEncounter reads this row to learn whom the caller met.
            request.State().Execute(
                "INSERT OR REPLACE INTO encounter_met (player, met) VALUES (?, ?)",
                {std::int64_t{self}, std::int64_t{id}});
            return reply;
        }
    }
    reply.set_message("没有可遇到的玩家");
    return reply;
}

Orvex::Message::EncounterMsg StartEncounter(const DevRequest& request) {
    request.Int("teammate");
    request.Int("battleCfgId");
    request.Int("tile");
    Orvex::Message::EncounterMsg reply;
    OpenBattles::Open(request.State(), Self(request), "encounter");
    reply.set_success(true);
    return reply;
}

// One loot entry of the encounter table at its smallest count, added to the caller's items, once
// for each player met; the reply carries the item's new total.
Orvex::Message::EncounterMsg InviteEncounter(const DevRequest& request) {
    const auto table = ServerTable<Orvex::Config::EncounterTable>(request.Server());
    Orvex::Message::EncounterMsg reply;
    const std::uint32_t self = Self(request);
    DevState& state = request.State();
    DevSocial::Ensure(state);
    const auto met =
        state.Select("SELECT met FROM encounter_met WHERE player = ?", {std::int64_t{self}});
    // An invitation needs an earlier GetEncounter, which writes this row.
    if (met.empty()) {
        reply.set_message("没有遇到的玩家");
        return reply;
    }
    const std::int64_t metId = std::get<std::int64_t>(met.front()[0]);
    // A row here means this pair has been paid. Meeting the same player again does not allow
    // another invitation, though meeting a different one does.
    if (!state
             .Select("SELECT 1 FROM encounter_invites WHERE player = ? AND met = ?",
                     {std::int64_t{self}, metId})
             .empty()) {
        reply.set_message("已经邀请过这位玩家");
        return reply;
    }
    // Seeded by the two players: the server's threads each draw from a shared source of their own.
    SeededRandom random(static_cast<std::uint32_t>(self), 5, metId);
    // Draws a point below the total weight and takes the entry it falls on. As the seed depends on
    // the pair, the same two players get the same entry for the same table.
    const auto* loot = table->LootAt(random.Next(table->LootWeightTotal()));
    if (loot == nullptr) {
        reply.set_message("没有奖励配置");
        return reply;
    }
    // A smallest count of 0 or below still gives one item.
    const std::int64_t count = std::max<std::int64_t>(loot->mincount(), 1);
    ModeRecord::Update(request, [&](CharacterDataProto& r) {
        Orvex::Data::ItemProto* held = nullptr;
        for (auto& item : *r.mutable_items()) {
            if (item.id() == loot->itemid())
                held = &item;
        }
        if (held == nullptr) {
            held = r.add_items();
            held->set_id(loot->itemid());
        }
        // Raised before the entry is copied into the reply, which is why the reply shows the
        // total: 3 held and 2 gained are sent as 5.
        held->set_count(held->count() + count);
        *reply.add_otheritems() = *held;
    });
    state.Execute("INSERT INTO encounter_invites (player, met) VALUES (?, ?)",
                  {std::int64_t{self}, metId});
    reply.set_success(true);
    return reply;
}

}  // namespace

// Called before these tables are used, and cheap to repeat because of IF NOT EXISTS. AUTOINCREMENT
// keeps SQLite from giving the id of a deleted mail to a new one, so an old mailId held by a
// client cannot hit a different mail.
void DevSocial::Ensure(DevState& state) {
    state.Execute(
        "CREATE TABLE IF NOT EXISTS mails (id INTEGER PRIMARY KEY AUTOINCREMENT, player INTEGER "
        "NOT NULL, mail BLOB NOT NULL, opened INTEGER NOT NULL DEFAULT 0)");
    state.Execute(
        "CREATE TABLE IF NOT EXISTS encounter_met (player INTEGER PRIMARY KEY, met INTEGER NOT "
        "NULL)");
    state.Execute(
        "CREATE TABLE IF NOT EXISTS encounter_invites (player INTEGER NOT NULL, met INTEGER NOT "
        "NULL, PRIMARY KEY (player, met))");
}

// Takes the mail by value because it stamps the send time into it. It does not check that the
// player exists; SendMail does that beforehand.
std::int64_t DevSocial::DeliverMail(const DevRequest& request, std::uint32_t player,
                                    MailProto mail) {
    *mail.mutable_sendtime() = Now();
    DevState& state = request.State();
    Ensure(state);
    state.Execute("INSERT INTO mails (player, mail, opened) VALUES (?, ?, 0)",
                  {std::int64_t{player}, DevBlob{mail.SerializeAsString()}});
    // Must be read straight after the insert, as a further insert would change it.
    const std::int64_t id = state.LastInsertId();
    CommonMsg push;
    push.set_message("1");
    // Pushed once the row is stored, so a client that fetches its mails on hearing it finds the
    // new one.
    DevGuilds::Push(request.Server(), {player}, Orvex::Data::MailBox::NewMail, push);
    return id;
}

// Limited to this server's characters and sorted by id, which gives GetEncounter and GetSuggested
// a fixed order to walk.
std::vector<std::uint32_t> DevSocial::CharacterIds(const DevRequest& request) {
    std::vector<std::uint32_t> ids;
    for (const auto& row :
         request.State().Select("SELECT id FROM characters WHERE server_id = ? "
                                "ORDER BY id",
                                {std::int64_t{request.Server().Options().ServerId}}))
        ids.push_back(static_cast<std::uint32_t>(std::get<std::int64_t>(row[0])));
    return ids;
}

Orvex::Message::SeveralPlayerMsg DevSocial::GetSimpleData(
    DevServer& server, const Orvex::Message::RepeatedIdMsg& ids) {
    // Each id once, at most the list bound of them; a longer list is answered with none.
    std::vector<std::uint32_t> wanted;
    // Holds 64-bit values like the request's ids, so that they are compared before being narrowed.
    std::unordered_set<std::uint64_t> seen;
    for (std::uint64_t id : ids.requestids()) {
        // An id that does not fit 32 bits is skipped without an error; cast first, it could turn
        // into the id of some other player.
        if (id > 0xFFFFFFFFull || !seen.insert(id).second)
            continue;
        wanted.push_back(static_cast<std::uint32_t>(id));
        // Tested after adding, so a list of exactly the bound is still answered. Where
        // GetSeveralBattleData throws a 400, this one logs and returns an empty reply.
        if (wanted.size() > server.Options().MaxListIds) {
            std::clog << "[devserver socket] GetSimpleData lists more than "
                      << server.Options().MaxListIds << " players; answered with none\n";
            return {};
        }
    }
    return Players(server.State(), wanted);
}

}  // namespace devserver

using Orvex::Message::CommonMsg;
using Orvex::Message::EncounterMsg;
using Orvex::Message::MailRewardMsg;
using Orvex::Message::SeveralPlayerMsg;

// The two strings are the contract and the method of the request, here "/Friend/Get". The handlers
// sit in an unnamed namespace, so they can be registered just from this same source.
DEVSERVER_ENDPOINT(Game, "Friend", "Get", CommonMsg, devserver::Get);
DEVSERVER_ENDPOINT(Game, "Friend", "Greet", Orvex::Message::CommonMsgWithParam, devserver::Greet);
DEVSERVER_ENDPOINT(Game, "Friend", "GetAllFriendSimple", SeveralPlayerMsg,
                   devserver::GetAllFriendSimple);
// Served by the same handler as GetAllFriendSimple, so a change there alters both replies.
DEVSERVER_ENDPOINT(Game, "Friend", "GetAllFriend", SeveralPlayerMsg, devserver::GetAllFriendSimple);
DEVSERVER_ENDPOINT(Game, "Friend", "GetAllFansSimple", SeveralPlayerMsg,
                   devserver::GetAllFansSimple);
DEVSERVER_ENDPOINT(Game, "Friend", "GetOther", SeveralPlayerMsg, devserver::GetOther);
DEVSERVER_ENDPOINT(Game, "Friend", "Search", SeveralPlayerMsg, devserver::Search);
DEVSERVER_ENDPOINT(Game, "Friend", "GetSuggested", SeveralPlayerMsg, devserver::GetSuggested);
DEVSERVER_ENDPOINT(Game, "Mail", "GetAll", Orvex::Message::MailMsg, devserver::GetAll);
DEVSERVER_ENDPOINT(Game, "Mail", "Open", MailRewardMsg, devserver::Open);
DEVSERVER_ENDPOINT(Game, "Mail", "Delete", CommonMsg, devserver::Delete);
DEVSERVER_ENDPOINT(Game, "Dev", "SendMail", CommonMsg, devserver::SendMail);
DEVSERVER_ENDPOINT(Game, "CharacterData", "GetSeveralBattleData", SeveralPlayerMsg,
                   devserver::GetSeveralBattleData);
DEVSERVER_ENDPOINT(Game, "CharacterData", "FloorHelp", Orvex::Message::BuyItemMsg,
                   devserver::FloorHelp);
DEVSERVER_ENDPOINT(Game, "CharacterData", "GetTopTwentyCombat", Orvex::Message::TopTwentyMsg,
                   devserver::GetTopTwentyCombat);
DEVSERVER_ENDPOINT(Game, "CharacterData", "GetTwentyCPlayer", Orvex::Message::TwentyPlayerMsg,
                   devserver::GetTwentyCPlayer);
DEVSERVER_ENDPOINT(Game, "CharacterData", "GetTopTwentyFloor", Orvex::Message::TopTwentyMsg,
                   devserver::GetTopTwentyFloor);
DEVSERVER_ENDPOINT(Game, "CharacterData", "GetTwentyFPlayer", Orvex::Message::TwentyPlayerMsg,
                   devserver::GetTwentyFPlayer);
DEVSERVER_ENDPOINT(Game, "Guild", "GetTwenty", Orvex::Message::TwentyGuildMsg,
                   devserver::GetTwenty);
DEVSERVER_ENDPOINT(Game, "Guild", "GuildRaidRank", Orvex::Data::RankDataProto,
                   devserver::GuildRaidRank);
DEVSERVER_ENDPOINT(Game, "PVP", "GetEncounter", EncounterMsg, devserver::GetEncounter);
// Shares its handler with GetEncounter, so either request records the player met.
DEVSERVER_ENDPOINT(Game, "PVP", "GetEncounterWy", EncounterMsg, devserver::GetEncounter);
DEVSERVER_ENDPOINT(Game, "PVP", "StartEncounter", EncounterMsg, devserver::StartEncounter);
DEVSERVER_ENDPOINT(Game, "PVP", "InviteEncounter", EncounterMsg, devserver::InviteEncounter);
