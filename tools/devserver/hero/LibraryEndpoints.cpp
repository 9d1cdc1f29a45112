// The game server's library requests: learning a skill for its unlock cost in pages, raising it for
// the upgrade cost of its level up to the cap of the player's library level, the slot assignment of held skills, one rune research at a time for
// its research cost, and the research's completion, when due or early for 30 coins per started
// half hour left. Every reply carries the player's pages, diamonds, diamonds spent and coins, which
// the client takes as its new totals. Each request changes the stored record in one transaction;
// a refusal stores nothing.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "DataStructs/UserData.pb.h"
#include "Messages/LibraryMsg.pb.h"
#include "data/core/CharacterData.h"
#include "data/core/SystemLimitTable.h"
#include "data/hero/RuneUnlockTable.h"
#include "data/hero/SkillUnlockTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/Refusal.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/state/DevTables.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/base/DateTime.h"
#include "platform/base/TimeSpan.h"

namespace devserver {
namespace {

using Orvex::Config::RuneUnlockTable;
using Orvex::Config::SkillUnlockTable;
using Orvex::Data::CharacterDataProto;
using Orvex::Data::RuneProto;
using Orvex::Data::SkillProto;
using Orvex::Message::LibraryMsg;
using platform::DateTime;

constexpr std::int64_t kResearchCoinsPerHalfHour = 30;
// The building id SkillCap looks for among the record's buildings.
constexpr std::uint32_t kLibrary = 5;

// Copies the record as it stands at the call, so it has to run after a change for the payment to
// show in the reply.
void Totals(const CharacterDataProto& record, LibraryMsg& reply) {
    reply.set_pagecount(record.page());
    reply.set_diamond(record.diamond());
    reply.set_diamondconsume(record.diamondconsume());
    reply.set_coin(record.coin());
}

// Returns a pointer into the record, so writing through it changes the record itself, or null when
// no entry has the id. LearnSkill needs the null to keep ids unique; the other handlers refuse on
// it.
SkillProto* HeldSkill(CharacterDataProto& record, std::uint32_t id) {
    for (auto& skill : *record.mutable_skills())
        if (skill.id() == id)
            return &skill;
    return nullptr;
}

// A rune is in this list from the start of its research, so a caller that needs a finished one
// must check isdone as well, as AllotSkill does.
RuneProto* HeldRune(CharacterDataProto& record, std::uint32_t id) {
    for (auto& rune : *record.mutable_runes())
        if (rune.id() == id)
            return &rune;
    return nullptr;
}

bool ConditionMet(const DevRequest& request, CharacterDataProto& record, std::uint32_t unlockId,
                  std::uint32_t value) {
    // Id 0 stands for no condition, so neither the value nor the table is looked at.
    if (unlockId == 0)
        return true;
    try {
        // CharacterData is built on a shared pointer, but the record belongs to the caller: the
        // empty deleter keeps this short-lived view from freeing it.
        const Orvex::Data::CharacterData character(
            std::shared_ptr<CharacterDataProto>(&record, [](CharacterDataProto*) {}));
        return ServerTable<Orvex::Config::UnlockConditionsTable>(request.Server())
            ->CanUnlock(character, unlockId, static_cast<std::int64_t>(value));
    } catch (const std::exception&) {
        return false;  // a condition this server cannot measure stays unmet
    }
}

// The highest skill level the player's library allows (a player without a library: level 1's).
std::uint32_t SkillCap(const DevRequest& request, const CharacterDataProto& record) {
    std::uint32_t library = 1;
    // The loop does not stop at the first match: were the building listed twice, the later entry's
    // level would count.
    for (const auto& building : record.buildings())
        if (building.id() == kLibrary)
            library = building.level();
    return ServerTable<Orvex::Config::SystemLimitTable>(request.Server())
        ->GetMaxSkillLevel(library);
}

// Runs `change` on the stored record; it answers the refusal text, or "" when it changed the record.
// A refusal still carries the totals.
template <class Change>
LibraryMsg LibraryRequest(const DevRequest& request, Change change) {
    return Transact<LibraryMsg>(request, [&](CharacterDataProto& record, LibraryMsg& reply) {
        // The handlers return a refusal before their first write, so a refused reply shows the
        // totals unchanged. Totals has to be filled in ahead of the throw, as nothing after it
        // runs.
        const std::string refusal = change(record, reply);
        Totals(record, reply);
        if (!refusal.empty())
            throw Refusal{.Text = refusal, .KeepsReply = true};
    });
}

LibraryMsg LearnSkill(const DevRequest& request) {
    // The id is read before the transaction opens, so a missing or malformed field answers 400
    // without touching the record.
    const auto id = static_cast<std::uint32_t>(request.Int("skillId"));
    const auto skills = ServerTable<SkillUnlockTable>(request.Server());
    return LibraryRequest(request, [&](CharacterDataProto& record, LibraryMsg& reply) {
        if (!skills->IsSkillId(id))
            return std::string("没有该技能");
        if (HeldSkill(record, id))
            return std::string("已学会该技能");
        const auto& row = skills->GetOneSkillUnlockConfigById(id);
        if (!ConditionMet(request, record, row.unlockid(), row.unlockvalue()))
            return std::string("未满足解锁条件");
        if (record.page() < row.unlockcost())
            return std::string("技能书不足");
        record.set_page(record.page() - row.unlockcost());
        SkillProto* skill = record.add_skills();
        skill->set_id(id);
        // Level 1 is the lowest that SkillUpgrade accepts, since it prices a level by the entry at
        // level - 1.
        skill->set_level(1);
        *reply.mutable_targetskill() = *skill;
        return std::string();
    });
}

LibraryMsg SkillUpgrade(const DevRequest& request) {
    const auto id = static_cast<std::uint32_t>(request.Int("skillId"));
    const auto skills = ServerTable<SkillUnlockTable>(request.Server());
    return LibraryRequest(request, [&](CharacterDataProto& record, LibraryMsg& reply) {
        SkillProto* skill = HeldSkill(record, id);
        if (!skill || !skills->IsSkillId(id))
            return std::string("没有该技能");
        const auto& costs = skills->GetOneSkillUnlockConfigById(id).upgradecost();
        const std::uint32_t level = skill->level();
        // The list has one cost per step up, so its size is the last level that can be raised:
        // with 4 costs, level 4 can go to 5 and level 5 is refused. Turning away level 0 also
        // keeps the unsigned level - 1 below from wrapping round.
        if (level == 0 || level > static_cast<std::uint32_t>(costs.size()))
            return std::string("已达最高等级");
        // The present level is compared, so under a cap of 10 a skill at 9 may rise to 10 and one
        // at 10 may not.
        if (level >= SkillCap(request, record))
            return std::string("图书馆等级不足");
        // Level 1 pays costs[0], level 3 pays costs[2].
        const std::int64_t cost = costs[static_cast<int>(level - 1)];
        if (record.page() < cost)
            return std::string("技能书不足");
        record.set_page(record.page() - cost);
        skill->set_level(level + 1);
        *reply.mutable_targetskill() = *skill;
        return std::string();
    });
}

// Three "skills" records in slot order; a slot takes a held skill (ID 0: empty) with no rune or one
// of its own researched runes, and no skill sits in two slots. A refusal answers the stored skills
// and slots.
LibraryMsg AllotSkill(const DevRequest& request) {
    const std::vector<std::string> fields = request.All("skills");
    const auto runes = ServerTable<RuneUnlockTable>(request.Server());
    return LibraryRequest(request, [&](CharacterDataProto& record, LibraryMsg& reply) {
        // The refusals below go through this helper, which fills in the stored skills and slots
        // and hands the text back for LibraryRequest to throw. A success leaves both lists unset
        // in the reply.
        const auto view = [&](std::string refusal) {
            *reply.mutable_skills() = record.skills();
            reply.clear_equipedskills();
            for (std::uint32_t id : {record.skill1(), record.skill2(), record.skill3()})
                reply.add_equipedskills(id);
            return refusal;
        };
        if (fields.size() != 3)
            return view("技能配置有误");
        // This pass only checks. Nothing is written until all three slots have passed, so the
        // skills and slots a refusal shows are the stored ones.
        std::array<SkillProto, 3> slots;
        for (std::size_t i = 0; i < 3; ++i) {
            try {
                // Only the id and the rune of the parsed record are used; a level sent along with
                // them has no effect.
                slots[i] = Orvex::Data::SchemaCodec::ParseJson<SkillProto>(fields[i]);
            } catch (const std::exception&) {
                return view("技能配置有误");
            }
            const SkillProto& slot = slots[i];
            // An empty slot skips the remaining checks, so several slots may be empty, and a rune
            // sent with id 0 is ignored.
            if (slot.id() == 0)
                continue;
            if (!HeldSkill(record, slot.id()))
                return view("没有该技能");
            // Comparing with the earlier slots is enough: for ids 7, 0, 7 the third slot meets the
            // first and is refused.
            for (std::size_t j = 0; j < i; ++j)
                if (slots[j].id() == slot.id())
                    return view("技能重复");
            if (slot.rune() != 0) {
                const RuneProto* rune = HeldRune(record, slot.rune());
                // The order matters: null is ruled out before isdone is read, and the id is known
                // to the table before its row is fetched. The row's skill must then be the one in
                // this slot.
                if (!rune || !rune->isdone() || !runes->IsRuneId(slot.rune()) ||
                    RuneUnlockTable::GetRelatedSkill(runes->GetOneRuneUnlockById(slot.rune())) !=
                        slot.id())
                    return view("符文不可用");
            }
        }
        // The first pass found every nonzero id among the held skills, so HeldSkill is not null
        // here. A rune of 0 clears the stored one, while skills left out of the slots keep theirs.
        for (const SkillProto& slot : slots)
            if (slot.id() != 0)
                HeldSkill(record, slot.id())->set_rune(slot.rune());
        record.set_skill1(slots[0].id());
        record.set_skill2(slots[1].id());
        record.set_skill3(slots[2].id());
        return std::string();
    });
}

LibraryMsg ResearchRune(const DevRequest& request) {
    const auto id = static_cast<std::uint32_t>(request.Int("runeId"));
    const auto runes = ServerTable<RuneUnlockTable>(request.Server());
    return LibraryRequest(request, [&](CharacterDataProto& record, LibraryMsg& reply) {
        if (!runes->IsRuneId(id))
            return std::string("没有该符文");
        const auto& row = runes->GetOneRuneUnlockById(id);
        if (!HeldSkill(record, row.relatedskill()))
            return std::string("没有该技能");
        // This also holds for the rune being researched now, so asking for it again gets this
        // refusal and not the next one.
        if (HeldRune(record, id))
            return std::string("已研究该符文");
        // 0 means that no research is running; FinishResearch puts it back.
        if (record.researchingrune() != 0)
            return std::string("已有进行中的研究");
        if (!ConditionMet(request, record, row.unlockid(), row.unlockvalue()))
            return std::string("未满足解锁条件");
        if (record.page() < row.researchcost())
            return std::string("技能书不足");
        record.set_page(record.page() - row.researchcost());
        RuneProto* rune = record.add_runes();
        rune->set_id(id);
        // Only the start is stored. FinishResearch works out the end from the table's research
        // time, so a changed table also moves the end of a research already running.
        SetTimestamp(rune->mutable_starttime(), DateTime::UtcNow());
        record.set_researchingrune(id);
        *reply.mutable_targetrune() = *rune;
        return std::string();
    });
}

LibraryMsg FinishResearch(const DevRequest& request) {
    const auto id = static_cast<std::uint32_t>(request.Int("runeId"));
    const auto runes = ServerTable<RuneUnlockTable>(request.Server());
    return LibraryRequest(request, [&](CharacterDataProto& record, LibraryMsg& reply) {
        RuneProto* rune = HeldRune(record, id);
        // The id must be the one ResearchRune stored as running, which also turns away a second
        // completion, since the first sets the field to 0.
        if (record.researchingrune() != id || !rune || !runes->IsRuneId(id))
            return std::string("没有进行中的研究");
        const DateTime due =
            DateTime::FromTimestamp(rune->starttime().seconds(), rune->starttime().nanos()) +
            platform::TimeSpan::FromHours(
                RuneUnlockTable::GetResearchTime(runes->GetOneRuneUnlockById(id)));
        // The clock is read once, so the test and the price below use the same moment.
        const DateTime now = DateTime::UtcNow();
        if (now < due) {
            // With 70 minutes left, 2.0 * 1.167 hours is 2.33, rounded up to 3, which makes 90
            // coins; one second left still costs 30. From the due time on, this block is skipped
            // and the completion is free.
            const auto price =
                static_cast<std::int64_t>(std::ceil(2.0 * (due - now).TotalHours())) *
                kResearchCoinsPerHalfHour;
            if (record.coin() < price)
                return std::string("金币不足");
            record.set_coin(record.coin() - price);
        }
        // Both writes belong together: isdone lets AllotSkill accept the rune, and the 0 lets
        // ResearchRune start another.
        rune->set_isdone(true);
        record.set_researchingrune(0);
        *reply.mutable_targetrune() = *rune;
        return std::string();
    });
}

}  // namespace
}  // namespace devserver

// The registrations stand outside the namespace, hence the qualified names. Each runs during
// static initialization and ties a path such as "/Library/LearnSkill" to its handler.
DEVSERVER_ENDPOINT(Game, "Library", "LearnSkill", Orvex::Message::LibraryMsg,
                   devserver::LearnSkill);
DEVSERVER_ENDPOINT(Game, "Library", "SkillUpgrade", Orvex::Message::LibraryMsg,
                   devserver::SkillUpgrade);
DEVSERVER_ENDPOINT(Game, "Library", "AllotSkill", Orvex::Message::LibraryMsg,
                   devserver::AllotSkill);
DEVSERVER_ENDPOINT(Game, "Library", "ResearchRune", Orvex::Message::LibraryMsg,
                   devserver::ResearchRune);
DEVSERVER_ENDPOINT(Game, "Library", "FinishResearch", Orvex::Message::LibraryMsg,
                   devserver::FinishResearch);
