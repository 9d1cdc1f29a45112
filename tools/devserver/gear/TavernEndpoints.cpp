// The tavern's supporter and supporter-artifact operations on the local server, with the least logic
// that plays them against the stored record: potion experience up to the table cap, evolution by the
// table's rank requirement and costs, a drawn inheritance, team slots, surplus sales for draw tickets and the artifact
// stock. A refused operation stores nothing.
#include <algorithm>
#include <optional>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "Configs/InheritParam.pb.h"
#include "Messages/TavernMsg.pb.h"
#include "data/core/ItemTable.h"
#include "data/gear/GodWordsTable.h"
#include "data/gear/InheritParamTable.h"
#include "data/gear/InheritTable.h"
#include "data/gear/SupportArtifactTable.h"
#include "data/gear/SupportEvolveTable.h"
#include "data/gear/SupportTable.h"
#include "data/gear/SupportUpgradeTable.h"
#include "data/gear/SupporterRecord.h"
#include "data/hero/PromotionConfigTable.h"
#include "data/shop/DrawProbTable.h"
#include "devserver/gear/DevGearRecord.h"
#include "devserver/gear/InheritDraws.h"
#include "devserver/state/DevTables.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/DevHttpError.h"
#include "devserver/http/DevRequest.h"
#include "devserver/state/DevState.h"

namespace devserver {
namespace {

using Orvex::Config::SupportArtifactTable;
using Orvex::Config::SupportEvolveTable;
using Orvex::Config::SupportTable;
using Orvex::Config::SupportUpgradeTable;
using Orvex::Data::SupporterProto;
using Orvex::Data::SupporterRecord;
using Orvex::Message::TavernMsg;

constexpr std::uint32_t kDrawTicket = 108001;  // what surplus copies sell for
constexpr std::uint32_t kReturnedExpType = 2;  // inheritance parameter: experience given back

// Reads a request number as an id. The cast wraps a negative number, so -1 becomes 4294967295; the
// lookup that follows has to turn such an id down.
std::uint32_t Id(const DevRequest& request, const char* name) {
    return static_cast<std::uint32_t>(request.Int(name));
}

// The tables that together decide a supporter's quality, rank and experience cap. The shared
// pointers keep them alive for as long as the handler runs, so rows taken from them by reference
// stay good inside the transaction.
struct SupporterTables {
    explicit SupporterTables(const DevServer& server)
        : supporters(ServerTable<SupportTable>(server)),
          upgrade(ServerTable<SupportUpgradeTable>(server)),
          evolve(ServerTable<SupportEvolveTable>(server)),
          promotion(ServerTable<Orvex::Config::PromotionConfigTable>(server)) {}

    std::uint32_t Quality(const SupporterProto& s) const {
        return static_cast<std::uint32_t>(supporters->GetSupporterConfigById(s.id()).quality());
    }
    // Rank is worked out from total experience on each call and is not stored in the supporter.
    // Changing the experience is therefore enough to change the rank, and a rank read before
    // set_exp is out of date after it.
    std::uint32_t Rank(const SupporterProto& s) const {
        return upgrade->GetRankByTotalExp(Quality(s), s.exp());
    }
    // The cap is computed from the supporter's quality, evolution level and id and from the hero's
    // own record, so it belongs to the state at the time of the call and has to be asked again
    // after one of them changes.
    std::uint32_t MaxExp(const SupporterProto& s, const DevGearRecord& gear) const {
        return upgrade->GetMaxExp(Quality(s), s.level(), s.id(), gear.View(), *evolve, *supporters,
                                  *promotion);
    }

    std::shared_ptr<const SupportTable> supporters;
    std::shared_ptr<const SupportUpgradeTable> upgrade;
    std::shared_ptr<const SupportEvolveTable> evolve;
    std::shared_ptr<const Orvex::Config::PromotionConfigTable> promotion;
};

// Copies the supporter into the reply, so the handlers call it after their last change; a later
// change would be stored but not shown to the client.
void WithSupporter(TavernMsg& reply, const SupporterProto& s) {
    *reply.mutable_supporter() = s;
}

// Potions of the request, in order, up to the experience cap; the whole amount asked is spent.
// Potions asked 0 times are left out.
TavernMsg Upgrade(const DevRequest& request) {
    const auto potions = request.All("potionId");
    const auto counts = request.All("totalCount");
    // The two lists are parallel: potions[i] is used counts[i] times. Unequal or empty lists are a
    // malformed request and answer 400 before the transaction starts, unlike the refusals below,
    // which are game answers.
    if (potions.size() != counts.size() || potions.empty())
        throw DevHttpError(400, "potionId and totalCount differ");
    const SupporterTables tables(request.Server());
    return Transact<TavernMsg>(request, [&](DevGearRecord& gear, TavernMsg& reply) {
        SupporterProto* s = gear.Supporter(Id(request, "supporterId"));
        if (s == nullptr)
            throw Refusal{"没有这个支援者"};
        const std::uint32_t cap = tables.MaxExp(*s, gear);
        if (s->exp() >= cap)
            throw Refusal{"已达到等级上限"};
        std::vector<DevGearRecord::Cost> costs;
        std::uint64_t gained = 0;
        for (std::size_t i = 0; i < potions.size(); ++i) {
            const auto id = static_cast<std::uint32_t>(std::stoul(potions[i]));
            const std::int64_t count = std::stoll(counts[i]);
            const std::uint32_t each = SupportUpgradeTable::GetExpCountByItemId(id);
            // An item worth no experience is refused even when its count is 0, because this check
            // comes before the one that skips zeros. A negative count has to stop here, or it
            // would turn into a huge gain in the unsigned product below.
            if (each == 0 || count < 0)
                throw Refusal{"不是经验道具"};
            if (count == 0)
                continue;  // the client names every potion, the unchosen ones with 0
            costs.emplace_back(id, count);
            gained += static_cast<std::uint64_t>(each) * static_cast<std::uint64_t>(count);
        }
        if (costs.empty())
            throw Refusal{"没有选择经验道具"};
        if (!gear.CanPay(costs))
            throw Refusal{"道具不足"};
        gear.Pay(costs, reply.mutable_item());
        // The sum is taken in 64 bits and then cut to the cap, while the potions were paid in
        // full. With 900 experience, a cap of 1000 and 300 gained, the supporter ends at 1000 and
        // the other 200 are lost.
        s->set_exp(static_cast<std::uint32_t>(std::min<std::uint64_t>(s->exp() + gained, cap)));
        WithSupporter(reply, *s);
    });
}

// Potions held, smallest first, up to the lower of the next rank and the cap (the client's
// target); nothing at the cap.
TavernMsg OneKeyUpgrade(const DevRequest& request) {
    const SupporterTables tables(request.Server());
    return Transact<TavernMsg>(request, [&](DevGearRecord& gear, TavernMsg& reply) {
        SupporterProto* s = gear.Supporter(Id(request, "supporterId"));
        if (s == nullptr)
            throw Refusal{"没有这个支援者"};
        const std::uint32_t max = tables.MaxExp(*s, gear);
        if (s->exp() >= max)
            throw Refusal{"已达到等级上限"};
        // One call climbs one rank at most, even when the held potions would pay for more. The cap
        // wins when it lies below the next rank's threshold.
        const std::uint32_t cap = std::min(
            max, tables.upgrade->GetNeededExpByRank(tables.Quality(*s), tables.Rank(*s) + 1));
        for (std::uint32_t potion :
             {SupportUpgradeTable::SMALL_EXP_POTION, SupportUpgradeTable::MIDDLE_EXP_POTION,
              SupportUpgradeTable::LARGE_EXP_POTION}) {
            if (s->exp() >= cap)
                break;
            const std::uint32_t each = SupportUpgradeTable::GetExpCountByItemId(potion);
            // Rounds up, so the last potion may pass the target and is trimmed by the min below.
            // With 250 missing and potions of 100, (250 + 99) / 100 gives 3 potions, or fewer if
            // fewer are held; the next larger potion then covers what is still missing. The check
            // above keeps the unsigned subtraction from going below 0.
            const std::int64_t wanted = (cap - s->exp() + each - 1) / each;
            const std::int64_t used = std::min(wanted, gear.Count(potion));
            if (used <= 0)
                continue;
            gear.Add(potion, -used, reply.mutable_item());
            s->set_exp(
                static_cast<std::uint32_t>(std::min<std::int64_t>(s->exp() + used * each, cap)));
        }
        // Each potion spent leaves its entry in the reply, so an empty item list means that no
        // size was held and nothing has changed.
        if (reply.item().empty())
            throw Refusal{"没有可用的经验道具"};
        WithSupporter(reply, *s);
    });
}

// Raises the evolution level by one. The requirement and the costs are both looked up under the
// level being reached, not the current one: a supporter at level 2 needs the rank and pays the
// costs listed for level 3. Payment comes after all checks, and its items go into the reply.
TavernMsg Evolve(const DevRequest& request) {
    const SupporterTables tables(request.Server());
    return Transact<TavernMsg>(request, [&](DevGearRecord& gear, TavernMsg& reply) {
        SupporterProto* s = gear.Supporter(Id(request, "supporterId"));
        if (s == nullptr)
            throw Refusal{"没有这个支援者"};
        const auto& row = tables.evolve->GetSupporterEvolveConfigByID(s->id());
        const auto* costs = SupportEvolveTable::GetCostRequirementByLevel(row, s->level() + 1);
        // A level without a cost list is past the end of the row. The second test refuses a
        // supporter at level 0, so the lowest level that can be reached here is 2.
        if (costs == nullptr || s->level() + 1 < 2)
            throw Refusal{"已达到最高进阶"};
        if (tables.Rank(*s) < SupportEvolveTable::GetRankRequirementByLevel(row, s->level() + 1))
            throw Refusal{"等级不足"};
        std::vector<DevGearRecord::Cost> pay;
        for (const auto& cost : *costs)
            pay.emplace_back(cost.item(), cost.num());
        if (!gear.CanPay(pay))
            throw Refusal{"材料不足"};
        gear.Pay(pay, reply.mutable_item());
        s->set_level(s->level() + 1);
        WithSupporter(reply, *s);
    });
}

// The experience given back for a failed inheritance: the value of the source's quality.
std::int32_t ReturnedExp(const DevServer& server, std::uint32_t quality) {
    const auto rows = ServerRows<Orvex::Config::InheritParam>(server, "InheritParam");
    for (const auto& e : rows->contents()) {
        if (e.key() != kReturnedExpType)
            continue;
        // A row of the right type that lacks the quality does not end the search; later rows are
        // still read. When none lists it the result is 0, and the failed inheritance gives nothing
        // back.
        for (const auto& entry : e.value().params()) {
            if (entry.quality() == static_cast<std::int32_t>(quality))
                return entry.value();
        }
    }
    return 0;
}

// The skill that a held item teaches (the skill rows of the inheritance parameters list the items
// by their values) and the item's rank; 0 for an item that teaches none.
std::uint32_t SkillOfItem(const DevServer& server, std::uint32_t item) {
    const auto rows = ServerRows<Orvex::Config::InheritParam>(server, "InheritParam");
    std::uint32_t skill = 0;
    for (const auto& e : rows->contents()) {
        if (e.key() < Orvex::Config::InheritParamTable::FirstSkillKey)
            continue;
        for (const auto& entry : e.value().params()) {
            // Values of 0 or less are skipped before the cast, since a negative one would wrap to
            // a large number and could equal an item id. The row's key is itself the skill id.
            if (entry.value() > 0 && static_cast<std::uint32_t>(entry.value()) == item)
                skill = e.key();  // the last row listing the item wins, as on the client
        }
    }
    return skill;
}

// The draws of one inheritance; a set seed makes them repeat.
std::mt19937 Draws() {
    // A new generator is built for each inheritance, so with a set seed every request starts the
    // same sequence: first the success draw, then, if needed, the choice of the slot to replace.
    // random_device is consulted only when the seed is 0.
    const std::uint32_t seed = InheritDraws::Seed.load();
    return std::mt19937(seed != 0 ? seed : std::random_device()());
}

// A material is a surplus copy of another supporter (its talent skill) or a held skill item (the
// skill it teaches); one is spent. Success is drawn with the chance of case 1 of the inheritance
// table; a success raises the held skill of that family, adds the skill while a passive slot is
// free, or offers it in place of a random held one.
TavernMsg Inherit(const DevRequest& request) {
    const SupporterTables tables(request.Server());
    const auto chances = ServerTable<Orvex::Config::InheritTable>(request.Server());
    const auto items = ServerTable<Orvex::Config::ItemTable>(request.Server());
    return Transact<TavernMsg>(request, [&](DevGearRecord& gear, TavernMsg& reply) {
        SupporterProto* s = gear.Supporter(Id(request, "supporterid"));
        const std::uint32_t sourceId = Id(request, "targetid");
        if (s == nullptr)
            throw Refusal{"没有这个支援者"};
        std::uint32_t skill = 0;
        std::int32_t quality = 0;
        // The id decides the kind of material: one found in the item table is treated as a skill
        // item, and anything else is looked up among the surplus supporters.
        if (items->ContainsItem(sourceId)) {
            // The last digit of a skill id is its level within the family, so dividing and
            // multiplying by 10 gives the family's base: 12347 becomes 12340. An item that teaches
            // nothing gives 0 and is refused.
            skill = SkillOfItem(request.Server(), sourceId) / 10u * 10u;
            if (skill == 0 || gear.Count(sourceId) <= 0)
                throw Refusal{"没有可用的传承材料"};
            quality = items->GetItemById(sourceId).rank();
            // The material is taken before the draw, so a failed inheritance costs it too. Only a
            // refusal further down gives it back, because then the whole change is dropped.
            gear.Add(sourceId, -1, reply.mutable_item());
        } else {
            auto* source = gear.Surplus(sourceId);
            // The supporter's own surplus copies cannot serve as material for itself.
            if (source == nullptr || source->count() <= 0 || sourceId == s->id())
                throw Refusal{"没有可用的传承材料"};
            const auto& sourceRow = tables.supporters->GetSupporterConfigById(sourceId);
            skill = sourceRow.skill().talentskill() / 10u * 10u;
            if (skill == 0)
                throw Refusal{"该支援者没有天赋技能"};
            quality = sourceRow.quality();
            // The entry stays in the list even at count 0, and the reply shows it so that the
            // client sees the new number. The checks on surplus here read the count and not just
            // the presence of an entry.
            source->set_count(source->count() - 1);
            *reply.add_superfluoussupporters() = *source;
        }
        std::mt19937 random = Draws();
        // The outcome sent as the reply's message: 0 for a failed draw, 1 for a raised skill, 8
        // for a skill already at its top level, 11 for an added skill and 7 for an offer that
        // waits for ConfirmInherit.
        std::int32_t code = 0;
        // The draw lies between 0 and 1 and succeeds below the chance: with 0.3, a draw of 0.29
        // succeeds and 0.3 fails.
        if (std::uniform_real_distribution<float>(0.0f, 1.0f)(random) >= chances->GetProb(1)) {
            const auto back = static_cast<std::uint32_t>(
                std::max(0, ReturnedExp(request.Server(), static_cast<std::uint32_t>(quality))));
            // The inner max keeps the returned experience from lowering a supporter already above
            // its cap. With a cap of 1000 and 300 given back, 900 becomes 1000, while 1200 stays
            // 1200.
            s->set_exp(std::min<std::uint32_t>(s->exp() + back,
                                               std::max(s->exp(), tables.MaxExp(*s, gear))));
        } else if (const std::uint32_t held = SupporterRecord::FindSkill(*s, skill); held != 0) {
            auto* skills = s->mutable_passiveskills();
            const auto at = std::find(skills->begin(), skills->end(), held);
            // A last digit of 9 is the top of the family; adding 1 would move the id into the next
            // family, from 12349 to 12350. Such a skill stays as it is, and the material is spent
            // all the same. Below that, the id is raised in place, so the skill keeps its slot.
            code = held % 10u == 9u ? 8 : 1;
            if (held % 10u != 9u)
                *at = held + 1;
        } else if (s->passiveskills_size() <
                   SupporterRecord::PassiveSkillCount(tables.Quality(*s), s->skilllevel())) {
            // The new skill enters at the family's base id, whatever level the material had. The
            // number of slots depends on the supporter's quality and skill level, so UpgradeSkill
            // can open room for this case.
            s->add_passiveskills(skill);
            code = 11;
        } else if (s->passiveskills_size() > 0) {
            // No slot is free, so nothing is replaced yet. The skill, the source and the drawn
            // slot are stored with the supporter, and ConfirmInherit applies or drops them in a
            // later request. The drawn index runs from 0 to size - 1, which is why the branch
            // needs at least one held skill.
            s->set_targetskill(skill);
            s->set_targetsupporter(sourceId);
            s->set_targetindex(
                std::uniform_int_distribution<int>(0, s->passiveskills_size() - 1)(random));
            code = 7;
        } else {
            // Reached when the supporter has no passive slot and no passive skill to replace. The
            // refusal also undoes the material taken above.
            throw Refusal{"没有可用的被动技能位置"};
        }
        reply.set_message(std::to_string(code));
        WithSupporter(reply, *s);
    });
}

// Answers the offer that Inherit stored when all passive slots were taken. A targetsupporter other
// than 0 marks a waiting offer. Accepting writes the offered skill over the drawn slot; declining
// leaves the skills alone. Both clear the three target fields, so one offer cannot be answered
// twice.
TavernMsg ConfirmInherit(const DevRequest& request) {
    const bool accept = request.Bool("isInherit");
    return Transact<TavernMsg>(request, [&](DevGearRecord& gear, TavernMsg& reply) {
        SupporterProto* s = gear.Supporter(Id(request, "supporterid"));
        if (s == nullptr || s->targetsupporter() == 0)
            throw Refusal{"没有待确认的传承"};
        // The index comes from an earlier request, so it is checked against the present list
        // before it is used to write.
        if (accept && s->targetindex() >= 0 && s->targetindex() < s->passiveskills_size()) {
            s->set_passiveskills(s->targetindex(), s->targetskill());
        }
        s->clear_targetskill();
        s->clear_targetsupporter();
        s->clear_targetindex();
        WithSupporter(reply, *s);
    });
}

// The record's team and assists, with the team's supporters.
void WithTeam(DevGearRecord& gear, TavernMsg& reply) {
    const auto& r = gear.Record();
    reply.set_supporter1(r.supporter1());
    reply.set_supporter2(r.supporter2());
    reply.set_supporter3(r.supporter3());
    reply.set_assistsupporter0(r.assistsupporter0());
    reply.set_assistsupporter1(r.assistsupporter1());
    reply.set_assistsupporter2(r.assistsupporter2());
    reply.set_assistsupporter3(r.assistsupporter3());
    // A slot whose id matches no supporter adds nothing, so the list may be shorter than three and
    // its positions do not stand for slots; the fields above do.
    for (std::uint32_t id : {r.supporter1(), r.supporter2(), r.supporter3()}) {
        if (const SupporterProto* s = gear.Supporter(id))
            *reply.add_supporters() = *s;
    }
}

// Team slots must name owned supporters, each in one slot at most; a refused team answers the
// stored one.
TavernMsg SetTeam(const DevRequest& request) {
    std::vector<std::uint32_t> team;
    std::vector<std::uint32_t> assists;
    for (const auto& t : request.All("supporterTeam"))
        team.push_back(static_cast<std::uint32_t>(std::stoul(t)));
    for (const auto& t : request.All("assistTeam"))
        assists.push_back(static_cast<std::uint32_t>(std::stoul(t)));
    // Brings both lists to their fixed sizes, so the indexing below is always in range. Missing
    // entries become 0, an empty slot, and entries beyond the third or fourth are dropped: a team
    // of 5 alone becomes 5, 0, 0.
    team.resize(3);
    assists.resize(4);
    TavernMsg answer = Transact<TavernMsg>(request, [&](DevGearRecord& gear, TavernMsg& reply) {
        auto& r = gear.Record();
        std::vector<std::uint32_t> named;
        for (const auto& slots : {team, assists}) {
            for (std::uint32_t id : slots) {
                // Empty slots are left out, since several zeros would otherwise count as the same
                // supporter placed twice.
                if (id != 0)
                    named.push_back(id);
            }
        }
        // Sorting puts equal ids side by side, which adjacent_find needs to see them. Team and
        // assists are checked as one list: 5 in the team and 5, 7 among the assists give 5, 5, 7
        // and are refused.
        std::sort(named.begin(), named.end());
        const bool valid =
            std::all_of(named.begin(), named.end(),
                        [&](std::uint32_t id) { return gear.Supporter(id) != nullptr; }) &&
            std::adjacent_find(named.begin(), named.end()) == named.end();
        if (!valid)
            throw Refusal{"支援者不存在或重复上阵"};
        r.set_supporter1(team[0]);
        r.set_supporter2(team[1]);
        r.set_supporter3(team[2]);
        r.set_assistsupporter0(assists[0]);
        r.set_assistsupporter1(assists[1]);
        r.set_assistsupporter2(assists[2]);
        r.set_assistsupporter3(assists[3]);
        WithTeam(gear, reply);
    });
    // After a refusal the record is read again from the request, so the answer carries the stored
    // team and the client can put its own display back.
    if (!answer.success()) {
        DevGearRecord stored(request);
        WithTeam(stored, answer);
    }
    return answer;
}

// Every surplus copy of each listed id, for the draw tickets of its quality; the reply lists the whole
// surplus stock.
TavernMsg SellSupporter(const DevRequest& request) {
    const auto supporters = ServerTable<SupportTable>(request.Server());
    return Transact<TavernMsg>(request, [&](DevGearRecord& gear, TavernMsg& reply) {
        std::int64_t tickets = 0;
        for (const auto& text : request.All("toSell")) {
            const auto id = static_cast<std::uint32_t>(std::stoul(text));
            auto* surplus = gear.Surplus(id);
            // The count is set to 0 as soon as an id is counted, so an id listed twice is refused
            // here the second time instead of being paid twice.
            if (surplus == nullptr || surplus->count() <= 0)
                throw Refusal{"没有可出售的支援者"};
            const auto& row = supporters->GetSupporterConfigById(id);
            if (row.limit())
                throw Refusal{"该支援者不能出售"};
            // Widened before multiplying. With 5 tickets for the quality and 3 copies, this adds
            // 15.
            tickets += static_cast<std::int64_t>(
                           Orvex::Config::DrawProbTable::GetDrawTicketCount(row.quality())) *
                       surplus->count();
            surplus->set_count(0);
        }
        // Removes every empty entry and not only those sold now, so entries that Inherit or
        // UpgradeSkill left at 0 go as well. This waits until the loop is done, because erasing
        // would disturb the entries it looks up.
        auto* list = gear.Record().mutable_superfluoussupporters();
        list->erase(std::remove_if(list->begin(), list->end(),
                                   [](const auto& s) { return s.count() <= 0; }),
                    list->end());
        gear.Add(kDrawTicket, tickets, reply.mutable_item());
        *reply.mutable_superfluoussupporters() = *list;
    });
}

// A raise of the skill level spends the row's SkillLevel surplus copies of the supporter, or, short
// of them, the row's StarUpNum of its StarUpID item.
TavernMsg UpgradeSkill(const DevRequest& request) {
    const auto supporters = ServerTable<SupportTable>(request.Server());
    return Transact<TavernMsg>(request, [&](DevGearRecord& gear, TavernMsg& reply) {
        SupporterProto* s = gear.Supporter(Id(request, "supporterid"));
        if (s == nullptr)
            throw Refusal{"没有这个支援者"};
        if (s->skilllevel() >= SupportTable::MAX_SKILL_LEVEL)
            throw Refusal{"技能等级已满"};
        const auto& row = supporters->GetSupporterConfigById(s->id());
        const std::int32_t needed = row.skilllevel();
        auto* surplus = gear.Surplus(s->id());
        // The two ways to pay are never mixed. With 3 copies needed and 2 held, the item has to
        // pay the full amount and the 2 copies stay. A starupid of 0 means that the row offers no
        // item as a substitute.
        if (surplus != nullptr && surplus->count() >= needed) {
            surplus->set_count(surplus->count() - needed);
            *reply.add_superfluoussupporters() = *surplus;
        } else if (row.starupid() != 0 && gear.Count(row.starupid()) >= row.starupnum()) {
            gear.Add(row.starupid(), -static_cast<std::int64_t>(row.starupnum()),
                     reply.mutable_item());
        } else {
            throw Refusal{"支援者数量不足"};
        }
        s->set_skilllevel(s->skilllevel() + 1);
        WithSupporter(reply, *s);
    });
}

// The supporter's god word: a new one of its default entry at level 1, for the creation cost.
TavernMsg ActiveSupporterGodWord(const DevRequest& request) {
    const auto supporters = ServerTable<SupportTable>(request.Server());
    using Orvex::Config::GodWordsTable;
    return Transact<TavernMsg>(request, [&](DevGearRecord& gear, TavernMsg& reply) {
        SupporterProto* s = gear.Supporter(Id(request, "supporterId"));
        if (s == nullptr)
            throw Refusal{"没有这个支援者"};
        // A godwordid of 0 means that the supporter has none, so each supporter can be given one
        // only once.
        if (s->godwordid() != 0)
            throw Refusal{"神语已激活"};
        const std::vector<DevGearRecord::Cost> cost{
            {GodWordsTable::CREATE_COST_ID, GodWordsTable::CREATE_COST}};
        if (!gear.CanPay(cost))
            throw Refusal{"材料不足"};
        gear.Pay(cost, reply.mutable_item());
        // Takes one more than the highest id in the record, so the new word cannot share an id
        // with a stored one: with ids 1 and 4 it becomes 5. Starting at 1 keeps 0 free to mean no
        // god word.
        std::uint32_t id = 1;
        for (const auto& g : gear.Record().godwords())
            id = std::max(id, g.id() + 1);
        auto* word = gear.Record().add_godwords();
        word->set_id(id);
        word->set_eid(
            SupportTable::GetDefaultGodWordEid(supporters->GetSupporterConfigById(s->id())));
        word->set_level(1);
        s->set_godwordid(id);
        WithSupporter(reply, *s);
    });
}

// A piece of that kind fits the slot, the supporter's career and its rank, as the equip list offers.
bool Wearable(const DevRequest& request, const SupporterProto& s, std::uint32_t eid,
              std::uint32_t slot) {
    const auto kinds = ServerTable<SupportArtifactTable>(request.Server());
    const auto* kind = kinds->Contents().Find(eid);
    const SupporterTables tables(request.Server());
    // An unknown kind is simply not wearable; the null test must stay first, as the call after it
    // reads the kind's row.
    return kind != nullptr &&
           SupportArtifactTable::Fits(
               kind->value(), slot,
               SupportTable::GetCareer(tables.supporters->GetSupporterConfigById(s.id())),
               tables.Rank(s));
}

// Puts an owned artifact into a slot of the supporter (0 takes the slot's piece off), taking it off
// any other supporter; a piece of another slot or above the supporter's rank is refused. The reply
// lists every supporter changed, refused or not.
TavernMsg EquipSupporterArtifact(const DevRequest& request) {
    const std::uint32_t artifact = Id(request, "artifactId");
    const std::uint32_t slot = Id(request, "slot");
    std::optional<SupporterProto> refused;  // the supporter as stored, for a refusal
    TavernMsg answer = Transact<TavernMsg>(request, [&](DevGearRecord& gear, TavernMsg& reply) {
        SupporterProto* s = gear.Supporter(Id(request, "supporterId"));
        // Copied by value before the checks, so a refusal can still show the supporter as it was.
        // It stays empty when the supporter is not found, and the answer then lists nobody.
        if (s != nullptr)
            refused = *s;
        if (s == nullptr || slot < 1 || slot > 4 ||
            (artifact != 0 && gear.SupporterArtifact(artifact) == nullptr))
            throw Refusal{"无法装备"};
        if (artifact != 0 && !Wearable(request, *s, gear.SupporterArtifact(artifact)->eid(), slot))
            throw Refusal{"无法装备"};
        // The former wearer gives the piece up before the new one takes it, so one artifact is
        // never on two supporters. All four slots are searched, because the lookup tells who wears
        // it but not where. The former wearer comes first in the reply.
        if (SupporterProto* other = gear.Wearer(artifact); other != nullptr && other != s) {
            for (std::uint32_t k = 1; k <= 4; ++k) {
                if (SupporterRecord::GetArtifactBySlot(*other, k) == artifact)
                    SupporterRecord::SetArtifactBySlot(*other, 0, k);
            }
            *reply.add_supporters() = *other;
        }
        SupporterRecord::SetArtifactBySlot(*s, artifact, slot);
        *reply.add_supporters() = *s;
    });
    if (!answer.success() && refused)
        *answer.add_supporters() = *refused;
    return answer;
}

// The listed artifacts (not the target, not locked, not worn) are spent; the target rises a level each.
TavernMsg UpgradeArtifact(const DevRequest& request) {
    return Transact<TavernMsg>(request, [&](DevGearRecord& gear, TavernMsg& reply) {
        const std::uint32_t targetId = Id(request, "target");
        auto* target = gear.SupporterArtifact(targetId);
        const auto toUse = request.All("toUse");
        if (target == nullptr || toUse.empty())
            throw Refusal{"没有这个神器"};
        for (const auto& text : toUse) {
            const auto id = static_cast<std::uint32_t>(std::stoul(text));
            const auto* used = gear.SupporterArtifact(id);
            // The target is excluded because it has to survive the erase below. Every material is
            // checked before a single one is removed.
            if (id == targetId || used == nullptr || used->locked() || gear.Wearer(id) != nullptr)
                throw Refusal{"材料不可用"};
            reply.add_soldsupporterartifacts(id);
        }
        auto* stock = gear.Record().mutable_supporterartifacts();
        stock->erase(std::remove_if(stock->begin(), stock->end(),
                                    [&](const auto& a) {
                                        return std::find(reply.soldsupporterartifacts().begin(),
                                                         reply.soldsupporterartifacts().end(),
                                                         a.id()) !=
                                               reply.soldsupporterartifacts().end();
                                    }),
                     stock->end());
        // The target must be looked up again: remove_if shifts the remaining artifacts forward and
        // erase shortens the list, so the earlier pointer may now refer to another artifact or to
        // none.
        target = gear.SupporterArtifact(targetId);
        target->set_level(target->level() +
                          static_cast<std::uint32_t>(reply.soldsupporterartifacts_size()));
        *reply.mutable_supporterartifact() = *target;
    });
}

// Stores the state the client asks for and does not toggle it, so repeating a request changes
// nothing. A locked artifact can be neither spent in UpgradeArtifact nor sold in
// SellSupporterArtifact, but it can still be worn.
TavernMsg LockSupporterArtifact(const DevRequest& request) {
    const bool locked = request.Bool("locked");
    return Transact<TavernMsg>(request, [&](DevGearRecord& gear, TavernMsg& reply) {
        auto* artifact = gear.SupporterArtifact(Id(request, "targetId"));
        if (artifact == nullptr)
            throw Refusal{"没有这个神器"};
        artifact->set_locked(locked);
        *reply.mutable_supporterartifact() = *artifact;
    });
}

// Each sold piece returns the build materials of the client's estimate for its kind and level.
TavernMsg SellSupporterArtifact(const DevRequest& request) {
    const auto kinds = ServerTable<SupportArtifactTable>(request.Server());
    return Transact<TavernMsg>(request, [&](DevGearRecord& gear, TavernMsg& reply) {
        // One total for each of the four build materials, summed over all pieces so that each
        // material is added once at the end. The position is the link between the amounts, these
        // totals and the ids below, so all three must keep the same order.
        std::array<std::int64_t, 4> materials{};
        for (const auto& text : request.All("toSell")) {
            const auto id = static_cast<std::uint32_t>(std::stoul(text));
            const auto* artifact = gear.SupporterArtifact(id);
            if (artifact == nullptr || artifact->locked() || gear.Wearer(id) != nullptr)
                throw Refusal{"神器不可出售"};
            const auto* kind = kinds->Contents().Find(artifact->eid());
            if (kind == nullptr)
                throw Refusal{"没有这个神器的配置"};
            const auto amounts =
                SupportArtifactTable::GetSaleMaterials(kind->value(), artifact->level());
            for (std::size_t k = 0; k < amounts.size(); ++k)
                materials[k] += amounts[k];
            reply.add_soldsupporterartifacts(id);
        }
        auto* stock = gear.Record().mutable_supporterartifacts();
        const auto& sold = reply.soldsupporterartifacts();
        // The pieces leave the stock only after the loop, which still needed their kind and level
        // to work out the materials.
        stock->erase(std::remove_if(stock->begin(), stock->end(),
                                    [&](const auto& a) {
                                        return std::find(sold.begin(), sold.end(), a.id()) !=
                                               sold.end();
                                    }),
                     stock->end());
        const std::uint32_t ids[] = {
            SupportArtifactTable::MATERIAL_A_ID, SupportArtifactTable::MATERIAL_B_ID,
            SupportArtifactTable::MATERIAL_C_ID, SupportArtifactTable::MATERIAL_D_ID};
        for (std::size_t k = 0; k < materials.size(); ++k)
            gear.Add(ids[k], materials[k], reply.mutable_item());
    });
}

}  // namespace

// The handlers live in the unnamed namespace and are reached through these entries. The quoted
// names are what a request uses, so renaming a function must leave them as they are.
DEVSERVER_ENDPOINT(Game, "Tavern", "Upgrade", TavernMsg, Upgrade);
DEVSERVER_ENDPOINT(Game, "Tavern", "OneKeyUpgrade", TavernMsg, OneKeyUpgrade);
DEVSERVER_ENDPOINT(Game, "Tavern", "Evolve", TavernMsg, Evolve);
DEVSERVER_ENDPOINT(Game, "Tavern", "Inherit", TavernMsg, Inherit);
DEVSERVER_ENDPOINT(Game, "Tavern", "ConfirmInherit", TavernMsg, ConfirmInherit);
DEVSERVER_ENDPOINT(Game, "Tavern", "SetTeam", TavernMsg, SetTeam);
DEVSERVER_ENDPOINT(Game, "Tavern", "SellSupporter", TavernMsg, SellSupporter);
DEVSERVER_ENDPOINT(Game, "Tavern", "UpgradeSkill", TavernMsg, UpgradeSkill);
DEVSERVER_ENDPOINT(Game, "Tavern", "ActiveSupporterGodWord", TavernMsg, ActiveSupporterGodWord);
DEVSERVER_ENDPOINT(Game, "Tavern", "EquipSupporterArtifact", TavernMsg, EquipSupporterArtifact);
DEVSERVER_ENDPOINT(Game, "Tavern", "UpgradeArtifact", TavernMsg, UpgradeArtifact);
DEVSERVER_ENDPOINT(Game, "Tavern", "LockSupporterArtifact", TavernMsg, LockSupporterArtifact);
DEVSERVER_ENDPOINT(Game, "Tavern", "SellSupporterArtifact", TavernMsg, SellSupporterArtifact);

}  // namespace devserver
