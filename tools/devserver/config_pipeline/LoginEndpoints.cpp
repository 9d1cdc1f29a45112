// Sign-in side of the local server beyond the centre's authentication: the server list, account
// binding, account moves, the account records, and the game server's character login and creation
// (a new character gets a record built from the construction defaults).
// The login answers "out of date" until the client sends the token of the bundle ConfigPart serves.
// Minimal by design: binding changes no state (the channel SDK is local); a move ticket moves the
// account's first character.
#include <algorithm>
#include <openssl/crypto.h>

#include <cctype>
#include <string>

#include "DataStructs/UserData.pb.h"
#include "Messages/AccountMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/LoginMsg.Proto.pb.h"
#include "data/core/CharacterData.h"
#include "data/core/PlayerTexts.h"
#include "data/hero/HeroUpgradeTable.h"
#include "data/modes/StageTable.h"
#include "data/modes/TrialConfigTable.h"
#include "data/progression/SystemUnlockType.h"
#include "devserver/DevServer.h"
#include "devserver/state/ActivityClock.h"
#include "devserver/activities/ActivityRecords.h"
#include "devserver/config_pipeline/ConfigPart.h"
#include "devserver/config_pipeline/DevServerList.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/modes/SearchMapRecord.h"
#include "devserver/modes/VitalityRecord.h"
#include "devserver/social/DevGuilds.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/state/DevTables.h"
#include "devserver/state/ModeRecord.h"
#include "devserver/state/SampleCharacter.h"
#include "devserver/state/SeededRandom.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/base/DateTime.h"
#include "platform/base/TimeSpan.h"
#include "platform/io/SecureRandom.h"
#include "platform/storage/StorageCipher.h"

namespace devserver {
namespace {

using Orvex::Data::SchemaCodec;
using Orvex::Message::AccountMoveMsg;
using Orvex::Message::AccountMsg;
using Orvex::Message::CenterAuthMsg;
using Orvex::Message::CommonMsg;
using Orvex::Message::LoginCreateMsg;
using Orvex::Message::LoginMsg;

void SetNow(google::protobuf::Timestamp* stamp,
            platform::TimeSpan ahead = platform::TimeSpan::Zero()) {
    std::int64_t seconds = 0;
    std::int32_t nanos = 0;
    (platform::DateTime::UtcNow() + ahead).ToTimestamp(seconds, nanos);
    stamp->set_seconds(seconds);
    stamp->set_nanos(nanos);
}

Orvex::Config::ServerList GetList(const DevRequest& request) {
    return DevServerList::Build(request.Server());
}

CenterAuthMsg Bind(const DevRequest& request) {
    CenterAuthMsg reply;
    const auto& session = request.Session();
    if (session && session->Passport == request.TextOr("oldAccount", "") &&
        !request.TextOr("uid", "").empty()) {
        reply.set_success(true);
    } else {
        reply.set_message("账号绑定失败");
    }
    return reply;
}

LoginMsg AuthWithVersion(const DevRequest& request) {
    const DevSession& session = request.RequireSession();
    DevServer& server = request.Server();
    LoginMsg reply;
    SetNow(reply.mutable_servertime());
    const ConfigPart* config = server.Part<ConfigPart>();
    if (config != nullptr &&
        (server.Options().AlwaysOutOfDate || request.TextOr("config", "") != config->Token())) {
        reply.set_version(-1);
        reply.set_message(server.BaseUrl() + ConfigPart::BundlePath);
        reply.set_imageurl(server.BaseUrl() + ConfigPart::OverridePath);
        return reply;
    }
    const auto character =
        request.State().FindCharacter(static_cast<std::uint32_t>(request.Int("CID")));
    if (!character || character->AccountId != session.AccountId) {
        reply.set_message("角色不存在");
        return reply;
    }
    reply.set_success(true);
    reply.set_imageurl(server.BaseUrl() + "/Static/Images/");
    reply.set_serverid(character->ServerId);
    SetTimestamp(reply.mutable_serveropentime(), ActivityClock::ServerOpenTime());
    for (const auto& [key, value] : server.Options().LoginExtraParams) {
        auto* entry = reply.add_extraparam();
        entry->set_key(key);
        entry->set_value(value);
    }
    return reply;
}

using Unlock = Orvex::Config::SystemUnlockType;

constexpr std::int32_t kNewBossFightChance = 3;
constexpr std::int32_t kSampleBossChances =
    3;  // festival boss fights and resource raids of a sample character
constexpr std::int32_t kNewRaidChance = 1;  // the raid menu counts attempts out of 1 a day

// The first-login tutorial done: its guides finished, the town's menu and buildings open, the
// records of buildings 2 to 6 at level 1 with their production counted from now, and the day's
// festival attempts given.
void PassFirstLogin(Orvex::Data::CharacterData& character) {
    for (std::uint32_t id = 2; id <= 6; ++id) {
        const auto& held = character.Record().buildings();
        if (std::any_of(held.begin(), held.end(), [id](const auto& b) { return b.id() == id; }))
            continue;
        auto* building = character.Record().add_buildings();
        building->set_id(id);
        building->set_level(1);
        SetNow(building->mutable_lastrewardtime());
    }
    for (std::uint32_t id : {1000u, 1999u, 2000u}) {
        auto* guide = character.Record().add_guides();
        guide->set_id(id);
        guide->set_state(1);
    }
    std::int64_t town = 0;
    for (Unlock system : {Unlock::MainMenu, Unlock::MainCastle, Unlock::Library, Unlock::Vault,
                          Unlock::Tavern, Unlock::Smithy, Unlock::BlackMarket, Unlock::Shop})
        town |= static_cast<std::int64_t>(system);
    character.Record().set_systemunlock(character.Record().systemunlock() | town);
    // The day's monster-festival attempts.
    character.Record().set_bossfightchance(kNewBossFightChance);
    // The day's solo raid attempts.
    character.Record().set_raidchance(kNewRaidChance);
    // The first floor of the first trial unless one is held.
    if (character.Record().trial() == 0)
        character.Record().set_trial(Orvex::Config::TrialConfigTable::GetSaveCode(1, 1, 0));
}

// A new character's record: the construction defaults, then the values of a minimal new character.
std::string NewCharacterRecord(std::uint32_t id, const LoginCreateMsg& create,
                               const DevServer& server) {
    const DevServerOptions& options = server.Options();
    Orvex::Data::CharacterData character;
    character.Record().set_id(id);
    character.CreateSimple();
    character.Record().set_name(create.name());
    // The code other accounts enter to name this character as their inviter.
    character.Record().set_invitecode("UM" + std::to_string(id));
    // The request's flag is true for a male character; the record's 0 is male.
    character.Record().set_gender(create.gender() ? 0 : 1);
    SetNow(character.Record().mutable_registertime());    // the day count of the online rewards
    SetNow(character.Record().mutable_drawunlocktime());  // the main pool's first-day discount
    character.Record().set_dailyfreefrienddrawcount(1);   // the friend pool's free draw of the day
    // The day's trial attempts: the trial menu counts them before its first entry, whether or not
    // the first login's tutorial has run.
    character.Record().set_trialchance(TrialChancesADay);
    // Created to enter the game at once: its first login, which friends' lists show, is now.
    SetNow(character.Record().mutable_lastlogin());
    if (options.PastFirstLogin)
        PassFirstLogin(character);
    if (options.ActivityRecords)
        AddActivityRecords(server, character.Record());
    if (options.SampleGear) {
        AddSampleGear(character.Record());
        // The sample hero has made the day's free friend draw (the next day gives it again).
        character.Record().set_dailyfreefrienddrawcount(0);
        // The sample gear plays every method of the town's portal, so the portal shows them open.
        std::int64_t unlocked = static_cast<std::int64_t>(Unlock::SmartOnHook);
        for (Unlock method :
             {Unlock::MonsterFestival, Unlock::Trial, Unlock::Duel, Unlock::Raid, Unlock::Tower})
            unlocked |= static_cast<std::int64_t>(method);
        character.Record().set_systemunlock(character.Record().systemunlock() | unlocked);
        // Its tower has been climbed: the guide that points at the opened tower is read.
        auto* towerGuide = character.Record().add_guides();
        towerGuide->set_id(2280);
        towerGuide->set_state(1);
        // The day's festival boss fights and resource raid.
        character.Record().set_singlebosschance(kSampleBossChances);
        character.Record().set_worldbosschance(kSampleBossChances);
        character.Record().set_resourceraidchance(kSampleBossChances);
    }
    character.Record().set_systemunlock(character.Record().systemunlock() | options.ExtraUnlocks);
    if (options.StartFloor > 0) {
        // The stage table's own refusal names a floor it lacks.
        ServerTable<Orvex::Config::StageTable>(server)->GetStageByFloor(options.StartFloor);
        character.Record().set_floor(options.StartFloor);
    }
    if (options.StartPromotion > character.Record().level()) {
        character.Record().set_level(options.StartPromotion);
        character.Record().set_internallevel(1);
    }
    if (options.StartRank > 0) {
        const auto ranks = ServerTable<Orvex::Config::HeroUpgradeTable>(server);
        CharacterDataProto& record = character.Record();
        record.set_exp(ranks->GetNeededExpByRank(record.level(), options.StartRank));
        record.set_currentlevel(ranks->GetRankByTotalExp(record.level(), record.exp()));
    }
    if (options.AwayMinutes > 0) {
        const platform::DateTime left =
            platform::DateTime::UtcNow() - platform::TimeSpan::FromMinutes(options.AwayMinutes);
        SetTimestamp(character.Record().mutable_lastreport(), left);
        // A tower climbed before (the sample's) was left at the same moment: its next login
        // settles the time away too.
        if (character.Record().has_towerdata())
            SetTimestamp(character.Record().mutable_towerdata()->mutable_lastreport(), left);
    }
    // The sign-in record carries the treasure map's board, as the client reads all 25 tiles.
    EnsureSearchMap(server, character.Record(), platform::DateTime::UtcNow());
    // And the hunts regenerated while the player was away.
    CatchUpVitality(server, character.Record(), platform::DateTime::UtcNow());
    return character.Record().SerializeAsString();
}

LoginMsg Create(const DevRequest& request) {
    const DevSession& session = request.RequireSession();
    LoginMsg reply;
    SetNow(reply.mutable_servertime());
    LoginCreateMsg create;
    try {
        create = SchemaCodec::ParseJson<LoginCreateMsg>(request.Text("param"));
    } catch (const std::exception&) {
        reply.set_message("参数错误");
        return reply;
    }
    const std::size_t maxBytes = request.Server().Options().MaxNameBytes;
    if (create.name().size() > maxBytes) {
        reply.set_message("用户名过长：最多 " + std::to_string(maxBytes) + " 字节");
        return reply;
    }
    bool blank = create.name().empty() || !Orvex::Data::IsPrintableText(create.name()) ||
                 Orvex::Data::HasNameMarkup(create.name());
    for (unsigned char c : create.name())
        blank = blank || std::isspace(c);
    if (blank) {
        reply.set_message("用户名包含非法字符");
        return reply;
    }
    DevState& state = request.State();
    std::uint32_t id = 0;
    state.Transaction([&] {
        id = state.AddCharacter(session.AccountId, request.Server().Options().ServerId,
                                create.name());
        state.SetCharacterData(id, NewCharacterRecord(id, create, request.Server()));
    });
    if (request.Server().Options().SampleGear) {
        AddSampleFellow(state, request.Server().Options().ServerId);
        if (request.Server().Options().SampleGuildMember)
            DevGuilds::SeatSampleMember(request.Server(), id);
    }
    reply.set_success(true);
    reply.set_message(std::to_string(id));
    return reply;
}

// Move passwords are kept as salted PBKDF2 hashes. Wrong tries are counted per trying account and
// per (move, trying account): at MoveMaxFailures the scope is locked for MoveLockSeconds, doubled
// with each lock it had before, so no account locks another's move. Fresh accounts are free, so
// the move's wrong tries in all are counted too: past kMoveVoidFactor times MoveMaxFailures its
// password is void (a guess has had under one chance in a thousand), and its owner asks a new one.
// A new password for the move (MoveOut again) clears its counts.
constexpr std::uint32_t kMoveHashIterations = 20000;

std::string MoveHash(std::string_view password, std::string_view salt) {
    const auto key =
        platform::StorageCipher::DeriveKey(password, platform::AsBytes(salt), kMoveHashIterations);
    return std::string(reinterpret_cast<const char*>(key.data()), key.size());
}

std::int64_t NowSeconds() {
    std::int64_t now = 0;
    std::int32_t nanos = 0;
    platform::DateTime::UtcNow().ToTimestamp(now, nanos);
    return now;
}

bool Locked(DevState& state, const std::string& scope, std::int64_t now) {
    const auto rows =
        state.Select("SELECT locked_until FROM account_move_tries WHERE scope = ?", {scope});
    return !rows.empty() && std::get<std::int64_t>(rows[0][0]) > now;
}

void CountFailure(const DevRequest& request, const std::string& scope, std::int64_t now) {
    constexpr std::int64_t kMaxDoublings = 10;
    DevState& state = request.State();
    const DevServerOptions& options = request.Server().Options();
    const auto rows = state.Select(
        "SELECT failures, locks, locked_until FROM account_move_tries WHERE scope = ?", {scope});
    std::int64_t failures = (rows.empty() ? 0 : std::get<std::int64_t>(rows[0][0])) + 1;
    std::int64_t locks = rows.empty() ? 0 : std::get<std::int64_t>(rows[0][1]);
    std::int64_t lockedUntil = rows.empty() ? 0 : std::get<std::int64_t>(rows[0][2]);
    if (failures >= options.MoveMaxFailures) {
        lockedUntil =
            now + (std::int64_t{options.MoveLockSeconds} << std::min(locks, kMaxDoublings));
        failures = 0;
        ++locks;
    }
    state.Execute("INSERT OR REPLACE INTO account_move_tries VALUES (?, ?, ?, ?)",
                  {scope, failures, locks, lockedUntil});
}

constexpr std::int64_t kMoveVoidFactor = 100;

std::string MoveScope(std::int64_t moveId) {
    return "move:" + std::to_string(moveId);
}
std::string MoveScope(std::int64_t moveId, std::uint32_t account) {
    return MoveScope(moveId) + ":account:" + std::to_string(account);
}

// Counts a wrong try of the move in all; past the bound its password is void.
void CountMoveFailure(const DevRequest& request, std::int64_t moveId) {
    DevState& state = request.State();
    const std::string scope = MoveScope(moveId);
    const auto rows =
        state.Select("SELECT failures FROM account_move_tries WHERE scope = ?", {scope});
    const std::int64_t failures = (rows.empty() ? 0 : std::get<std::int64_t>(rows[0][0])) + 1;
    if (failures >= kMoveVoidFactor * request.Server().Options().MoveMaxFailures) {
        state.Execute("DELETE FROM account_moves2 WHERE move_id = ?", {moveId});
        state.Execute("DELETE FROM account_move_tries WHERE scope = ?", {scope});
        return;
    }
    state.Execute("INSERT OR REPLACE INTO account_move_tries VALUES (?, ?, 0, 0)",
                  {scope, failures});
}

AccountMoveMsg MoveOut(const DevRequest& request) {
    const DevSession& session = request.RequireSession();
    AccountMoveMsg reply;
    const auto characters = request.State().Characters(session.AccountId);
    if (request.TextOr("passport", "") != session.Passport || characters.empty()) {
        reply.set_param("没有可迁移的角色");
        return reply;
    }
    reply.set_moveid(characters.front().Id);
    reply.set_param("Success");
    SetNow(reply.mutable_validtime(), platform::TimeSpan::FromDays(1));
    const DevServerOptions& options = request.Server().Options();
    std::uint32_t drawn = 0;
    if (options.SeededMovePasswords && options.DrawSeed) {
        // The game clock's instant makes each later move draw anew.
        drawn = static_cast<std::uint32_t>(
            SeededRandom(*options.DrawSeed, static_cast<std::int64_t>(reply.moveid()) << 32 ^
                                                reply.validtime().seconds())
                .Next(0, 900000));
    } else {
        for (const auto byte : platform::SecureRandom::GetBytes(4))
            drawn = drawn << 8 | static_cast<std::uint8_t>(byte);
        drawn %= 900000;
    }
    const std::string password = std::to_string(100000 + drawn);
    reply.set_password(password);
    const platform::Bytes saltBytes = platform::SecureRandom::GetBytes(16);
    const std::string salt(saltBytes.begin(), saltBytes.end());
    request.State().Execute("INSERT OR REPLACE INTO account_moves2 VALUES (?, ?, ?, ?)",
                            {std::int64_t{reply.moveid()}, DevBlob{salt},
                             DevBlob{MoveHash(password, salt)}, reply.validtime().seconds()});
    request.State().Execute("DELETE FROM account_move_tries WHERE scope = ? OR scope LIKE ?",
                            {MoveScope(reply.moveid()), MoveScope(reply.moveid()) + ":%"});
    return reply;
}

CommonMsg MoveIn(const DevRequest& request) {
    const DevSession& session = request.RequireSession();
    CommonMsg reply;
    DevState& state = request.State();
    const std::int64_t moveId = request.Int("userId");
    const std::int64_t now = NowSeconds();
    const std::string byAccount = "account:" + std::to_string(session.AccountId);
    const std::string byMove = MoveScope(moveId, session.AccountId);
    // A locked account, or this account's tries of the move, answer as a wrong password does,
    // without trying this one.
    if (Locked(state, byAccount, now) || Locked(state, byMove, now)) {
        reply.set_message("迁移信息错误");
        return reply;
    }
    const auto rows = state.Select(
        "SELECT salt, hash, valid_until FROM account_moves2 WHERE move_id = ?", {moveId});
    bool valid = false;
    if (!rows.empty() && std::get<std::int64_t>(rows[0][2]) >= now) {
        const std::string& salt = std::get<DevBlob>(rows[0][0]).Bytes;
        const std::string& hash = std::get<DevBlob>(rows[0][1]).Bytes;
        const std::string tried = MoveHash(request.Text("passWord"), salt);
        valid = hash.size() == tried.size() &&
                CRYPTO_memcmp(hash.data(), tried.data(), tried.size()) == 0;
    }
    if (!valid) {
        CountFailure(request, byAccount, now);
        CountFailure(request, byMove, now);
        CountMoveFailure(request, moveId);
        reply.set_message("迁移信息错误");
        return reply;
    }
    // The character lands on a server of the list, where the taker has none of its own: an account
    // has one character a server, the one every request of that server reaches. A refusal keeps
    // the password for another try.
    const std::int64_t serverId = request.Int("serverId");
    bool listed = false;
    const Orvex::Config::ServerList servers = DevServerList::Build(request.Server());
    for (const auto& entry : servers.contents())
        listed = listed || entry.value().id() == serverId;
    if (!listed) {
        reply.set_message("服务器不存在");
        return reply;
    }
    bool taken = false;
    state.Transaction([&] {
        // (its own character moved back to where it stands takes nothing)
        const auto held = state.CharacterOn(session.AccountId, static_cast<std::int32_t>(serverId));
        taken = held && held->Id != static_cast<std::uint32_t>(moveId);
        if (taken)
            return;
        state.Execute("UPDATE characters SET account_id = ?, server_id = ? WHERE id = ?",
                      {std::int64_t{session.AccountId}, serverId, moveId});
        state.Execute("DELETE FROM account_moves2 WHERE move_id = ?",
                      {moveId});  // each password works once
        state.Execute("DELETE FROM account_move_tries WHERE scope = ? OR scope LIKE ?",
                      {MoveScope(moveId), MoveScope(moveId) + ":%"});
    });
    if (taken) {
        reply.set_message("该服务器已有角色");
        return reply;
    }
    reply.set_success(true);
    return reply;
}

AccountMsg AccountGet(const DevRequest& request) {
    const DevSession& session = request.RequireSession();
    AccountMsg account;
    account.set_id(session.AccountId);
    account.set_passport(session.Passport);
    account.set_channel(session.Channel);
    for (const DevCharacter& c : request.State().Characters(session.AccountId)) {
        AccountMsg::UserDataList* list = nullptr;
        for (auto& e : *account.mutable_characters()) {
            if (e.key() == c.ServerId)
                list = e.mutable_value();
        }
        if (list == nullptr) {
            auto* e = account.add_characters();
            e->set_key(c.ServerId);
            list = e->mutable_value();
        }
        list->add_characters(c.Id);
    }
    return account;
}

Orvex::Message::MonthCardInfo MonthCardInfo(const DevRequest&) {
    return {};
}

}  // namespace

DEVSERVER_ENDPOINT(Center, "ServerListConfig", "GetList", Orvex::Config::ServerList, GetList);
DEVSERVER_ENDPOINT(Center, "ChannelBase", "Bind", CenterAuthMsg, Bind);
DEVSERVER_ENDPOINT(Center, "AccountMove", "MoveOut", AccountMoveMsg, MoveOut);
DEVSERVER_ENDPOINT(Center, "AccountMove", "MoveIn", CommonMsg, MoveIn);
DEVSERVER_ENDPOINT(Game, "Login", "AuthWithVersion", LoginMsg, AuthWithVersion);
DEVSERVER_ENDPOINT(Game, "Login", "Create", LoginMsg, Create);
DEVSERVER_ENDPOINT(Game, "Account", "Get", AccountMsg, AccountGet);
DEVSERVER_ENDPOINT(Game, "Account", "GetAccountMonthCardInfo", Orvex::Message::MonthCardInfo,
                   MonthCardInfo);

}  // namespace devserver
