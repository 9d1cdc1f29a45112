/*
 * Fills reward cells and tier rows for activity pages, keeping no state of its own. For a cell,
 * the reward type picks the config table; the row found there sets the icon, then the amount is
 * written and, for some types, a tap opens a detail view. A reward with no config row is logged
 * and left before its amount or tap is set. For a tier row, the claimed and reached flags choose
 * the button's look, the markers and an object name that carries the row's sort position.
 */
#include "features/activities/ActivityWidgets.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "data/core/ItemTable.h"
#include "data/gear/GemTable.h"
#include "data/gear/ShowTable.h"
#include "data/gear/SupportArtifactTable.h"
#include "data/gear/SupportTable.h"
#include "features/gear/artifacts/SupporterArtifactBox.h"
#include "features/gear/equipment/FashionDetailMenu.h"
#include "features/gear/supporters/ExchangeHeroMenu.h"
#include "features/gear/supporters/SupporterBoxBase.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/records/SupporterArtifactData.h"
#include "state/records/SupporterArtifactDataForUI.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/widgets/CaptionLooks.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::Activities {

namespace {

using platform::GameObject;

constexpr std::uint32_t kGemBundle = 102100;

// Writes the amount as "x5" for 5; a cell without a desc label is left as it is.
void Desc(GameObject* cell, std::int64_t num) {
    if (GameObject* desc = cell->Find("desc")) {
        if (auto* label = desc->GetComponent<platform::ui::UiLabel>())
            label->SetText("x" + std::to_string(num));
    }
}

// Takes a null object without complaint, since iconBg or the fashion frame may be absent from a
// cell.
void OnPress(GameObject* go, std::function<void()> action) {
    if (go)
        platform::ui::UiEventListener::ReplaceClick(go, std::move(action));
}

// Hands the menu the config pointer itself, not a copy, so the row must stay loaded while the menu
// uses it.
void OpenFashionDetail(const Config::OneShowConfig* row) {
    auto* main = UI::MainMenuUIGroupManager::Instance();
    if (!main) {
        Flint::FlintLog::LogError("no main menu group for the fashion detail",
                                  Flint::FlintLogType::UI);
        return;
    }
    main->popMenu<UI::MenuBase>(Equipment::FashionDetailMenu::MenuName, {}, true, {row});
}

}  // namespace

// Builds a level 1 artifact just for display; it is not added to the user's data.
void OpenArtifactDetail(std::uint32_t itemId) {
    auto artifact = std::make_shared<Data::SupporterArtifactData>();
    // The display id is derived from the item id: 1203 becomes 12030000. The product is 32 bits
    // wide, so it stays exact for item ids up to 429496.
    artifact->SetID(itemId * 10000);
    artifact->SetEID(itemId);
    artifact->Level()->SetValue(1);
    auto shown = std::make_shared<Data::SupporterArtifactDataForUI>(artifact);
    Artifacts::SupporterArtifactBox::OpenFirstGainDetail(std::move(shown));
}

// Handles four reward types: 1 item, 2 supporter, 3 supporter artifact, 4 fashion. Types 1 to 3
// work with whichever known component iconBg carries, so one function serves differently built
// cells. A null cell or another type changes nothing. fashionClick matters for type 4 alone.
void ShowType4Reward(std::int32_t itemType, std::uint32_t itemId, std::int64_t num,
                     GameObject* newItem, bool fashionClick) {
    if (!newItem)
        return;
    GameObject* iconBg = newItem->Find("iconBg");
    switch (itemType) {
        case 1: {
            const auto items = Config::ItemTable::Instance();
            const auto* row = items ? items->Contents().Find(itemId) : nullptr;
            if (!row) {
                Flint::FlintLog::LogError("reward cell: no item " + std::to_string(itemId));
                return;
            }
            // An ItemBox is preferred because it takes the whole row and the amount; a bare sprite
            // gets just the icon name.
            if (auto* box = iconBg ? iconBg->GetComponent<UI::ItemBox>() : nullptr) {
                box->SetDescription(&row->value(), num);
                box->SetEnabled(true);
            } else if (auto* sprite =
                           iconBg ? iconBg->GetComponent<platform::ui::UiSprite>() : nullptr) {
                sprite->SetSpriteName(Config::ItemTable::GetAni(row->value()));
            }
            // For the item kGemBundle, num is not the amount to print: the second value from
            // CalculateGemLevelAndCount is shown instead. The ItemBox above still receives num
            // unchanged.
            Desc(newItem, itemId == kGemBundle
                              ? Config::GemTable::CalculateGemLevelAndCount(num).second
                              : num);
            // No tap is set here for an item, unlike types 2 and 3.
            return;
        }
        case 2: {
            if (auto* card =
                    iconBg ? iconBg->GetComponent<Supporters::SupporterBoxBase>() : nullptr) {
                card->SetDescription(itemId, {});
            } else if (auto* box = iconBg ? iconBg->GetComponent<UI::ItemBox>() : nullptr) {
                // An item cell shows the supporter's head, frame and name the way an item's.
                const auto table = Config::SupportTable::Instance();
                const auto* row = table ? table->Contents().Find(itemId) : nullptr;
                if (!row) {
                    Flint::FlintLog::LogError("reward cell: no supporter " +
                                              std::to_string(itemId));
                    return;
                }
                // The box takes a 32-bit amount, so num should not exceed 2147483647 here; Desc
                // below prints the full 64-bit value.
                box->SetSupportDescription(&row->value(), static_cast<std::int32_t>(num));
                box->SetEnabled(true);
            }
            Desc(newItem, num);
            // Replaces the click on iconBg whichever component was filled, so a card and an item
            // box open the same preview. The id is captured by value because the tap comes after
            // this call has returned.
            OnPress(iconBg, [itemId] {
                Supporters::OpenSupporterFirstGain(Supporters::PreviewSupporter(itemId));
            });
            return;
        }
        case 3: {
            const auto table = Config::SupportArtifactTable::Instance();
            if (!table) {
                Flint::FlintLog::LogError(
                    "reward cell: the supporter artifact table is not loaded");
                return;
            }
            // Both branches look the artifact up by reference, so a failed lookup arrives as an
            // exception and not as null. The catch logs it and returns, which leaves the cell
            // without amount and tap.
            try {
                if (auto* card = iconBg ? iconBg->GetComponent<Artifacts::SupporterArtifactBox>()
                                        : nullptr) {
                    card->SetDescription(table->GetSupporterArtifactConfig(itemId));
                } else if (auto* box = iconBg ? iconBg->GetComponent<UI::ItemBox>() : nullptr) {
                    // An item cell shows the artifact's icon, frame and name the way an item's.
                    box->SetSupporterArtifactDescription(&table->GetSupporterArtifactConfig(itemId),
                                                         static_cast<std::int32_t>(num));
                    box->SetEnabled(true);
                }
            } catch (const std::exception& e) {
                Flint::FlintLog::LogError(std::string("reward cell: ") + e.what());
                return;
            }
            Desc(newItem, num);
            OnPress(iconBg, [itemId] { OpenArtifactDetail(itemId); });
            return;
        }
        case 4: {
            const auto table = Config::ShowTable::Instance();
            const auto* row = table ? table->GetShowConfig(itemId) : nullptr;
            if (!row) {
                Flint::FlintLog::LogError("reward cell: no fashion " + std::to_string(itemId));
                return;
            }
            // A fashion has its own frame, so the common icon is hidden. Types 1 to 3 do not
            // switch iconBg on again, so a cell that has shown a fashion needs that done before it
            // is reused for them.
            if (iconBg)
                iconBg->SetActive(false);
            GameObject* frame = newItem->Find("fashionIconBg");
            if (frame) {
                frame->SetActive(true);
                // The frame sprite comes from the rank: rank 3 gives "0_3".
                if (auto* sprite = frame->GetComponent<platform::ui::UiSprite>())
                    sprite->SetSpriteName("0_" + std::to_string(row->rank()));
                if (GameObject* icon = frame->Find("icon")) {
                    if (auto* sprite = icon->GetComponent<platform::ui::UiSprite>())
                        sprite->SetSpriteName(row->ani());
                }
            }
            Desc(newItem, num);
            // The handler keeps the row pointer after the local table handle is gone, so it relies
            // on the show table staying loaded.
            if (fashionClick)
                OnPress(frame, [row] { OpenFashionDetail(row); });
            return;
        }
        default:
            return;
    }
}

// The name puts each row in a band: index 2 becomes "1002" when reached, "3002" when not and
// "5002" once claimed. Sorted by name, claimable rows come first and claimed ones last. This holds
// for indexes from 0 to 1999; at 2000 a reached row would get the name of the first unreached one.
void ShowTierRow(GameObject* row, std::int32_t index, bool claimed, bool reached) {
    if (!row)
        return;
    GameObject* btn = row->Find("btnGet");
    auto show = [row](const char* name, bool shown) {
        if (GameObject* go = row->Find(name))
            go->SetActive(shown);
    };
    // Claimed is tested first and returns, so reached has no effect on a claimed row.
    if (claimed) {
        if (btn)
            btn->SetActive(false);
        show("finish", true);
        show("redPoint", false);
        row->SetName(std::to_string(5000 + index));
        return;
    }
    // This path neither shows btnGet nor hides "finish", so it counts on a row that has not been
    // through the claimed branch.
    if (btn) {
        if (reached)
            UI::ColourButton(btn);
        else
            UI::GreyButton(btn);
        if (GameObject* txt = btn->Find("txt")) {
            if (auto* label = txt->GetComponent<platform::ui::UiLabel>())
                label->SetText(UI::TranslationManager::GetTransResultById(10294));  // "领取"
        }
    }
    // The red point marks a reward that can be claimed now, so it follows reached and is switched
    // off again once claimed.
    show("redPoint", reached);
    row->SetName(std::to_string((reached ? 1000 : 3000) + index));
}

}  // namespace Orvex::Activities
