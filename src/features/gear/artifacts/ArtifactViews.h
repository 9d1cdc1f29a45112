// ArtifactViews: what the artifact boxes and the artifact screen share: the table row of an id,
// the player's record, the vault building and its upgrade cap, the level mark, the icon and the big
// picture of a row.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/rx/Disposable.h"

namespace platform {
class Component;
namespace ui {
class Ui2DSprite;
class UiSprite;
}  // namespace ui
}  // namespace platform
namespace Orvex::Config {
class OneArtifact;
class OneArtifact_UpgradeCfg;
}  // namespace Orvex::Config
namespace Orvex::Data {
class ArtifactData;
class BuildingData;
}  // namespace Orvex::Data

namespace Orvex::Artifacts::ArtifactViews {

inline constexpr std::uint32_t FirstArtifact = 1;  // the artifact of the timed unlock
inline constexpr const char* DefaultWeaponSprite = "sartifact1_1";

// The row of the artifact table, or null (logged) when the table or the row is missing.
const Config::OneArtifact* Row(std::uint32_t id);
// The signed-in player's record of the artifact, or null.
std::shared_ptr<Data::ArtifactData> Owned(std::uint32_t id);
// Whether the equipped artifact has this id (false with none equipped).
bool IsEquipped(std::uint32_t id);
// The vault building of the player, or null.
std::shared_ptr<Data::BuildingData> Vault();
// The highest artifact level the vault's level allows (a player without the vault counts level 0).
std::uint32_t VaultCap();
std::uint32_t VaultLevel();
// The highest level of the row's upgrades (0 without any).
std::uint32_t MaxLevel(const Config::OneArtifact& row);
// The upgrade from `level` to the next level, or null at the top.
const Config::OneArtifact_UpgradeCfg* NextUpgrade(const Config::OneArtifact& row,
                                                  std::uint32_t level);
// "" at level 1 (not yet activated), else "+" and the level minus 1.
std::string LevelMark(std::uint32_t level);
// The row's icon on a sprite; the default weapon shows the supporter-artifact sprite "sartifact1_1".
void SetIcon(platform::ui::UiSprite* icon, const Config::OneArtifact& row);
// Loads the row's big picture (its icon name) onto the widget and hands the swap to the texture
// counts; an unsafe name or a failed load leaves the widget as it was, logged. The returned
// subscription ends the load.
platform::rx::Disposable ShowPicture(platform::ui::Ui2DSprite* picture, const std::string& name,
                                     const platform::Component* owner);

}  // namespace Orvex::Artifacts::ArtifactViews
