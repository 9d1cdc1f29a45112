// The preset hero of the scripted first battles: saves the battle members of the signed-in
// player's model, writes the preset into them and puts the saved values back afterwards. The older
// tutorial scene uses the Old pair, which leaves the team supporters alone.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace Orvex::Data {

class ArtifactData;
class EquipData;
class SkillData;
class SupporterData;

class ChangeUserData final {
public:
    ChangeUserData() = default;

    void ChangeData();
    void ChangeDataOld();
    void RestoreUserdata();
    void RestoreUserdataOld();

private:
    void Change(bool withTeam);
    void Restore(bool withTeam);

    std::uint32_t _level = 0;
    std::uint32_t _currentLevel = 0;
    std::shared_ptr<ArtifactData> _oldWeapon;
    std::array<std::shared_ptr<SkillData>, 3> _oldSkills;
    std::array<std::shared_ptr<EquipData>, 8> _oldEquips;
    std::array<std::uint32_t, 8> _oldUpgrades{};
    std::array<std::shared_ptr<SupporterData>, 3> _oldSupports;
};

}  // namespace Orvex::Data
