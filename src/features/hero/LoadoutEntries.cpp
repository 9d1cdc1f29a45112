/*
 * Turns the player's loadouts into list entries: the records are collected first, then each one's
 * icon and name are prepared and written into the drop-down widgets. Nothing is kept between
 * calls, so user data and the artifact table are read afresh whenever a list is built. A copied
 * list has to be bound to its own children before its parts are used.
 */
#include "features/hero/LoadoutEntries.h"

#include <exception>

#include "DataStructs/UserData.pb.h"
#include "data/gear/ArtifactTable.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserDataIncludes.h"
#include "ui/text/NewUIText.h"
#include "platform/ui/UiWidget.h"
#include "ui/widgets/UIShowPopUpItem.h"
#include "ui/widgets/UIShowPopUpList.h"

namespace Orvex::Hero::LoadoutEntries {

std::vector<std::shared_ptr<Data::DbSimpleUserData>> Records() {
    const Data::UserData& user = Data::UserData::Instance();
    std::vector<std::shared_ptr<Data::DbSimpleUserData>> records{user.GetDefaultDbSimpleUserData()};
    for (const auto& stored : *user.BattleConfig()) {
        // Null entries are skipped, so a position in the result need not match one in
        // BattleConfig: stored A, null, B gives the current set-up, A, B.
        if (stored)
            records.push_back(stored);
    }
    return records;
}

std::string ArtifactIcon(std::uint32_t artifactId) {
    const auto artifacts = Config::ArtifactTable::Instance();
    try {
        // A table that is not there gives the empty result without a log line; only a throwing
        // lookup is logged.
        if (artifacts)
            return Config::ArtifactTable::GetIcon(artifacts->GetOneArtifactConfig(artifactId));
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("loadout artifact: ") + e.what(),
                                  Flint::FlintLogType::UI);
    }
    return {};
}

std::string ShownName(const std::string& name) {
    return UI::NewUIText::EscapeMarkup(name);
}

void SetEnabled(platform::GameObject* row, bool enabled) {
    if (!row)
        return;
    // Enabling writes plain white rather than a remembered tint, so a sprite's earlier colour is
    // not restored.
    const platform::ui::Color tint =
        enabled ? platform::ui::Color::White() : platform::ui::Color{0, 1, 1, 1};
    for (auto* sprite : row->GetComponentsInChildren<platform::ui::UiSprite>(true))
        sprite->SetColor(tint);
    for (auto* collider : row->GetComponentsInChildren<platform::ui::UiCollider>(true))
        collider->SetEnabled(enabled);
}

void BindList(UI::UIShowPopUpList& list) {
    platform::GameObject* go = list.GetGameObject();
    list._dropDownHolder = go->Find("_dropDownHolder");
    platform::GameObject* bg = go->Find("_downBg");
    list._downBg = bg ? bg->GetComponent<platform::ui::UiWidget>() : nullptr;
    list._downTag = go->Find("_downTag");
}

void Fill(UI::UIShowPopUpItem& entry, const std::string& name, const std::string& icon,
          std::int32_t id) {
    // The entry keeps the name as typed and only the label gets the escaped text, so code reading
    // DescriptionText must escape it before showing it.
    entry.DescriptionText = name;
    entry.DescriptionIcon = icon;
    entry.Id = id;
    platform::GameObject* go = entry.GetGameObject();
    if (auto* label = go->Find("DescriptionText"))
        if (auto* text = label->GetComponent<platform::ui::UiLabel>())
            text->SetText(ShownName(name));
    if (auto* sprite = go->Find("DescriptionIcon"))
        if (auto* picture = sprite->GetComponent<platform::ui::UiSprite>())
            picture->SetSpriteName(icon);
}

}  // namespace Orvex::Hero::LoadoutEntries
