#include "state/records/SupporterData.h"

#include "data/core/CharacterDataTables.h"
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
    _rankWatch.Dispose();
    _rankWatch = Exp_->Subscribe([this](std::uint32_t exp) {
        const CharacterDataTables& tables = CharacterDataTables::Current();
        std::uint32_t quality = 0;
        try {
            quality = tables.SupporterQuality(ID_);
        } catch (const std::exception&) {
            return;  // not a supporter of the table: its rank stays as it is
        }
        Rank_->SetValue(tables.GetRankByTotalExp(quality, exp));
    });
    group.Add(_rankWatch);
}

}  // namespace Orvex::Data
