#include "ui/widgets/CardSeams.h"

#include <string>
#include <utility>

#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"

namespace Orvex::UI {
namespace {

void Skipped(std::string_view name) {
    Flint::FlintLog::Log("card seam not installed: " + std::string(name), Flint::FlintLogType::UI);
}

void Hide(platform::GameObject* card) {
    if (card)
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
    if (!card)
        return;
    if (const auto& show = Current().ShowSupporter) {
        show(card, std::move(supporter));
        return;
    }
    Skipped("ShowSupporter");
    Hide(card);
}

void CardSeams::Show(platform::GameObject* card,
                     std::shared_ptr<Data::SupporterArtifactData> artifact) {
    if (!card)
        return;
    if (const auto& show = Current().ShowSupporterArtifact) {
        show(card, std::move(artifact));
        return;
    }
    Skipped("ShowSupporterArtifact");
    Hide(card);
}

}  // namespace Orvex::UI
