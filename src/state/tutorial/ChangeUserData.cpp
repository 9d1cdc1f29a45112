/*
 * Swaps the signed-in player's battle members for a fixed hero and later puts the saved ones back.
 * Change stores each old value in the object before overwriting it, and Restore reads those
 * fields, so both calls must go to the same object and in that order. A second Change without a
 * Restore between them would save the preset as if it were the player's own. The pairs must match
 * too: ChangeData with RestoreUserdata, ChangeDataOld with RestoreUserdataOld, since the first of
 * each also handles supporters.
 */
#include "state/tutorial/ChangeUserData.h"

#include "framework/FlintLog.h"
#include "framework/SeamRegistry.h"
#include "platform/engine/EngineLog.h"
#include "state/model/UserDataIncludes.h"
#include "state/tutorial/IHeroAttributes.h"

namespace Orvex::Data {
namespace {

constexpr std::uint32_t PresetLevel = 4;
constexpr std::uint32_t PresetCurrentLevel = 120;
constexpr std::uint32_t PresetArtifact = 2;
constexpr std::uint32_t PresetArtifactLevel = 40;
constexpr std::array<std::pair<std::uint32_t, std::uint32_t>, 3> PresetSkills{
    {{1, 252}, {14, 0}, {16, 325}}};  // (id, rune)
constexpr std::array<std::uint32_t, 3> PresetSupporters{11, 17, 6};
constexpr std::uint32_t PresetSupporterRank = 120;
constexpr std::uint32_t PresetSupporterLevel = 5;
constexpr std::uint32_t FirstPresetEquip = 137;
constexpr std::uint32_t PresetEquipLevel = 120;
constexpr std::uint32_t PresetEquipDropLevel = 4;
constexpr std::uint32_t PresetUpgrade = 120;
constexpr float PresetCountDownReduce = 0.5f;

// Stands in until real attributes are installed: the ratio is dropped with a logged error, while
// the rest of the preset still applies.
class NoHeroAttributes final : public IHeroAttributes {
public:
    void SetSkillCountDownReduceRation(float) override {
        Flint::FlintLog::LogError("the hero's battle attributes are not installed");
    }
};

std::shared_ptr<IHeroAttributes>& Installed() {
    // A function-local static is built on first call, so the slot is usable however early it is
    // asked for.
    static std::shared_ptr<IHeroAttributes> installed;
    return installed;
}

}  // namespace

IHeroAttributes& IHeroAttributes::Current() {
    static NoHeroAttributes none;
    // Installing null brings the fallback back, so callers need no null check.
    return Installed() ? *Installed() : none;
}

void IHeroAttributes::Install(std::shared_ptr<IHeroAttributes> attributes) {
    Installed() = std::move(attributes);
}

void ChangeUserData::ChangeData() {
    platform::EngineLog::Log("ChangeUsrData");
    Change(true);
}

void ChangeUserData::ChangeDataOld() {
    Change(false);
}

void ChangeUserData::RestoreUserdata() {
    platform::EngineLog::Log("RestoreUserdata");
    Restore(true);
}

void ChangeUserData::RestoreUserdataOld() {
    Restore(false);
}

// Each member is saved, then written with the preset, in the order the battle subscribers expect.
void ChangeUserData::Change(bool withTeam) {
    UserData& user = UserData::Instance();
    _level = user.Level()->Value();
    user.Level()->SetValue(PresetLevel);
    _currentLevel = user.CurrentLevel()->Value();
    user.CurrentLevel()->SetValue(PresetCurrentLevel);

    _oldWeapon = user.Artifact()->Value();
    // A new record is made because _oldWeapon shares the player's own object; writing the preset
    // into that one would destroy the values to be restored. Skills, supporters and equipment are
    // handled the same way.
    auto artifact = std::make_shared<ArtifactData>();
    artifact->SetID(PresetArtifact);
    artifact->Level()->SetValue(PresetArtifactLevel);
    user.Artifact()->SetValue(artifact);

    for (int n = 1; n <= 3; ++n)
        _oldSkills[n - 1] = user.Skill(n)->Value();
    for (int n = 1; n <= 3; ++n) {
        auto skill = std::make_shared<SkillData>();
        skill->SetID(PresetSkills[n - 1].first);
        skill->Rune()->SetValue(PresetSkills[n - 1].second);
        user.Skill(n)->SetValue(skill);
    }

    if (withTeam) {
        for (int n = 1; n <= 3; ++n)
            _oldSupports[n - 1] = user.Supporter(n)->Value();
        for (int n = 1; n <= 3; ++n) {
            auto supporter = std::make_shared<SupporterData>();
            supporter->SetID(PresetSupporters[n - 1]);
            supporter->Rank()->SetValue(PresetSupporterRank);
            supporter->Level()->SetValue(PresetSupporterLevel);
            user.Supporter(n)->SetValue(supporter);
            // Each preset supporter also joins the owned list, so Restore has to take it out
            // again.
            user.Supporters()->Add(supporter);
        }
    }

    for (int n = 1; n <= 8; ++n)
        _oldEquips[n - 1] = user.Equip(n)->Value();
    for (int n = 1; n <= 8; ++n) {
        auto piece = std::make_shared<EquipData>();
        // The ids run on from the first: piece 1 gets 137 and piece 8 gets 144.
        piece->SetEID(FirstPresetEquip + static_cast<std::uint32_t>(n - 1));
        piece->SetLevel(PresetEquipLevel);
        piece->SetDropLevel(PresetEquipDropLevel);
        user.Equip(n)->SetValue(piece);
    }
    for (int n = 1; n <= 8; ++n)
        _oldUpgrades[n - 1] = user.Upgrade(n)->Value();
    for (int n = 1; n <= 8; ++n)
        user.Upgrade(n)->SetValue(PresetUpgrade);

    IHeroAttributes::Current().SetSkillCountDownReduceRation(PresetCountDownReduce);
}

// The level goes back last, after everything that reads it.
void ChangeUserData::Restore(bool withTeam) {
    UserData& user = UserData::Instance();
    user.CurrentLevel()->SetValue(_currentLevel);
    user.Artifact()->SetValue(_oldWeapon);
    for (int n = 1; n <= 3; ++n)
        user.Skill(n)->SetValue(_oldSkills[n - 1]);
    if (withTeam) {
        for (int n = 1; n <= 3; ++n) {
            // The slots are what still points to the preset supporters, so they are removed from
            // the list before the next loop overwrites the slots.
            if (const auto preset = user.Supporter(n)->Value())
                user.Supporters()->Remove(preset);
        }
        for (int n = 1; n <= 3; ++n)
            user.Supporter(n)->SetValue(_oldSupports[n - 1]);
    }
    // A slot that was empty was saved as null and becomes empty again.
    for (int n = 1; n <= 8; ++n)
        user.Equip(n)->SetValue(_oldEquips[n - 1]);
    for (int n = 1; n <= 8; ++n)
        user.Upgrade(n)->SetValue(_oldUpgrades[n - 1]);
    user.Level()->SetValue(_level);
    // Change does not save the ratio, so it returns to zero and not to an earlier value.
    IHeroAttributes::Current().SetSkillCountDownReduceRation(0.0f);
}

ORVEX_SEAM_SLOT("IHeroAttributes.Current", "battle/team", Installed());

}  // namespace Orvex::Data
