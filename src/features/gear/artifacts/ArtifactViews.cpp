/*
 * Looks up artifact and vault facts for the artifact views and puts a row's art on their widgets.
 * Nothing is kept between calls: the lookups read the config table or the signed-in player's state
 * afresh, so a caller sees current values but should not assume two calls agree after a state
 * change. A table row found by id is what the level, upgrade and icon helpers take, and the
 * vault's record gives its level, which gives the upgrade cap. Loading the big picture is the one
 * step that finishes later, through a subscription.
 */
#include "features/gear/artifacts/ArtifactViews.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "data/core/ConfigsExtensions.h"
#include "data/core/SystemLimitManager.h"
#include "data/gear/ArtifactTable.h"
#include "data/idle/TowerReplyRules.h"
#include "framework/AtlasManager.h"
#include "framework/FlintLog.h"
#include "framework/ReactiveResourceLoader.h"
#include "framework/Recycle2DSprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/io/SafeName.h"
#include "platform/ui/SpriteFrame.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/UiImage.h"
#include "ui/popups/LayoutParts.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Artifacts::ArtifactViews {
namespace {

using Data::UserData;

}  // namespace

// The pointer refers to a row held by the table, so callers must not delete it. The table reports
// a bad id by throwing; the catch turns that into null, so callers need one null check for both
// failures.
const Config::OneArtifact* Row(std::uint32_t id) {
    const auto table = Config::ArtifactTable::Instance();
    if (!table) {
        Flint::FlintLog::LogError("artifacts: the Artifact table is not loaded");
        return nullptr;
    }
    try {
        return &table->GetOneArtifactConfig(id);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("artifacts: ") + e.what());
        return nullptr;
    }
}

std::shared_ptr<Data::ArtifactData> Owned(std::uint32_t id) {
    return Data::FindFirst(UserData::Instance().Artifacts(),
                           [id](const Data::ArtifactData& a) { return a.ID() == id; });
}

// With nothing equipped the value is null, so it is tested before its ID is read.
bool IsEquipped(std::uint32_t id) {
    const auto& equipped = UserData::Instance().Artifact()->Value();
    return equipped && equipped->ID() == id;
}

std::shared_ptr<Data::BuildingData> Vault() {
    return Data::FindFirst(UserData::Instance().Buildings(), [](const Data::BuildingData& b) {
        return b.ID() == Config::ConfigsExtensions::VAULT_ID;
    });
}

// A result of 0 can mean that there is no vault; callers that must tell the difference need
// Vault() itself.
std::uint32_t VaultLevel() {
    const auto vault = Vault();
    return vault ? vault->Level()->Value() : 0;
}

std::uint32_t VaultCap() {
    return Config::SystemLimitManager::GetMaxUpgradeLevelByBuildingLevel(
        Config::ConfigsExtensions::VAULT_ID, VaultLevel());
}

// Scans every upgrade, so their order in the config does not matter: counts 2, 5, 3 give 5.
std::uint32_t MaxLevel(const Config::OneArtifact& row) {
    std::uint32_t top = 0;
    for (const auto& upgrade : row.upgrade())
        top = std::max(top, upgrade.count());
    return top;
}

// Matches on the upgrade's count and not on its position: level 3 looks for count 4. If the config
// skips 4, the result is null even when a count of 5 exists.
const Config::OneArtifact_UpgradeCfg* NextUpgrade(const Config::OneArtifact& row,
                                                  std::uint32_t level) {
    for (const auto& upgrade : row.upgrade()) {
        if (upgrade.count() == level + 1)
            return &upgrade;
    }
    return nullptr;
}

// Level 4 gives "+3". Testing for 1 or less also covers level 0, where the unsigned subtraction
// would wrap to a huge number.
std::string LevelMark(std::uint32_t level) {
    return level <= 1 ? std::string() : "+" + std::to_string(level - 1);
}

void SetIcon(platform::ui::UiSprite* icon, const Config::OneArtifact& row) {
    if (!icon)
        return;
    // The default weapon takes its sprite through the atlas manager; without a manager only the
    // sprite name is set, and the widget's atlas is left alone.
    if (Config::ArtifactTable::GetId(row) == Data::TowerReplyRules::DefaultWeaponID) {
        if (const auto* atlases = Flint::AtlasManager::Instance())
            atlases->SetSpriteBySupporterArtifactName(DefaultWeaponSprite, icon);
        else
            icon->SetSpriteName(DefaultWeaponSprite);
        return;
    }
    icon->SetSpriteName(Config::ArtifactTable::GetIcon(row));
}

platform::rx::Disposable ShowPicture(platform::ui::Ui2DSprite* picture, const std::string& name,
                                     const platform::Component* owner) {
    if (!picture)
        return {};
    // The name comes from a config row and becomes a resource path.
    if (!platform::SafeName::IsPlainName(name)) {
        Flint::FlintLog::LogError("artifacts: no picture for the unsafe name \"" + name + "\"");
        return {};
    }
    // The client ships no artifact art: a plain picture in the name's colour stands for it.
    UI::LayoutParts::RegisterSolidPicture(name);
    // The load may end after the widget is destroyed, so the callback holds a weak reference and
    // tests it before use.
    platform::WeakRef<platform::ui::Ui2DSprite> target = picture;
    return Flint::ReactiveResourceLoader::LoadResObservable<platform::Texture2D>(owner, name)
        .Subscribe(
            [target, name](const std::shared_ptr<platform::Texture2D>& texture) {
                if (!target || !texture)
                    return;
                auto frame = platform::ui::SpriteFrame::WholeTexture(
                    platform::ui::UiImage::FromTexture(*texture), name);
                // Read before the swap, because afterwards the widget would hand back the new
                // frame and the old one could not be passed to ChangeSprite.
                const auto previous = target->Sprite2D();
                target->SetSprite2D(frame);
                Flint::Recycle2DSprite::ChangeSprite(previous.get(), frame.get());
            },
            [name](std::exception_ptr) {
                Flint::FlintLog::LogWarning("artifacts: the picture \"" + name + "\" did not load");
            });
}

}  // namespace Orvex::Artifacts::ArtifactViews
