// What the loadout screens share: the list they show (the current set-up, then the stored loadouts
// in stored order), the icon of a loadout's artifact, the text a loadout's name is shown as, and
// the enabled look of an entry or row.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class GameObject;
}
namespace Orvex::Data {
class DbSimpleUserData;
}
namespace Orvex::UI {
class UIShowPopUpItem;
class UIShowPopUpList;
}  // namespace Orvex::UI

namespace Orvex::Hero::LoadoutEntries {

inline constexpr std::int32_t BuyEntryId = 8;
// The editor's buy entry and the chooser's placeholder row are offered up to this many stored.
inline constexpr int MaxStoredForMore = 6;

std::vector<std::shared_ptr<Data::DbSimpleUserData>> Records();
// The artifact row's icon; none (logged) for an id the table lacks, such as another player's
// artifact this build does not know.
std::string ArtifactIcon(std::uint32_t artifactId);
// Player-typed names reach other players: markup in them shows as typed.
std::string ShownName(const std::string& name);
// White and touchable, or cyan with every touch area below switched off.
void SetEnabled(platform::GameObject* row, bool enabled);
// Fills a drop-down entry (its label "DescriptionText" and sprite "DescriptionIcon") from a record.
// A copied list refers to its template's parts: these bind it to its own children
// "_dropDownHolder", "_downBg" and "_downTag".
void BindList(UI::UIShowPopUpList& list);
void Fill(UI::UIShowPopUpItem& entry, const std::string& name, const std::string& icon,
          std::int32_t id);

}  // namespace Orvex::Hero::LoadoutEntries
