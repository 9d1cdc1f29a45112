/*
 * Copies the server's replies into the player state behind IHeroStateSink. The library operations
 * share one routine for the whole reply, and each adds its own steps before or after it. That
 * routine writes skills before slots, because a slot is filled only with a skill already held.
 * Several decisions depend on the state from before the reply, so those values are read before
 * anything is overwritten.
 */
#include "data/hero/HeroReplyRules.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "Messages/DbSimpleUserDataMsg.pb.h"
#include "Messages/LibraryMsg.pb.h"
#include "Messages/PromotionMsg.pb.h"
#include "data/hero/IHeroStateSink.h"
#include "data/hero/RuneResearchComplete.h"
#include "data/hero/RuneUnlockTable.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {
namespace {

using Flint::FlintLog;
using Flint::FlintLogType;

void LogRefused(const std::string& message) {
    FlintLog::LogError(message, FlintLogType::RPC | FlintLogType::HighPriority);
}

void ApplyRune(const RuneProto& rune, IHeroStateSink& sink) {
    const platform::DateTime start = rune.has_starttime()
                                         ? Flint::ClientTime::FromServer(rune.starttime())
                                         : platform::DateTime();
    // Read before SetRune, which adds the rune and would make every rune look already held.
    const bool isNew = !sink.HasRune(rune.id());
    sink.SetRune(rune.id(), rune.isdone(), start);
    // A rune already held never starts a research here, even if it is unfinished; only its done
    // flag and start time are refreshed.
    if (!isNew || rune.isdone() || sink.ResearchingRune() != 0)
        return;
    // Without a start the research would read as due at once and be finished on the next tick.
    if (!rune.has_starttime()) {
        FlintLog::LogError(
            "rune " + std::to_string(rune.id()) +
                " arrived unfinished without a start time; not taken as the research",
            FlintLogType::RPC | FlintLogType::HighPriority);
        return;
    }
    sink.SetResearchingRune(rune.id());
}

}  // namespace

void HeroReplyRules::ApplySkillAndRune(const SkillProto* skill, const RuneProto* rune,
                                       IHeroStateSink& sink) {
    if (skill)
        sink.SetSkill(skill->id(), skill->level(), skill->rune());
    if (rune)
        ApplyRune(*rune, sink);
}

void HeroReplyRules::ApplyWholeLibraryMsg(const Message::LibraryMsg& msg, IHeroStateSink& sink) {
    // The target records go first, so the full skill list below has the last word: a target skill
    // missing from a non-empty list is removed again.
    ApplySkillAndRune(msg.has_targetskill() ? &msg.targetskill() : nullptr,
                      msg.has_targetrune() ? &msg.targetrune() : nullptr, sink);
    // An absent total reads as 0 and is taken; only a negative one leaves the total as it is.
    if (msg.diamond() >= 0)
        sink.SetDiamond(msg.diamond());
    if (msg.diamondconsume() >= 0)
        sink.SetDiamondConsume(msg.diamondconsume());
    if (msg.pagecount() >= 0)
        sink.SetPageCount(msg.pagecount());
    // An empty list counts as not sent, so it never wipes the learned skills. A non-empty one is
    // the complete set: holding 3 and 5 while the reply lists 5 and 8 removes 3, updates 5 and
    // adds 8.
    if (msg.skills_size() > 0) {
        for (std::uint32_t held : sink.LearnedSkillIds()) {
            const bool listed = std::any_of(msg.skills().begin(), msg.skills().end(),
                                            [&](const SkillProto& s) { return s.id() == held; });
            if (!listed)
                sink.RemoveSkill(held);
        }
        for (const SkillProto& s : msg.skills())
            sink.SetSkill(s.id(), s.level(), s.rune());
    }
    if (msg.equipedskills_size() > 0) {
        // All three slots are written, so a short list empties the rest. With {7, 9} and only 7
        // learned, slot 1 holds 7 and slots 2 and 3 become 0.
        for (int slot = 1; slot <= 3; ++slot) {
            const std::uint32_t id =
                slot <= msg.equipedskills_size() ? msg.equipedskills(slot - 1) : 0;
            sink.SetEquipedSkill(slot, id != 0 && sink.HasSkill(id) ? id : 0);
        }
    }
}

bool HeroReplyRules::ApplyLibraryMsg(LibraryOperation operation, const Message::LibraryMsg& msg,
                                     IHeroStateSink& sink, std::uint32_t runeId) {
    if (!msg.success()) {
        LogRefused(msg.message());
        // The slots already show the player's choice when the reply comes, so a refusal has to
        // write the server's slots over it. The result is still false.
        if (operation == LibraryOperation::AllotSkill)
            ApplyWholeLibraryMsg(msg, sink);
        return false;
    }
    switch (operation) {
        case LibraryOperation::LearnSkill:
        case LibraryOperation::ResearchRune:
            ApplyWholeLibraryMsg(msg, sink);
            break;
        case LibraryOperation::SkillUpgrade: {
            // The reply is const, so a copy is needed to take the target skill out; left in, the
            // shared routine would write its rune as well as its level.
            Message::LibraryMsg rest = msg;
            if (rest.has_targetskill()) {
                sink.SetSkillLevel(rest.targetskill().id(), rest.targetskill().level());
                rest.clear_targetskill();  // the upgraded skill keeps its own rune
            }
            ApplyWholeLibraryMsg(rest, sink);
            break;
        }
        case LibraryOperation::FinishResearch: {
            // Coin is written here because the shared routine does not touch it, and it is taken
            // without the test for negative values used on the other totals.
            sink.SetCoin(msg.coin());
            ApplyWholeLibraryMsg(msg, sink);
            // Cleared after the whole reply is applied, so a rune the reply carries cannot stay
            // behind as the running research.
            sink.SetResearchingRune(0);
            auto runes = Config::RuneUnlockTable::Instance();
            if (!runes)
                throw std::runtime_error("rune table is not loaded");
            const std::uint32_t related =
                Config::RuneUnlockTable::GetRelatedSkill(runes->GetOneRuneUnlockById(runeId));
            // Published last, so subscribers that read the player state find the research already
            // closed.
            platform::rx::MessageBroker::Default().Publish(RuneResearchComplete{runeId, related});
            break;
        }
        case LibraryOperation::AllotSkill:
            break;  // the slots already show the player's choice
    }
    return true;
}

bool HeroReplyRules::ApplyPromotionMsg(const Message::PromotionMsg& msg, std::uint32_t type,
                                       IHeroStateSink& sink) {
    if (!msg.success())
        return false;
    // The reply's own level fields are not read for this type; the stage simply goes up by one
    // from the value held.
    if (type == 0) {
        sink.SetInternalLevel(sink.InternalLevel() + 1);
        return true;
    }
    // Must be read before SetLevel. A player going from level 1 to 2 returns after Level and Exp,
    // while one going from 2 to 3 also takes the remaining fields.
    const bool firstLevel = sink.Level() == 1;
    sink.SetLevel(msg.level());
    sink.SetExp(msg.exp());
    if (firstLevel)
        return true;
    sink.SetCurrentLevel(msg.currentlevel());
    if (msg.has_lastreport())
        sink.SetLastReport(Flint::ClientTime::FromServer(msg.lastreport()));
    sink.SetGold(msg.gold());
    sink.SetFloor(msg.floor());
    return true;
}

bool HeroReplyRules::ApplyBattleConfigUpdate(const Message::DbSimpleUserDataMsg& msg,
                                             IHeroStateSink& sink,
                                             const std::function<void()>& onSaved) {
    if (!msg.success()) {
        LogRefused(msg.message());
        return false;
    }
    // The state is replaced before onSaved runs, so the callback sees the saved loadout. An empty
    // callback is allowed.
    sink.ReplaceBattleConfig(msg.dbdata());
    if (onSaved)
        onSaved();
    return true;
}

}  // namespace Orvex::Data
