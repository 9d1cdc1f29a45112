// One owned supporter: levels, experience, skills, the supporter artifacts in its four slots
// and its god word; element of the owned supporters and value of the team and assist slots.
#pragma once

#include <cstdint>
#include <memory>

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
    X(V, std::int32_t, ExtraSkillCount, 0)                             \
    X(V, std::uint32_t, TargetSkill, 0)                                \
    X(V, std::uint32_t, TargetSupporter, 0)                            \
    X(V, std::int32_t, TargetIndex, 0)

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

private:
    platform::rx::Disposable _rankWatch;
};

}  // namespace Orvex::Data
