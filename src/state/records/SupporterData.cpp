/*
 * Manages one supporter's artifact slots, rank and passive-skill information. Rank is derived from
 * quality and total experience, either continuously between StartSubscribe and EndSubscribe or
 * once through SetRank. Quality is not stored but read from the character tables by ID, so rank,
 * skill counts and unlock hints all depend on ID being set first.
 */
#include "state/records/SupporterData.h"

#include "data/core/CharacterDataTables.h"
#include "data/gear/SupporterRecord.h"
#include "framework/FlintExtensions.h"
#include "state/records/GodWordData.h"
#include "state/records/SupporterArtifactData.h"
#include "state/model/UserData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(SupporterData, ORVEX_SUPPORTER_DATA_MEMBERS)

SupporterData::SupporterData() {
    InitMembersOnce();
    CreateMembers();
}

SupporterData::~SupporterData() = default;

// Returns the address of the slot's reactive member, so GetArtifactBySlot and SetArtifactBySlot
// share one slot mapping and the setter can write through it.
const Reactive<std::shared_ptr<SupporterArtifactData>>* SupporterData::ArtifactSlot(
    std::uint32_t slot) const {
    switch (slot) {
        case 1:
            return &SupporterArtifact_;
        case 2:
            return &SupporterArtifact2_;
        case 3:
            return &SupporterArtifact3_;
        case 4:
            return &SupporterArtifact4_;
        default:
            return nullptr;
    }
}

// 0 stands both for an empty slot and for a slot number outside 1 to 4.
std::uint32_t SupporterData::GetArtifactBySlot(std::uint32_t slot) const {
    const auto* member = ArtifactSlot(slot);
    if (!member || !(*member)->Value())
        return 0;
    return (*member)->Value()->ID();
}

void SupporterData::SetArtifactBySlot(std::uint32_t id, std::uint32_t slot) {
    const auto* member = ArtifactSlot(slot);
    if (!member)
        return;
    // Stays null for id 0 or an id not found among the owned artifacts, and writing it then
    // empties the slot.
    std::shared_ptr<SupporterArtifactData> found;
    if (id != 0) {
        for (const auto& artifact : *UserData::Instance().SupporterArtifacts()) {
            if (artifact && artifact->ID() == id) {
                found = artifact;
                break;
            }
        }
    }
    (*member)->SetValue(found);
}

void SupporterData::StartSubscribe(platform::rx::CompositeDisposable& group) {
    // Ends the previous watch first, so a repeated call does not leave two subscriptions setting
    // Rank.
    _rankWatch.Dispose();
    _rankWatch = Exp_->Subscribe([this](std::uint32_t exp) {
        const CharacterDataTables& tables = CharacterDataTables::Current();
        std::uint32_t quality = 0;
        // The lookup throws for an ID the table lacks; catching it here keeps the exception from
        // reaching whoever changed Exp.
        try {
            quality = tables.SupporterQuality(ID_);
        } catch (const std::exception&) {
            return;  // not a supporter of the table: its rank stays as it is
        }
        Rank_->SetValue(tables.GetRankByTotalExp(quality, exp));
    });
    group.Add(_rankWatch);
}

// Unlike the subscription, this lets the exception for an unknown ID reach the caller.
void SupporterData::SetRank() {
    Rank_->SetValue(CharacterDataTables::Current().GetRankByTotalExp(Quality(), Exp_->Value()));
}

void SupporterData::EndSubscribe() {
    _rankWatch.Dispose();
}

std::uint32_t SupporterData::Quality() const {
    return CharacterDataTables::Current().SupporterQuality(ID_);
}

// sid is overwritten in either case, so a failed search leaves it at 0.
bool SupporterData::HaveSkill(std::uint32_t skillid, std::uint32_t& sid) const {
    sid = SupporterRecord::FindSkillIn(*PassiveSkills_, skillid);
    return sid != 0;
}

std::int32_t SupporterData::TotalPassiveSkillsCount() const {
    return SupporterRecord::PassiveSkillCount(Quality(), SkillLevel_->Value());
}

std::int32_t SupporterData::MaxPassiveSkillsCount() const {
    return SupporterRecord::MaxPassiveSkillCount(Quality());
}

namespace {

// A hint's text id with its source text; id 0 is a slot without a hint. Each hint belongs to the
// skill level its slot opens at: 10012 level 2, 10010 level 3, 10013 level 4, 10011 level 5.
struct Hint {
    std::int32_t id;
    const char* source;
};
constexpr Hint kNone{0, ""};
constexpr Hint kLevel2{10012, "二星\n解锁"};
constexpr Hint kLevel3{10010, "三星\n解锁"};
constexpr Hint kLevel4{10013, "四星\n解锁"};
constexpr Hint kLevel5{10011, "五星\n解锁"};

// A hint with id 0 becomes an empty string instead of being dropped, so each text's position still
// equals its slot index.
std::vector<std::string> Texts(std::initializer_list<Hint> hints) {
    std::vector<std::string> texts;
    for (const Hint& h : hints)
        texts.push_back(h.id == 0 ? std::string()
                                  : Flint::FlintExtensions::TextById(h.id, h.source));
    return texts;
}

}  // namespace

std::vector<std::string> SupporterData::RarePassiveUnlockHint() {
    return Texts({kNone, kLevel3, kLevel5});
}

std::vector<std::string> SupporterData::EpicPassiveUnlockHint() {
    return Texts({kNone, kLevel2, kLevel3, kLevel4, kLevel5});
}

std::vector<std::string> SupporterData::LegendaryPassiveUnlockHint() {
    // Slots 0 and 1 have no hint; slots 2 to 5 open at skill levels 2 to 5.
    return Texts({kNone, kNone, kLevel2, kLevel3, kLevel4, kLevel5});
}

std::string SupporterData::GetUnlockHint(std::int32_t index) const {
    const std::uint32_t quality = Quality();
    // Any quality other than 4 or 5 uses the rare table. For quality 4, index 3 gives the level 4
    // hint, while index 5 is past the five entries and gives an empty string.
    const std::vector<std::string> hints = quality == 5   ? LegendaryPassiveUnlockHint()
                                           : quality == 4 ? EpicPassiveUnlockHint()
                                                          : RarePassiveUnlockHint();
    // The negative test comes before the cast to an unsigned size.
    if (index < 0 || static_cast<std::size_t>(index) >= hints.size())
        return {};
    return hints[static_cast<std::size_t>(index)];
}

}  // namespace Orvex::Data
