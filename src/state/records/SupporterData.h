// One owned supporter: levels, experience, skills, the supporter artifacts in its four slots
// and its god word; element of the owned supporters and value of the team and assist slots.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/core/ISupporterData.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"
#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class SupporterArtifactData;
class GodWordData;

class SupporterData final : public ISupporterData {
public:
#define ORVEX_SUPPORTER_DATA_MEMBERS(X)                                \
    X(V, std::uint32_t, ID, 0)                                         \
    X(R, std::uint32_t, Exp, 0)                                        \
    X(R, std::uint32_t, Level, 1)                                      \
    X(R, std::uint32_t, Rank, 0)                                       \
    X(R, std::uint32_t, SkillLevel, 1)                                 \
    X(R, std::int32_t, Intimacy, 0)                                    \
    X(R, bool, InMission, false)                                       \
    X(R, std::shared_ptr<SupporterArtifactData>, SupporterArtifact, )  \
    X(R, std::shared_ptr<SupporterArtifactData>, SupporterArtifact2, ) \
    X(R, std::shared_ptr<SupporterArtifactData>, SupporterArtifact3, ) \
    X(R, std::shared_ptr<SupporterArtifactData>, SupporterArtifact4, ) \
    X(R, std::shared_ptr<GodWordData>, GodWordId, )                    \
    X(C, std::uint32_t, PassiveSkills, )                               \
    X(R, std::int32_t, ExtraSkillCount, 0)                             \
    X(R, std::uint32_t, TargetSkill, 0)                                \
    X(R, std::uint32_t, TargetSupporter, 0)                            \
    X(R, std::int32_t, TargetIndex, 0)

    SupporterData();
    ~SupporterData() override;
    ORVEX_RECORD_MEMBERS(ORVEX_SUPPORTER_DATA_MEMBERS)
    bool IsMainSupporter() const override {
        return false;
    }
    // The supporter artifact of slot 1 to 4 (null outside).
    const Reactive<std::shared_ptr<SupporterArtifactData>>* ArtifactSlot(std::uint32_t slot) const;
    std::uint32_t GetArtifactBySlot(std::uint32_t slot) const override;
    // Puts the signed-in player's supporter artifact with that id (none for 0 or one not owned) into the slot.
    void SetArtifactBySlot(std::uint32_t id, std::uint32_t slot) override;
    std::uint32_t GetRank() const override {
        return Rank_->Value();
    }
    std::uint32_t GetSkillLevel() const override {
        return SkillLevel_->Value();
    }
    // Keeps Rank at the rank the supporter's quality and experience give, for a supporter of the
    // supporter table; the subscription is also added to `group`.
    void StartSubscribe(platform::rx::CompositeDisposable& group);
    // Rank once from the current Exp, without following it (display-only records); the supporter
    // table must have the ID.
    void SetRank();
    // Ends what StartSubscribe began; nothing when it never ran.
    void EndSubscribe();

    // The first passive skill of skillid's family (ids equal but for the last digit) in slot order,
    // in sid (0 for none); true when there is one.
    bool HaveSkill(std::uint32_t skillid, std::uint32_t& sid) const;
    // Passive slots open at the current SkillLevel, and the most the quality ever opens; both read
    // the quality from the supporter table (which throws for an ID it lacks).
    std::int32_t TotalPassiveSkillsCount() const;
    std::int32_t MaxPassiveSkillsCount() const;
    // When passive slot `index` (from 0) opens, in the current language; empty for a slot without
    // a hint and for an index outside the quality's table.
    std::string GetUnlockHint(std::int32_t index) const;
    // The hint tables by quality (rare, epic 4, legendary 5), built at each read.
    static std::vector<std::string> RarePassiveUnlockHint();
    static std::vector<std::string> EpicPassiveUnlockHint();
    static std::vector<std::string> LegendaryPassiveUnlockHint();
    // Supporters 6, 13 and 14 belong to the story.
    bool IsStorySupporter() const {
        return ID_ == 6 || ID_ == 13 || ID_ == 14;
    }

private:
    std::uint32_t Quality() const;

    platform::rx::Disposable _rankWatch;
};

}  // namespace Orvex::Data
