#include "devserver/social/DevRankings.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <string>
#include <unordered_map>
#include <utility>

#include "data/core/CharacterData.h"
#include "data/core/MapEntries.h"
#include "data/gear/BlessTable.h"
#include "devserver/DevServer.h"
#include "devserver/http/DevRequest.h"
#include "devserver/modes/ModeRecord.h"
#include "devserver/social/DevGuilds.h"
#include "devserver/social/DevSocial.h"

namespace devserver {
namespace {

// The positions start..start+19 of the order into `map`.
template <class Map>
void FillPositions(const DevRequest& request, const std::vector<DevRankings::Ranked>& ranked,
                   std::int64_t start, const DevRankings::Shown& shown, Map* map) {
    start = std::max<std::int64_t>(start, 1);
    for (std::int64_t p = start; p < start + 20 && p <= static_cast<std::int64_t>(ranked.size());
         ++p) {
        const DevRankings::Ranked& entry = ranked[static_cast<std::size_t>(p - 1)];
        if (auto summary = DevGuilds::Summary(request.State(), entry.Id)) {
            if (shown)
                shown(*summary, entry);
            Orvex::Data::MapEntries::Set(map, static_cast<std::uint32_t>(p), *summary);
        }
    }
}

void EnsureScores(DevState& state) {
    state.Execute(
        "CREATE TABLE IF NOT EXISTS character_scores (id INTEGER PRIMARY KEY, server INTEGER NOT "
        "NULL, combat INTEGER NOT NULL, floor INTEGER NOT NULL)");
    state.Execute(
        "CREATE INDEX IF NOT EXISTS character_scores_combat ON character_scores (server, combat "
        "DESC, id)");
    state.Execute(
        "CREATE INDEX IF NOT EXISTS character_scores_floor ON character_scores (server, floor "
        "DESC, id)");
}

// Stored for a record whose power the rules could not count yet: a client sharing the process
// publishes the tables only once it has loaded them, after the first login wrote its records.
constexpr std::int64_t kUncounted = -1;

// The record's combat power as the client's battle point rules count it; none while the tables
// are not loaded.
std::optional<std::int64_t> Counted(std::shared_ptr<Orvex::Data::CharacterDataProto> record) {
    // The blessing rules log a missing table instead of failing, so wait for it here.
    if (!Orvex::Config::BlessTable::Instance())
        return std::nullopt;
    try {
        Orvex::Data::CharacterData character(std::move(record));
        character.InitCache();
        return character.GetSimpleUserDataByCfgId(0).combatpoint();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The combat power last counted for each character, with what it was counted from: the record
// without the purse, the experience and the last report's time, which the battle point rules never
// read and which an idle report moves every time. A record that differs from it in those alone
// keeps its power uncounted again (counting it was most of such a commit's work). Used under the
// state's lock; a rolled-back change leaves an entry that is still true.
class CombatMemo {
public:
    std::optional<std::int64_t> Find(std::uint32_t id, const std::string& inputs) const {
        const auto found = _counted.find(id);
        if (found == _counted.end() || found->second.first != inputs)
            return std::nullopt;
        return found->second.second;
    }
    void Keep(std::uint32_t id, std::string inputs, std::int64_t combat) {
        constexpr std::size_t MostKept = 4096;
        if (_counted.size() >= MostKept && !_counted.contains(id))
            _counted.clear();
        _counted.insert_or_assign(id, std::make_pair(std::move(inputs), combat));
    }

private:
    std::unordered_map<std::uint32_t, std::pair<std::string, std::int64_t>> _counted;
};

// What the record's combat power is counted from (see CombatMemo), and its floor, read off the
// stored bytes' top level: the bytes without the purse, the experience and the last report's time.
// A key parses to the record less those fields, so equal keys count the same power; no parse, and
// no serialization, for a record the memo knows. None when the framing is not a record's (counted
// the long way then).
struct CombatKey {
    std::string Inputs;
    std::uint32_t Floor = 0;
};

std::optional<CombatKey> KeyOf(std::string_view bytes) {
    using Record = Orvex::Data::CharacterDataProto;
    const auto varint = [&](std::size_t& at) -> std::optional<std::uint64_t> {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64 && at < bytes.size(); shift += 7) {
            const auto byte = static_cast<std::uint8_t>(bytes[at++]);
            value |= std::uint64_t{byte & 0x7fu} << shift;
            if ((byte & 0x80u) == 0)
                return value;
        }
        return std::nullopt;
    };
    CombatKey key;
    key.Inputs.reserve(bytes.size());
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t begin = at;
        const auto tag = varint(at);
        if (!tag || (*tag >> 3) == 0 || (*tag >> 3) > 0x1fffffff)
            return std::nullopt;
        const auto field = static_cast<std::uint32_t>(*tag >> 3);
        std::uint64_t value = 0;
        switch (*tag & 7) {
            case 0: {
                const auto read = varint(at);
                if (!read)
                    return std::nullopt;
                value = *read;
                break;
            }
            case 1:
                at += 8;
                break;
            case 2: {
                const auto length = varint(at);
                if (!length || *length > bytes.size() - at)
                    return std::nullopt;
                at += static_cast<std::size_t>(*length);
                break;
            }
            case 5:
                at += 4;
                break;
            default:  // groups: no record of this schema holds one
                return std::nullopt;
        }
        if (at > bytes.size())
            return std::nullopt;
        if (field == Record::kFloorFieldNumber) {
            if ((*tag & 7) != 0)
                return std::nullopt;
            key.Floor = static_cast<std::uint32_t>(value);  // the last one wins, as in a parse
        }
        if (field != Record::kGoldFieldNumber && field != Record::kExpFieldNumber &&
            field != Record::kLastReportFieldNumber)
            key.Inputs.append(bytes.substr(begin, at - begin));
    }
    return key;
}

void Index(DevState& state, std::uint32_t id, std::string_view bytes, CombatMemo* memo = nullptr) {
    std::optional<CombatKey> key = memo != nullptr ? KeyOf(bytes) : std::nullopt;
    std::optional<std::int64_t> combat = key ? memo->Find(id, key->Inputs) : std::nullopt;
    std::int64_t floor = 0;
    if (combat) {
        floor = key->Floor;
    } else {
        // Parsed into the record the rules count from, not copied into it.
        auto record = std::make_shared<Orvex::Data::CharacterDataProto>();
        if (bytes.empty() || !record->ParseFromArray(bytes.data(), static_cast<int>(bytes.size())))
            return;
        floor = record->floor();  // read before the rules see the record
        combat = Counted(std::move(record));
        if (combat && key)
            memo->Keep(id, std::move(key->Inputs), *combat);
    }
    // A row that stays as it was is not written again: most record changes move neither figure,
    // and a replaced row rewrote the table's page and both indexes' in every commit. The server
    // comes from the character's row in the same statement (none for a character since deleted).
    state.Execute(
        "INSERT INTO character_scores SELECT id, server_id, ?, ? FROM characters WHERE id = ? "
        "ON CONFLICT (id) DO UPDATE SET server = excluded.server, combat = excluded.combat, "
        "floor = excluded.floor WHERE server IS NOT excluded.server OR combat IS NOT "
        "excluded.combat OR floor IS NOT excluded.floor",
        {combat.value_or(kUncounted), floor, std::int64_t{id}});
}

// The records indexed before the rules could count them, counted now (a record that never
// changes again, such as a sample fellow's, kept its power at 0 for good).
void Recount(DevState& state) {
    for (const auto& row :
         state.Select("SELECT c.id, c.data FROM character_scores s JOIN characters c ON c.id = "
                      "s.id WHERE s.combat < 0 AND length(c.data) > 0")) {
        Index(state, static_cast<std::uint32_t>(std::get<std::int64_t>(row[0])),
              std::get<DevBlob>(row[1]).Bytes);
    }
}

const char* Column(DevRankings::Kept by) {
    return by == DevRankings::Kept::Combat ? "combat" : "floor";
}

// Positions start..start+19 of the kept order into `map`, each summary with its combat power.
template <class Map>
void FillKept(const DevRequest& request, DevRankings::Kept by, std::int64_t start, Map* map) {
    start = std::max<std::int64_t>(start, 1);
    DevState& state = request.State();
    const std::string column = Column(by);
    const auto rows =
        state.Select("SELECT id, combat FROM character_scores WHERE server = ? ORDER BY " + column +
                         " DESC, id LIMIT 20 OFFSET ?",
                     {std::int64_t{request.Server().Options().ServerId}, start - 1});
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto id = static_cast<std::uint32_t>(std::get<std::int64_t>(rows[i][0]));
        if (auto summary = DevGuilds::Summary(state, id)) {
            summary->set_combatpoint(static_cast<std::uint32_t>(
                std::max<std::int64_t>(std::get<std::int64_t>(rows[i][1]), 0)));
            Orvex::Data::MapEntries::Set(map, static_cast<std::uint32_t>(start + i), *summary);
        }
    }
}

}  // namespace

std::int64_t DevRankings::CombatOf(const Orvex::Data::CharacterDataProto& record) {
    return Counted(std::make_shared<Orvex::Data::CharacterDataProto>(record))
        .value_or(record.combatpoint());
}

void DevRankings::Keep(DevServer& server) {
    DevState& state = server.State();
    EnsureScores(state);
    // A state kept before the index: its records are indexed once.
    for (const auto& row : state.Select(
             "SELECT id, data FROM characters WHERE length(data) > 0 AND id NOT IN (SELECT id "
             "FROM character_scores)")) {
        Index(state, static_cast<std::uint32_t>(std::get<std::int64_t>(row[0])),
              std::get<DevBlob>(row[1]).Bytes);
    }
    state.WatchCharacters(
        [&state, memo = std::make_shared<CombatMemo>()](std::uint32_t id, std::string_view bytes) {
            Index(state, id, bytes, memo.get());
        });
}

void DevRankings::Forget(DevState& state, std::uint32_t character) {
    EnsureScores(state);
    state.Execute("DELETE FROM character_scores WHERE id = ?", {std::int64_t{character}});
}

Orvex::Message::TopTwentyMsg DevRankings::TopTwenty(const DevRequest& request, Kept by) {
    DevState& state = request.State();
    Recount(state);
    const std::int64_t server = request.Server().Options().ServerId;
    const std::int64_t self = ModeRecord::Read(request).id();
    const std::string column = Column(by);
    Orvex::Message::TopTwentyMsg reply;
    reply.set_totalcount(static_cast<std::int32_t>(std::get<std::int64_t>(
        state.Select("SELECT COUNT(*) FROM character_scores WHERE server = ?", {server})[0][0])));
    const auto mine = state.Select(
        "SELECT " + column + " FROM character_scores WHERE id = ? AND server = ?", {self, server});
    if (!mine.empty()) {
        reply.set_selfrank(1 + static_cast<std::int32_t>(std::get<std::int64_t>(state.Select(
                                   "SELECT COUNT(*) FROM character_scores WHERE "
                                   "server = ? AND (" +
                                       column + " > ? OR (" + column + " = ? AND id < ?))",
                                   {server, mine[0][0], mine[0][0], self})[0][0])));
    }
    FillKept(request, by, 1, reply.mutable_rankingdata());
    return reply;
}

Orvex::Message::TwentyPlayerMsg DevRankings::Twenty(const DevRequest& request, Kept by) {
    Recount(request.State());
    Orvex::Message::TwentyPlayerMsg reply;
    FillKept(request, by, request.Int("start"), reply.mutable_rankingdata());
    return reply;
}

std::vector<DevRankings::Ranked> DevRankings::ByScore(const DevRequest& request,
                                                      const Score& score) {
    std::vector<Ranked> ranked;
    for (std::uint32_t id : DevSocial::CharacterIds(request)) {
        if (const auto record = DevGuilds::Character(request.State(), id)) {
            if (const auto value = score(*record))
                ranked.push_back({id, *value});
        }
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Ranked& a, const Ranked& b) { return a.Score > b.Score; });
    return ranked;
}

Orvex::Message::TopTwentyMsg DevRankings::TopTwenty(const DevRequest& request,
                                                    const std::vector<Ranked>& ranked,
                                                    std::int64_t start, const Shown& shown) {
    const std::uint32_t self = ModeRecord::Read(request).id();
    Orvex::Message::TopTwentyMsg reply;
    reply.set_totalcount(static_cast<std::int32_t>(ranked.size()));
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        if (ranked[i].Id == self)
            reply.set_selfrank(static_cast<std::int32_t>(i + 1));
    }
    FillPositions(request, ranked, start, shown, reply.mutable_rankingdata());
    return reply;
}

Orvex::Message::TwentyPlayerMsg DevRankings::Twenty(const DevRequest& request,
                                                    const std::vector<Ranked>& ranked,
                                                    const Shown& shown) {
    Orvex::Message::TwentyPlayerMsg reply;
    FillPositions(request, ranked, request.Int("start"), shown, reply.mutable_rankingdata());
    return reply;
}

}  // namespace devserver
