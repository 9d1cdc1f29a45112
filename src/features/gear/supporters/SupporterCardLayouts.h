// The supporter cards' layouts, built in code: the tavern list card, the line-up card, the plain
// card, the surplus card and the artifact and god-word boxes they hold, each with every widget its
// component reads; the pictures the cards name; and the card seams of the screens of lower layers.
#pragma once

#include <string>

namespace platform {
class GameObject;
}
namespace Orvex::Artifacts {
class SupporterArtifactBox;
}
namespace Orvex::GodWords {
class GodWordBox;
}

namespace Orvex::Supporters {

class SupporterBox;
class SupporterBoxTavern;
class SupporterUpgradeBox;
class SuperfluousSupporterBoxTavern;
class TeamSupporterBox;

namespace SupporterCardLayouts {

inline constexpr int CardWidth = 150;
inline constexpr int CardHeight = 210;
inline constexpr int TalentSockets = 6;

// A card under `parent` named `name`, its fields bound to its own widgets.
SupporterBoxTavern* AddTavernCard(platform::GameObject* parent, const std::string& name);
TeamSupporterBox* AddTeamCard(platform::GameObject* parent, const std::string& name);
// `scale` below 1: the card's parts lie under a scaled "Body" while the card's object keeps scale 1,
// for the lists that put every cell at scale 1.
SupporterBox* AddSupporterBox(platform::GameObject* parent, const std::string& name,
                              float scale = 1.0f);
// The detail view's card with its exp line.
SupporterUpgradeBox* AddUpgradeCard(platform::GameObject* parent, const std::string& name);
SuperfluousSupporterBoxTavern* AddSurplusCard(platform::GameObject* parent,
                                              const std::string& name);
Artifacts::SupporterArtifactBox* AddArtifactBox(platform::GameObject* parent,
                                                const std::string& name);
GodWords::GodWordBox* AddGodWordBox(platform::GameObject* parent, const std::string& name);

// "Frame_1" to "Frame_7", "DetailBg_1" to "DetailBg_5" and "quality_1" to "quality_5": small
// pictures in the colour of their names, for builds without the drawn ones.
void RegisterPictures();
// The supporter and supporter-artifact cards of CardSeams (result screens, loadout views), and
// the tavern's menus.
void Install();

}  // namespace SupporterCardLayouts

// Registers "TavernMenu" and "SelectTeamMemberMenu".
void RegisterTavernMenus();
// Registers "SupporterDetailMenu" and installs the card seams that give it its browsing order.
void RegisterSupporterDetailMenu();
// Registers "SellSupporterMenu".
void RegisterSellSupporterMenu();
// Registers "ExchangeHero".
void RegisterExchangeHeroMenu();

}  // namespace Orvex::Supporters
