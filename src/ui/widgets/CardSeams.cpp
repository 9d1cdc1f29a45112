#include "ui/widgets/CardSeams.h"

#include <functional>
#include <string>
#include <utility>

#include "framework/FlintLog.h"
#include "framework/SeamRegistry.h"
#include "platform/engine/GameObject.h"

namespace Orvex::UI {
namespace {

void Skipped(std::string_view name) {
    Flint::FlintLog::Log("card seam not installed: " + std::string(name), Flint::FlintLogType::UI);
}

// A description through `show`, or, with the seam missing, the card hidden.
template <class Show, class Content>
void Describe(platform::GameObject* card, std::string_view name, const Show& show,
              Content content) {
    if (!card)
        return;
    if (show) {
        show(card, std::move(content));
        return;
    }
    Skipped(name);
    card->SetActive(false);
}

}  // namespace

CardSeams& CardSeams::Current() {
    static CardSeams seams;
    return seams;
}

void CardSeams::Reset() {
    Current() = CardSeams();
}

platform::GameObject* CardSeams::MakeCard(std::string_view name, const Make& make,
                                          platform::GameObject* parent) {
    if (make)
        return make(parent);
    Skipped(name);
    return nullptr;
}

void CardSeams::Show(platform::GameObject* card, std::shared_ptr<Data::SupporterData> supporter) {
    Describe(card, "ShowSupporter", Current().ShowSupporter, std::move(supporter));
}

void CardSeams::Show(platform::GameObject* card,
                     std::shared_ptr<Data::SupporterArtifactData> artifact) {
    Describe(card, "ShowSupporterArtifact", Current().ShowSupporterArtifact, std::move(artifact));
}

void CardSeams::Show(platform::GameObject* card, std::shared_ptr<Data::ArtifactData> artifact) {
    Describe(card, "ShowArtifact", Current().ShowArtifact, std::move(artifact));
}

void CardSeams::ShowRow(platform::GameObject* card, std::uint32_t artifactId) {
    Describe(card, "ShowArtifactRow", Current().ShowArtifactRow, artifactId);
}

void CardSeams::ShowDuelReward(platform::GameObject* panel, const Message::PVPMsg& result) {
    Describe(panel, "DuelReward", Current().DuelReward, std::cref(result));
}

void CardSeams::ShowSkillBox(platform::GameObject* box, std::uint32_t skillId, std::int32_t level) {
    if (!box)
        return;
    if (const auto& show = Current().ShowSkill) {
        show(box, skillId, level);
        return;
    }
    Skipped("ShowSkill");
    box->SetActive(false);
}

void CardSeams::Show(platform::GameObject* card, std::shared_ptr<Data::UserData> player) {
    Describe(card, "ShowPlayer", Current().ShowPlayer, std::move(player));
}

void CardSeams::OpenSupporter(std::uint32_t supporterId) {
    if (const auto& open = Current().OpenSupporterPreview)
        open(supporterId);
    else
        Skipped("OpenSupporterPreview");
}

void CardSeams::OpenSupporterArtifact(std::uint32_t kindId) {
    if (const auto& open = Current().OpenSupporterArtifactPreview)
        open(kindId);
    else
        Skipped("OpenSupporterArtifactPreview");
}

void CardSeams::FillPlayer(platform::GameObject* card, std::uint32_t playerId,
                           std::int32_t server) {
    if (const auto& fill = Current().FillPlayerCard; fill && card)
        fill(card, playerId, server);
    else
        Skipped("FillPlayerCard");
}

ORVEX_SEAM_SLOTS(CardSeams, CardSeams::Current(),
                 ("supporters", SupporterCard, TeamSupporterCard, SupporterArtifactCard,
                  ShowSupporter, ShowSupporterArtifact, OpenSupporterPreview),
                 ("artifacts", ArtifactCard, ShowArtifact, ShowArtifactRow,
                  OpenSupporterArtifactPreview),
                 ("duel", DuelReward), ("hero", ShowSkill), ("encounters", ShowPlayer),
                 ("friends", FillPlayerCard));

}  // namespace Orvex::UI
