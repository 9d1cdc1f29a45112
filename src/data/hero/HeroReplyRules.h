// Writes the game server's hero-build replies into the player's state: the library replies (learn,
// upgrade, research, finish research, allot), the promotion reply and the saved-loadout reply.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/base/DateTime.h"

namespace google::protobuf {
class Timestamp;
}
namespace Orvex::Message {
class DbSimpleUserDataMsg;
class LibraryMsg;
class PromotionMsg;
}  // namespace Orvex::Message

namespace Orvex::Data {

class IHeroStateSink;
class RuneProto;
class SkillProto;

class HeroReplyRules {
public:
    enum class LibraryOperation {
        LearnSkill,
        SkillUpgrade,
        ResearchRune,
        FinishResearch,
        AllotSkill
    };

    // A library reply of operation; answers Success. A refused reply logs Message and changes nothing,
    // except for AllotSkill, where the server's view of skills and slots is put back. SkillUpgrade
    // takes only the level of TargetSkill. FinishResearch takes Coin, clears the running research and
    // publishes RuneResearchComplete for runeId (the requested rune) with its related skill.
    static bool ApplyLibraryMsg(LibraryOperation operation, const Message::LibraryMsg& msg,
                                IHeroStateSink& sink, std::uint32_t runeId = 0);
    // The whole reply: TargetSkill and TargetRune (a new unfinished rune becomes the running research
    // when none runs), the totals that are 0 or more, and Skills and EquipedSkills when not empty.
    static void ApplyWholeLibraryMsg(const Message::LibraryMsg& msg, IHeroStateSink& sink);
    // One skill record (added, or level and rune set) and one rune record (added, or done flag and
    // start set); either may be null. A new unfinished rune becomes the running research when none
    // runs and it has a start time.
    static void ApplySkillAndRune(const SkillProto* skill, const RuneProto* rune,
                                  IHeroStateSink& sink);

    // A promotion reply for the request type sent (0: next internal stage, 1: next promotion level);
    // answers Success, and a refused reply changes nothing. Type 0 raises the internal level itself;
    // type 1 at level 1 takes Level and Exp; otherwise also CurrentLevel, LastReport, Gold and Floor.
    static bool ApplyPromotionMsg(const Message::PromotionMsg& msg, std::uint32_t type,
                                  IHeroStateSink& sink);

    // The reply of a loadout save: the saved loadout replaces the one of its Id and onSaved runs; a
    // refused reply logs Message, changes nothing and does not run onSaved.
    static bool ApplyBattleConfigUpdate(const Message::DbSimpleUserDataMsg& msg,
                                        IHeroStateSink& sink,
                                        const std::function<void()>& onSaved = {});
};

}  // namespace Orvex::Data
