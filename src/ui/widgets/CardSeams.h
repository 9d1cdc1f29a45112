// CardSeams: the cards of the feature areas that screens of lower layers show (the battle results,
// the loadout views): a supporter card, the line-up card, the supporter-artifact card and the hero
// artifact card, each made under a parent and described with a record (a hero artifact also by its
// table row alone), and the details an item cell opens for a supporter or a supporter artifact. The
// supporter and artifact areas install them; until then a card is not made, a description hides the
// card, a detail does not open, and each call logs the seam's name.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace platform {
class GameObject;
}
namespace Orvex::Message {
class PVPMsg;
}
namespace Orvex::Data {
class ArtifactData;
class SupporterArtifactData;
class SupporterData;
class UserData;
}  // namespace Orvex::Data

namespace Orvex::UI {

struct CardSeams {
    using Make = std::function<platform::GameObject*(platform::GameObject* parent)>;
    using ShowSupporterCard =
        std::function<void(platform::GameObject* card, std::shared_ptr<Data::SupporterData>)>;
    using ShowArtifactCard = std::function<void(platform::GameObject* card,
                                                std::shared_ptr<Data::SupporterArtifactData>)>;
    using ShowHeroArtifactCard =
        std::function<void(platform::GameObject* card, std::shared_ptr<Data::ArtifactData>)>;
    using ShowArtifactRowCard = std::function<void(platform::GameObject* card, std::uint32_t id)>;
    using ShowDuelResult =
        std::function<void(platform::GameObject* panel, const Message::PVPMsg& result)>;
    using ShowSkillCard =
        std::function<void(platform::GameObject* box, std::uint32_t skillId, std::int32_t level)>;
    using ShowPlayerCard =
        std::function<void(platform::GameObject* card, std::shared_ptr<Data::UserData> player)>;
    using OpenPreview = std::function<void(std::uint32_t id)>;
    using FillPlayerCardOf = std::function<void(platform::GameObject* card, std::uint32_t playerId,
                                                std::int32_t server)>;

    Make SupporterCard;      // a card of one supporter, owned or not
    Make TeamSupporterCard;  // the line-up card (artifact slots, god word, talents)
    Make SupporterArtifactCard;
    ShowSupporterCard ShowSupporter;  // either supporter card; none shows the empty card
    ShowArtifactCard ShowSupporterArtifact;
    Make ArtifactCard;                    // a hero artifact
    ShowHeroArtifactCard ShowArtifact;    // an owned one, following its level
    ShowArtifactRowCard ShowArtifactRow;  // a table row without ownership
    ShowDuelResult DuelReward;            // the duel result panel (DuelRewardMenu)
    ShowSkillCard ShowSkill;              // a skill box with its level
    ShowPlayerCard ShowPlayer;            // a player's card (PlayerBoxBase)
    // The detail of a supporter, or of a supporter-artifact kind, that a cell shows, as first gained.
    OpenPreview OpenSupporterPreview;
    OpenPreview OpenSupporterArtifactPreview;
    // The player card menu ("FriendInfo") once opened: filled for a player of a server (0: the
    // player's own server).
    FillPlayerCardOf FillPlayerCard;

    static CardSeams& Current();
    static void Reset();

    // The seams' calls: null, or the card hidden, with a log line when the seam is missing.
    static platform::GameObject* MakeCard(std::string_view name, const Make& make,
                                          platform::GameObject* parent);
    static void Show(platform::GameObject* card, std::shared_ptr<Data::SupporterData> supporter);
    static void Show(platform::GameObject* card,
                     std::shared_ptr<Data::SupporterArtifactData> artifact);
    static void Show(platform::GameObject* card, std::shared_ptr<Data::ArtifactData> artifact);
    static void ShowRow(platform::GameObject* card, std::uint32_t artifactId);
    static void ShowDuelReward(platform::GameObject* panel, const Message::PVPMsg& result);
    static void ShowSkillBox(platform::GameObject* box, std::uint32_t skillId, std::int32_t level);
    static void Show(platform::GameObject* card, std::shared_ptr<Data::UserData> player);
    static void OpenSupporter(std::uint32_t supporterId);
    static void OpenSupporterArtifact(std::uint32_t kindId);
    static void FillPlayer(platform::GameObject* card, std::uint32_t playerId, std::int32_t server);
};

}  // namespace Orvex::UI
