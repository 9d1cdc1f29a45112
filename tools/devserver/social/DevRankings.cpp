#include "devserver/state/PlayerRecords.h"
#include "devserver/social/DevRankings.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <string>
#include <unordered_map>
#include <utility>

#include "data/core/CharacterData.h"
#include "data/core/MapEntries.h"
#include "data/gear/BlessTable.h"
#include "data/hero/BattlePointCalculation.h"
#include "data/hero/BattlePointRules.h"
#include "data/social/SimpleUserDataView.h"
#include "devserver/DevServer.h"
#include "devserver/http/DevRequest.h"
#include "devserver/state/ModeRecord.h"
#include "devserver/social/DevSocial.h"

namespace devserver {
namespace {

// The kept figures beside combat and floor: the tower's best floor (none without a tower
// character) and the launch lists' measures. A row kept before they were is indexed again.
struct KeptColumn {
    const char* Name;
    bool Ascending;      // the smaller ranks first (the duel's rank)
    const char* Ranked;  // which rows the order holds
    bool Indexed;
};
constexpr KeptColumn kColumns[] = {
    {"combat", false, "1", true},  // every character
    {"floor", false, "1", true},
    {"tower", false, "tower IS NOT NULL", true},
    {"combat", false, "combat > 0", false},
    {"artifacts", false, "artifacts > 0", false},
    {"upgrades", false, "upgrades > 0", false},
    {"supporter_artifacts", false, "supporter_artifacts > 0", false},
    {"duel", true, "duel > 0", false},
    {"supporters", false, "supporters > 0", false},
    {"floor", false, "floor > 0", false},
};

const KeptColumn& Column(DevRankings::Kept by) {
    return kColumns[static_cast<int>(by)];
}

// Stored for a record whose power the rules could not count yet: a client sharing the process
// publishes the tables only once it has loaded them, after the first login wrote its records.
constexpr std::int64_t kUncounted = -1;

// The record's combat power as the client's battle point rules count it, with the summary it was
// counted from; none while the tables are not loaded.
struct Count {
    std::int64_t Combat = kUncounted;
    std::shared_ptr<Orvex::Data::SimpleUserData> Summary;
    Orvex::Config::StageFreeTerms Terms;  // of the summary's power, for a count at another stage
};

// The summary's own power, as `GetSimpleUserDataByCfgId` counts it, without the copy of the whole
// summary it returns; the terms its stage does not read are taken from (or kept in) `terms`,
// which are the summary's alone.
std::optional<std::int64_t> PowerOf(std::shared_ptr<Orvex::Data::SimpleUserData> summary,
                                    Orvex::Config::StageFreeTerms& terms) {
    // The blessing rules log a missing table instead of failing, so wait for it here.
    if (!Orvex::Config::BlessTable::Instance())
        return std::nullopt;
    try {
        const Orvex::Data::SimpleUserDataView view(std::move(summary));
        return Orvex::Config::BattlePointCalculation().CalculateBattlePoint(view, terms);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<Count> Counted(std::shared_ptr<Orvex::Data::CharacterDataProto> record) {
    if (!Orvex::Config::BlessTable::Instance())
        return std::nullopt;
    try {
        Orvex::Data::CharacterData character(std::move(record));
        character.InitCacheOnUse();  // the summary reads some of the lists
        Count count;
        count.Summary =
            std::make_shared<Orvex::Data::SimpleUserData>(character.MakeSimpleUserData(0));
        const auto power = PowerOf(count.Summary, count.Terms);
        if (!power)
            return std::nullopt;
        count.Combat = *power;
        return count;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A record's kept figures; combat kUncounted while the rules cannot count it.
struct Scores {
    std::int64_t Combat = kUncounted;
    std::int64_t Floor = 0;
    std::optional<std::int64_t> Tower;
    std::int64_t Artifacts = 0, Upgrades = 0, SupporterArtifacts = 0, Duel = 0, Supporters = 0;
};

// The figures beside the power (none of them reads the promotion stage).
Scores FiguresOf(const Orvex::Data::CharacterDataProto& r) {
    Scores scores;
    scores.Floor = r.floor();
    if (r.has_towerdata() && r.towerdata().id() != 0)
        scores.Tower = r.towerdata().bestfloor();
    for (const auto& artifact : r.artifacts())
        scores.Artifacts += artifact.level();
    for (std::uint32_t level : {r.upgrade1(), r.upgrade2(), r.upgrade3(), r.upgrade4(),
                                r.upgrade5(), r.upgrade6(), r.upgrade7(), r.upgrade8()})
        scores.Upgrades += level;
    scores.SupporterArtifacts = r.supporterartifacts_size();
    scores.Duel = r.has_pvpinfo() ? r.pvpinfo().bestrank() : 0;
    scores.Supporters = r.supporters_size();
    return scores;
}

// The figures with the power counted (last: the count takes the record), and the summary counted
// with its power's stage-free terms.
Scores ScoresOf(std::shared_ptr<Orvex::Data::CharacterDataProto> record,
                std::shared_ptr<Orvex::Data::SimpleUserData>* summary,
                Orvex::Config::StageFreeTerms* terms) {
    Scores scores = FiguresOf(*record);
    if (auto count = Counted(std::move(record))) {
        scores.Combat = count->Combat;
        *summary = std::move(count->Summary);
        *terms = std::move(count->Terms);
    }
    return scores;
}

// The figures last counted for each character, with what they were counted from: the record
// without the purse, the experience and the last report's time, which none of them reads and which
// an idle report moves every time, and apart from its internal promotion stage. A record that
// differs from it in those alone keeps its figures uncounted again (counting the power was most of
// such a commit's work); one that differs in its stage too has its power counted from the summary
// last made of it with the new stage set (a promotion: making the summary was most of the count).
// Used under the state's lock; a rolled-back change leaves an entry that is still true.
class CombatMemo {
public:
    struct Entry {
        std::string Inputs;
        std::int32_t Stage = 0;
        Scores Figures;
        std::shared_ptr<Orvex::Data::SimpleUserData> Summary;  // none once dropped (see Keep)
        Orvex::Config::StageFreeTerms Terms;                   // the summary's (see PowerOf)
    };
    Entry* Find(std::uint32_t id, const std::string& inputs) {
        const auto found = _counted.find(id);
        return found == _counted.end() || found->second.Inputs != inputs ? nullptr : &found->second;
    }
    void Keep(std::uint32_t id, Entry entry) {
        constexpr std::size_t MostKept = 4096;
        if (_counted.size() >= MostKept && !_counted.contains(id)) {
            _counted.clear();
            _made.clear();
        }
        if (entry.Summary)
            _made.emplace_back(id, entry.Summary);
        _counted.insert_or_assign(id, std::move(entry));
        // A summary is a few kilobytes parsed: only the most recently made ones are kept. One
        // replaced went with its entry's old value, so its place here has expired.
        constexpr std::size_t MostSummaries = 1024;
        if (_made.size() > 2 * MostSummaries)
            std::erase_if(_made, [](const auto& made) { return made.second.expired(); });
        while (_made.size() > MostSummaries) {
            const auto [oldest, made] = _made.front();
            _made.pop_front();
            const auto held = made.lock();
            const auto found = held ? _counted.find(oldest) : _counted.end();
            if (found != _counted.end() && found->second.Summary == held) {
                found->second.Summary.reset();
                found->second.Terms = {};
            }
        }
    }

private:
    std::unordered_map<std::uint32_t, Entry> _counted;
    std::deque<std::pair<std::uint32_t, std::weak_ptr<Orvex::Data::SimpleUserData>>> _made;
};

// What the record's combat power is counted from (see CombatMemo), and its floor, read off the
// stored bytes' top level: the bytes without the purse, the experience and the last report's time.
// A key parses to the record less those fields, so equal keys count the same power; no parse, and
// no serialization, for a record the memo knows. None when the framing is not a record's (counted
// the long way then).
struct CombatKey {
    std::string Inputs;
    std::uint32_t Floor = 0;
    std::int32_t Stage = 0;  // the internal promotion stage, not in Inputs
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
    // The fields kept are copied a run at a time: a record's lists are hundreds of fields.
    std::size_t kept = 0;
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
        if (field == Record::kInternalLevelFieldNumber) {
            if ((*tag & 7) != 0)
                return std::nullopt;
            key.Stage = static_cast<std::int32_t>(value);
        }
        if (field == Record::kInternalLevelFieldNumber || field == Record::kGoldFieldNumber ||
            field == Record::kExpFieldNumber || field == Record::kLastReportFieldNumber) {
            key.Inputs.append(bytes.substr(kept, begin - kept));
            kept = at;
        }
    }
    key.Inputs.append(bytes.substr(kept));
    return key;
}

// `parsed`, when given, is `bytes` parsed: copied rather than parsed again (a copy costs about half
// a parse), since the rules' character view may change the record it counts from.
void Index(DevState& state, std::uint32_t id, std::string_view bytes, CombatMemo* memo = nullptr,
           const Orvex::Data::CharacterDataProto* parsed = nullptr) {
    using Row = DevState::Row;
    std::optional<CombatKey> key = memo != nullptr ? KeyOf(bytes) : std::nullopt;
    CombatMemo::Entry* known = key ? memo->Find(id, key->Inputs) : nullptr;
    std::optional<Scores> scores;
    if (known != nullptr && known->Stage == key->Stage) {
        scores = known->Figures;
    } else if (known != nullptr && known->Summary) {
        Orvex::Data::CharacterData::SetSummaryStage(*known->Summary, key->Stage);
        if (const auto power = PowerOf(known->Summary, known->Terms)) {
            known->Stage = key->Stage;
            known->Figures.Combat = *power;
            scores = known->Figures;
        }
    }
    if (!scores) {
        // Parsed into the record the rules count from, not copied into it.
        std::shared_ptr<Orvex::Data::CharacterDataProto> record;
        if (parsed != nullptr) {
            record = std::make_shared<Orvex::Data::CharacterDataProto>(*parsed);
        } else {
            record = std::make_shared<Orvex::Data::CharacterDataProto>();
            if (bytes.empty() ||
                !record->ParseFromArray(bytes.data(), static_cast<int>(bytes.size())))
                return;
        }
        std::shared_ptr<Orvex::Data::SimpleUserData> summary;
        Orvex::Config::StageFreeTerms terms;
        scores = ScoresOf(std::move(record), &summary, &terms);
        if (scores->Combat != kUncounted && key)
            memo->Keep(id, {std::move(key->Inputs), key->Stage, *scores, std::move(summary),
                            std::move(terms)});
    }
    const DevValue tower = scores->Tower ? DevValue(*scores->Tower) : DevValue(nullptr);
    // Most record changes move no figure: a row found as it would be written is left alone (a
    // look-up by key, where even an upsert that changes nothing built every index's key).
    const Row wanted{DevValue(scores->Combat),
                     DevValue(scores->Floor),
                     tower,
                     DevValue(scores->Artifacts),
                     DevValue(scores->Upgrades),
                     DevValue(scores->SupporterArtifacts),
                     DevValue(scores->Duel),
                     DevValue(scores->Supporters)};
    const auto held = state.Select(
        "SELECT c.server_id = s.server, s.combat, s.floor, s.tower, s.artifacts, s.upgrades, "
        "s.supporter_artifacts, s.duel, s.supporters FROM characters c JOIN character_scores s ON "
        "s.id = c.id WHERE c.id = ?",
        {std::int64_t{id}});
    // Figures are integers or none.
    const auto same = [](const DevValue& a, const DevValue& b) {
        const auto* x = std::get_if<std::int64_t>(&a);
        const auto* y = std::get_if<std::int64_t>(&b);
        return x != nullptr && y != nullptr ? *x == *y
                                            : std::holds_alternative<std::nullptr_t>(a) &&
                                                  std::holds_alternative<std::nullptr_t>(b);
    };
    if (!held.empty() && same(held[0][0], DevValue(std::int64_t{1}))) {
        // An UPDATE rewrites the key of every index holding a column it sets, moved or not: only
        // the figures that changed are set, so a promotion moves the combat index alone.
        static constexpr const char* kNames[] = {"combat",    "floor",     "tower",
                                                 "artifacts", "upgrades",  "supporter_artifacts",
                                                 "duel",      "supporters"};
        std::string sql;
        Row values;
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            if (same(wanted[i], held[0][i + 1]))
                continue;
            sql += sql.empty() ? "UPDATE character_scores SET " : ", ";
            sql += kNames[i];
            sql += " = ?";
            values.push_back(wanted[i]);
        }
        if (sql.empty())
            return;
        values.push_back(std::int64_t{id});
        state.Execute(sql + " WHERE id = ?", std::span<const DevValue>(values));
        return;
    }
    // A replaced row rewrote the table's page and every index's, so only what changed is set. The
    // server comes from the character's row in the same statement (none for a character since
    // deleted).
    state.Execute(
        "INSERT INTO character_scores (id, server, combat, floor, tower, artifacts, upgrades, "
        "supporter_artifacts, duel, supporters) SELECT id, server_id, ?, ?, ?, ?, ?, ?, ?, ? FROM "
        "characters WHERE id = ? ON CONFLICT (id) DO UPDATE SET server = excluded.server, combat "
        "= excluded.combat, floor = excluded.floor, tower = excluded.tower, artifacts = "
        "excluded.artifacts, upgrades = excluded.upgrades, supporter_artifacts = "
        "excluded.supporter_artifacts, duel = excluded.duel, supporters = excluded.supporters "
        "WHERE server IS NOT excluded.server OR combat IS NOT excluded.combat OR floor IS NOT "
        "excluded.floor OR tower IS NOT excluded.tower OR artifacts IS NOT excluded.artifacts OR "
        "upgrades IS NOT excluded.upgrades OR supporter_artifacts IS NOT "
        "excluded.supporter_artifacts OR duel IS NOT excluded.duel OR supporters IS NOT "
        "excluded.supporters",
        {scores->Combat, scores->Floor, tower, scores->Artifacts, scores->Upgrades,
         scores->SupporterArtifacts, scores->Duel, scores->Supporters, std::int64_t{id}});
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

}  // namespace

std::int64_t DevRankings::CombatOf(const Orvex::Data::CharacterDataProto& record) {
    const auto count = Counted(std::make_shared<Orvex::Data::CharacterDataProto>(record));
    return count ? count->Combat : std::int64_t{record.combatpoint()};
}

void DevRankings::Keep(DevServer& server) {
    DevState& state = server.State();
    // A state kept before the index, or before some of its figures: its records are indexed once.
    for (const auto& row : state.Select(
             "SELECT id, data FROM characters WHERE length(data) > 0 AND (id NOT IN (SELECT id "
             "FROM character_scores) OR id IN (SELECT id FROM character_scores WHERE artifacts "
             "IS NULL))")) {
        Index(state, static_cast<std::uint32_t>(std::get<std::int64_t>(row[0])),
              std::get<DevBlob>(row[1]).Bytes);
    }
    state.WatchCharacters([&state, memo = std::make_shared<CombatMemo>()](
                              std::uint32_t id, std::string_view bytes,
                              const Orvex::Data::CharacterDataProto* parsed) {
        Index(state, id, bytes, memo.get(), parsed);
    });
}

void DevRankings::Forget(DevState& state, std::uint32_t character) {
    state.Execute("DELETE FROM character_scores WHERE id = ?", {std::int64_t{character}});
}

DevRankings::KeptOrder DevRankings::Order(const DevRequest& request, Kept by, std::int64_t start) {
    DevState& state = request.State();
    Recount(state);
    const KeptColumn& column = Column(by);
    const std::string name = column.Name;
    const std::string ranked = std::string("(") + column.Ranked + ")";
    const std::int64_t server = request.Server().Options().ServerId;
    const std::int64_t self = ModeRecord::Read(request).id();
    KeptOrder order;
    order.Total = std::get<std::int64_t>(state.Select(
        "SELECT COUNT(*) FROM character_scores WHERE server = ? AND " + ranked, {server})[0][0]);
    const auto mine = state.Select(
        "SELECT " + name + ", " + ranked + " FROM character_scores WHERE id = ? AND server = ?",
        {self, server});
    if (!mine.empty()) {
        if (const auto* own = std::get_if<std::int64_t>(&mine[0][0]))
            order.Own = *own;
        if (std::get<std::int64_t>(mine[0][1]) != 0) {
            const char* before = column.Ascending ? " < ?" : " > ?";
            order.SelfRank =
                1 + std::get<std::int64_t>(state.Select(
                        "SELECT COUNT(*) FROM character_scores WHERE server = ? AND " + ranked +
                            " AND (" + name + before + " OR (" + name + " = ? AND id < ?))",
                        {server, mine[0][0], mine[0][0], self})[0][0]);
        }
    }
    start = std::max<std::int64_t>(start, 1);
    const auto rows = state.Select(
        "SELECT id, " + name + ", combat FROM character_scores WHERE server = ? AND " + ranked +
            " ORDER BY " + name + (column.Ascending ? "" : " DESC") + ", id LIMIT 20 OFFSET ?",
        {server, start - 1});
    for (std::size_t i = 0; i < rows.size(); ++i) {
        order.Page.push_back({start + static_cast<std::int64_t>(i),
                              static_cast<std::uint32_t>(std::get<std::int64_t>(rows[i][0])),
                              std::get<std::int64_t>(rows[i][1]),
                              std::max<std::int64_t>(std::get<std::int64_t>(rows[i][2]), 0)});
    }
    return order;
}

namespace {

// The page's positions into `map`, each with the player's summary (`shown` adjusting it).
template <class Map>
void FillPage(const DevRequest& request, const DevRankings::KeptOrder& order,
              const DevRankings::Shown& shown, Map* map) {
    for (const auto& at : order.Page) {
        if (auto summary = PlayerRecords::Summary(request.State(), at.Id)) {
            if (shown)
                shown(*summary, at);
            Orvex::Data::MapEntries::Set(map, static_cast<std::uint32_t>(at.Position), *summary);
        }
    }
}

// The kept combat and floor orders show each player with the power they were ranked by.
void ShowCombat(Orvex::Data::SimpleUserData& summary, const DevRankings::RankedAt& at) {
    summary.set_combatpoint(static_cast<std::uint32_t>(at.Combat));
}

}  // namespace

Orvex::Message::TopTwentyMsg DevRankings::TopTwenty(const DevRequest& request, Kept by,
                                                    std::int64_t start, const Shown& shown) {
    const KeptOrder order = Order(request, by, start);
    Orvex::Message::TopTwentyMsg reply;
    reply.set_totalcount(static_cast<std::int32_t>(order.Total));
    reply.set_selfrank(static_cast<std::int32_t>(order.SelfRank));
    FillPage(
        request, order,
        shown ? shown : (by == Kept::Combat || by == Kept::Floor ? Shown(ShowCombat) : Shown()),
        reply.mutable_rankingdata());
    return reply;
}

Orvex::Message::TwentyPlayerMsg DevRankings::Twenty(const DevRequest& request, Kept by,
                                                    const Shown& shown) {
    const KeptOrder order = Order(request, by, request.Int("start"));
    Orvex::Message::TwentyPlayerMsg reply;
    FillPage(
        request, order,
        shown ? shown : (by == Kept::Combat || by == Kept::Floor ? Shown(ShowCombat) : Shown()),
        reply.mutable_rankingdata());
    return reply;
}

}  // namespace devserver
