// CardSeams: the cards of the feature areas that screens of lower layers show (the battle results,
// the loadout views): a supporter card, the line-up card and the supporter-artifact card, each made
// under a parent and described with a record. The supporter area installs them; until then a card
// is not made, a description hides the card, and each call logs the seam's name.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace platform {
class GameObject;
}
namespace Orvex::Data {
class SupporterArtifactData;
class SupporterData;
}  // namespace Orvex::Data

namespace Orvex::UI {

struct CardSeams {
    using Make = std::function<platform::GameObject*(platform::GameObject* parent)>;
    using ShowSupporterCard =
        std::function<void(platform::GameObject* card, std::shared_ptr<Data::SupporterData>)>;
    using ShowArtifactCard = std::function<void(platform::GameObject* card,
                                                std::shared_ptr<Data::SupporterArtifactData>)>;

    Make SupporterCard;      // a card of one supporter, owned or not
    Make TeamSupporterCard;  // the line-up card (artifact slots, god word, talents)
    Make SupporterArtifactCard;
    ShowSupporterCard ShowSupporter;  // either supporter card; none shows the empty card
    ShowArtifactCard ShowSupporterArtifact;

    static CardSeams& Current();
    static void Reset();

    // The seams' calls: null, or the card hidden, with a log line when the seam is missing.
    static platform::GameObject* MakeCard(std::string_view name, const Make& make,
                                          platform::GameObject* parent);
    static void Show(platform::GameObject* card, std::shared_ptr<Data::SupporterData> supporter);
    static void Show(platform::GameObject* card,
                     std::shared_ptr<Data::SupporterArtifactData> artifact);
};

}  // namespace Orvex::UI
