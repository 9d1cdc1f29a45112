/*
 * Fills and drives the screen of one hero artifact: its name, picture, skill, extra buff,
 * attribute rows and upgrade button. Init wires the buttons and measures the row template, so it
 * has to run before Initialize, which binds an artifact record, builds the rows and subscribes to
 * the record's level. From then on OnLevel redraws whatever depends on the level and scrolls the
 * list to the attribute in progress. A click on the upgrade button runs Upgrade, which awaits the
 * purchase and sends the request; OnUpgradeSuccess then plays the effects and refreshes the
 * vault's menus. The rows come from a pool and are shared by the building, level and scrolling
 * code.
 */
#include "features/gear/artifacts/ArtifactMenu.h"

#include <algorithm>
#include <exception>
#include <string>

#include "data/core/ConfigsExtensions.h"
#include "data/gear/ArtifactTable.h"
#include "data/hero/BuffsPropertyTable.h"
#include "data/hero/SkillTable.h"
#include "features/gear/artifacts/AllArtifactMenu.h"
#include "features/gear/artifacts/ArtifactRequests.h"
#include "features/gear/artifacts/ArtifactViews.h"
#include "features/gear/artifacts/AttributeBox.h"
#include "features/gear/artifacts/VaultMenuLogic.h"
#include "features/gear/artifacts/VaultSeams.h"
#include "framework/AtlasManager.h"
#include "framework/AudioManager.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiWidget.h"
#include "state/model/ItemData.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/KZExtensions.h"
#include "ui/widgets/MenuBaseExtensions.h"

namespace Orvex::Artifacts {
namespace {

using Config::ArtifactTable;
using platform::GameObject;
using UI::TranslationManager;

// Colours of the upgrade cost: kLack while the player holds less than the price, kEnough from the
// exact price upwards.
const platform::Color kLack{1, 0, 0, 1};
const platform::Color kEnough{1, 1, 1, 1};

// The effect may still be active from the last upgrade, so it is switched off first; switching it
// on then counts as a fresh activation. A null effect is ignored.
void Restart(GameObject* effect) {
    if (!effect)
        return;
    effect->SetActive(false);
    effect->SetActive(true);
}

// The descriptions of each id of an attribute row at one level, a blank line apart.
std::string Descriptions(const google::protobuf::RepeatedField<std::uint32_t>& ids,
                         std::uint32_t level) {
    const auto skills = Config::SkillTable::Instance();
    std::string text;
    for (std::uint32_t id : ids) {
        if (!text.empty())
            text += "\n\n";
        text += skills->GetDescription(skills->GetSkillInfoById(id), level, 1);
    }
    return text;
}

// Returns a reference into the attribute itself, so the result is valid only as long as the
// table's entry is.
const google::protobuf::RepeatedField<std::uint32_t>& Ids(
    const Config::OneArtifact::OneLevelAttribute& attribute) {
    return ArtifactTable::IsSkill(attribute) ? attribute.skill() : attribute.buff();
}

// Null when there is no main menu, so callers test the result before they use it.
VaultMenuLogic* OpenVault() {
    auto* main = UI::MainMenuUIGroupManager::Instance();
    return main ? main->getMenu<VaultMenuLogic>() : nullptr;
}

}  // namespace

// The widget references are copied one by one, each with the source's root object, so a new
// reference field needs its own line here or a cloned screen will lack it. The bound artifact, its
// table row, the row pool and the subscriptions are not copied: a clone starts unbound and needs
// Init and Initialize.
ArtifactMenu::ArtifactMenu(const ArtifactMenu& other)
    : UI::MenuBase(other),
      ColorActivated(other.ColorActivated),
      ColorInactivated(other.ColorInactivated) {
    const GameObject* source = other.GetGameObject();
    ArtifactSkillDes.CopyFrom(other.ArtifactSkillDes, source);
    ArtifactSkillName.CopyFrom(other.ArtifactSkillName, source);
    ArtifactSkillIcon.CopyFrom(other.ArtifactSkillIcon, source);
    ArtifactLevel.CopyFrom(other.ArtifactLevel, source);
    ArtifactName.CopyFrom(other.ArtifactName, source);
    ArtifactZeroLevelName.CopyFrom(other.ArtifactZeroLevelName, source);
    _artifactName2.CopyFrom(other._artifactName2, source);
    ArtifactBigSprite.CopyFrom(other.ArtifactBigSprite, source);
    btnReturn.CopyFrom(other.btnReturn, source);
    btnHide.CopyFrom(other.btnHide, source);
    btnActivate.CopyFrom(other.btnActivate, source);
    btnActivateNum.CopyFrom(other.btnActivateNum, source);
    btnActivateGo.CopyFrom(other.btnActivateGo, source);
    btnAllActivated.CopyFrom(other.btnAllActivated, source);
    ActiveRedPoint.CopyFrom(other.ActiveRedPoint, source);
    _activeCost.CopyFrom(other._activeCost, source);
    _itemHave.CopyFrom(other._itemHave, source);
    _artifactExtraBuffName.CopyFrom(other._artifactExtraBuffName, source);
    _artifactExtraBuffNum.CopyFrom(other._artifactExtraBuffNum, source);
    _artifactExtraBuffHint.CopyFrom(other._artifactExtraBuffHint, source);
    _artifactExtraBuffActivated.CopyFrom(other._artifactExtraBuffActivated, source);
    _upgradeEffect.CopyFrom(other._upgradeEffect, source);
    AttributeListContainer.CopyFrom(other.AttributeListContainer, source);
    AttributeBoxPrefab.CopyFrom(other.AttributeBoxPrefab, source);
}

ArtifactMenu::~ArtifactMenu() = default;

// materialDis and _materialDis are two separate handles: the first holds the subscription that
// colours the cost, the second is the one handed to ShowRedPoint. Both have to be released, along
// with the level and picture handles.
void ArtifactMenu::OnDestroy() {
    materialDis.Dispose();
    _materialDis.Dispose();
    _levelSub.Dispose();
    _pictureDis.Dispose();
}

platform::Routine ArtifactMenu::Init() {
    GameObject* root = GetGameObject();
    // The click handlers are kept by the buttons, so they hold the menu weakly and do nothing once
    // it is gone.
    platform::WeakRef<ArtifactMenu> self = this;
    if (auto* back = btnReturn.Get(root)) {
        platform::ui::UiEventListener::ReplaceClick(back, [self] {
            if (self)
                self->unpopMe();
        });
    }
    if (auto* hide = btnHide.Get(root)) {
        // Only hidden, the screen stayed the group's current menu: the town showed without its bar
        // and nothing brought either back. Closed as its return closes it.
        platform::ui::UiEventListener::ReplaceClick(hide, [self] {
            if (self)
                self->unpopMe();
        });
    }
    // The container's starting position and clip offset are the zero point of all later scrolling;
    // SetPosition works from them and not from the current position.
    if (GameObject* container = AttributeListContainer.Get(root)) {
        Flint::FlintExtensions::DestroyAllChildren(container->GetTransform());
        _originPanelPosition = container->GetTransform()->LocalPosition();
        if (auto* panel = container->GetComponent<platform::ui::UiPanel>())
            _originClipOffset = panel->ClipOffset();
    }
    // The children were destroyed just above, so the entries that pointed to them are dropped from
    // both lists before a new row is requested.
    _attributeBoxes.clear();
    _attributePool.clear();
    // One row is made early just to measure the template, then goes to the pool for the first
    // attribute. The difference is the fixed margin: a container of 120 with an icon of 80 gives
    // 40, which InitAttributeBoxes adds to the content height of each row.
    if (AttributeBox* row = GetAttributeBox()) {
        auto* container = row->Part(row->ContainerWidget);
        auto* icon = row->Part(row->IconWidget);
        _boxHeightDiff = (container ? container->Height() : 0) - (icon ? icon->Height() : 0);
        ReleaseAttributeBox(row);
    }
    if (auto* have = _itemHave.Get(root)) {
        have->SetDescription(Data::UserData::Instance().GetItemSafely(
                                 Config::ConfigsExtensions::ARTIFACT_MATERIAL_ID),
                             true);
    }
    co_await UI::MenuBase::Init();
}

// Hands out the oldest spare row that still exists, dropping dead ones on the way, and clones the
// prefab only when the pool is empty. Either way the row comes back inactive, so the caller fills
// it and then shows it. Null means that the prefab or the container is missing.
AttributeBox* ArtifactMenu::GetAttributeBox() {
    while (!_attributePool.empty()) {
        platform::WeakRef<AttributeBox> spare = _attributePool.front();
        _attributePool.pop_front();
        if (spare)
            return spare.Get();
    }
    GameObject* root = GetGameObject();
    const GameObject* prefab = AttributeBoxPrefab.Get(root);
    GameObject* container = AttributeListContainer.Get(root);
    if (!prefab || !container)
        return nullptr;
    GameObject* go = Flint::FlintExtensions::Clone(prefab);
    go->GetTransform()->SetParent(container->GetTransform(), false);
    go->SetActive(false);
    return go->GetComponent<AttributeBox>();
}

// The row stays a child of the container and is only hidden, so it can be reused without being
// cloned or attached again. The caller must also drop it from _attributeBoxes, or the same row
// could be handed out twice.
void ArtifactMenu::ReleaseAttributeBox(AttributeBox* row) {
    if (!row)
        return;
    row->GetGameObject()->SetActive(false);
    _attributePool.emplace_back(row);
}

// Finds a row by the attribute's number, not by its place in the list. Null is a normal result,
// since not every attribute has a row.
AttributeBox* ArtifactMenu::Row(std::uint32_t number) const {
    for (const auto& [n, row] : _attributeBoxes) {
        if (n == number)
            return row.Get();
    }
    return nullptr;
}

// Opens the screen for an artifact by ID, whether the player owns it or not. An artifact that is
// not owned gets a temporary record at level 1, so the rest of the screen needs no special case.
void ArtifactMenu::Initialize(std::uint32_t id) {
    auto record = ArtifactViews::Owned(id);
    const bool owned = record != nullptr;
    if (!owned) {
        // Shown only: the store never sees this record.
        record = std::make_shared<Data::ArtifactData>();
        record->SetID(id);
        record->Level()->SetValue(1);
    }
    Initialize(record);
    // OnLevel hides the upgrade button at level 1, so an owned artifact at that level gets it back
    // here, after the record has been bound. A record made up for display keeps it hidden.
    if (owned && record->Level()->Value() == 1)
        UI::Show(btnActivate.Get(GetGameObject()), true);
}

// Binds the screen to a record and may be called again with another one. The old level
// subscription goes first, so a change in the previous artifact cannot reach OnLevel once _row
// belongs to the new one. Without a table row nothing more is bound, and OnLevel and Upgrade
// return at once because _row is null.
void ArtifactMenu::Initialize(std::shared_ptr<Data::ArtifactData> arti) {
    _levelSub.Dispose();
    _artifact = std::move(arti);
    _row = _artifact ? ArtifactViews::Row(_artifact->ID()) : nullptr;
    if (!_row)
        return;
    GameObject* root = GetGameObject();
    const auto table = ArtifactTable::Instance();
    const std::string name = table->GetName(*_row);
    UI::SetText(_artifactName2.Get(root), name);
    UI::SetText(ArtifactName.Get(root), name);
    _pictureDis.Dispose();
    _pictureDis = ArtifactViews::ShowPicture(ArtifactBigSprite.Get(root),
                                             ArtifactTable::GetIcon(*_row), this);
    // The skill and the extra buff have separate try blocks: if a table lookup throws here, the
    // error is logged and the buff, the button and the level subscription are still set up.
    try {
        const auto skills = Config::SkillTable::Instance();
        const auto& skill = skills->GetSkillInfoById(ArtifactTable::GetShowSkill(*_row));
        UI::SetText(ArtifactSkillDes.Get(root), skills->GetDescription(skill, 1, 1));
        UI::SetText(ArtifactSkillName.Get(root), skills->GetName(skill));
        if (auto* icon = ArtifactSkillIcon.Get(root)) {
            if (const auto* atlases = Flint::AtlasManager::Instance())
                atlases->SetSpriteBySkillSpriteName(Config::SkillTable::GetIconName(skill), icon);
            else
                icon->SetSpriteName(Config::SkillTable::GetIconName(skill));
        }
        InitAttributeBoxes(*_artifact, *_row);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("ArtifactMenu: ") + e.what());
    }
    try {
        const std::string buff = Config::BuffsPropertyTable::Instance()->GetDescriptionByIdAndLevel(
            _row->addbuff(), 1, 1.0f);
        UI::MenuBaseExtensions::SetAttributeLabel(buff, _artifactExtraBuffName.Get(root),
                                                  _artifactExtraBuffNum.Get(root));
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("ArtifactMenu: no extra buff: ") + e.what());
    }
    platform::WeakRef<ArtifactMenu> self = this;
    if (GameObject* activate = btnActivate.Get(root)) {
        // The level is read at the click, not when the handler is set, so a second upgrade starts
        // from the level reached by the first.
        platform::ui::UiEventListener::ReplaceClick(activate, [self] {
            if (self && self->_artifact)
                self->StartCoroutine(self->Upgrade(self->_artifact->Level()->Value()));
        });
    }
    // This comes last because OnLevel relies on what is prepared above: the table row, the text of
    // the name label and the attribute rows.
    _levelSub = _artifact->Level()->Subscribe([self](std::uint32_t level) {
        if (self)
            self->OnLevel(level);
    });
}

// Puts the colour's string in front of the count, so two steps out of five end in "(2/5)".
std::string ArtifactMenu::ProgressText(const platform::Color& colour, std::uint32_t reached,
                                       std::uint32_t steps) const {
    return UI::KZExtensions::Color2String(colour) + "(" + std::to_string(reached) + "/" +
           std::to_string(steps) + ")";
}

// Builds the rows from scratch for the artifact's present level. A level of 0 is treated as 1 for
// the lookup, which yields the number of the attribute in progress and the step reached in it.
void ArtifactMenu::InitAttributeBoxes(const Data::ArtifactData& arti,
                                      const Config::OneArtifact& cfg) {
    const auto table = ArtifactTable::Instance();
    const std::uint32_t level = std::max<std::uint32_t>(arti.Level()->Value(), 1);
    const auto [current, step] = table->GetAttributeNumberAndLevelByArtifactLevel(cfg, level);
    // Old rows go back to the pool before the list is cleared; clearing alone would lose them, and
    // each new artifact would clone another set.
    for (auto& [number, row] : _attributeBoxes)
        ReleaseAttributeBox(row.Get());
    _attributeBoxes.clear();
    const auto skills = Config::SkillTable::Instance();
    const auto& attributes = cfg.attributes();
    // The entry at index 0 gets no row of its own, which is why OnLevel has to cope with Row
    // returning null for the current attribute.
    for (int i = 1; i < attributes.size(); ++i) {
        const auto& attribute = attributes[i];
        const auto& ids = Ids(attribute);
        // The list was emptied above, so a row is found here only when two entries share a number;
        // the later entry then overwrites that row instead of adding a second.
        AttributeBox* row = Row(attribute.number());
        if (!row) {
            row = GetAttributeBox();
            if (!row)
                return;
            _attributeBoxes.emplace_back(attribute.number(), row);
        }
        if (!ids.empty()) {
            const auto& skill = skills->GetSkillInfoById(ids[0]);
            if (auto* icon = row->Part(row->Icon))
                icon->SetSpriteName(Config::SkillTable::GetIconName(skill));
            UI::SetText(row->Part(row->Name), skills->GetName(skill));
        }
        const std::uint32_t steps = attribute.level();
        const platform::Color* colour = &ColorActivated;
        std::uint32_t reached = 0;
        std::uint32_t descriptionLevel = 1;
        bool activated = false;
        bool masked = false;
        // Say attribute 3 is current with five steps. At step 5, rows below 3 and row 3 itself are
        // full and marked activated, row 4 is open at 0, and row 5 onwards is masked in the
        // inactive colour. At step 2, row 3 shows 2/5 and row 4 is masked as well.
        if (attribute.number() < current) {
            reached = steps;
            descriptionLevel = steps;
            activated = true;
        } else if (attribute.number() == current) {
            reached = step;
            descriptionLevel = step;
            activated = step == steps;
        } else if (attribute.number() != current + 1 ||
                   step != table->GetAttributeByNumber(cfg, current).level()) {
            colour = &ColorInactivated;
            masked = true;
        }
        UI::SetText(row->Part(row->Progress), ProgressText(*colour, reached, steps));
        UI::Show(row->Part(row->LabelActivated), activated);
        UI::Show(row->Part(row->Mask), masked);
        // A row from the pool may still show the tip of its earlier use; ShowVaultTip turns it on
        // again where it applies.
        if (auto* tip = row->Part(row->Tip))
            tip->GetGameObject()->SetActive(false);
        auto* description = row->Part(row->Description);
        UI::SetText(description, Descriptions(ids, descriptionLevel));
        // The row grows with its description; the template fixes the margin around it.
        auto* container = row->Part(row->ContainerWidget);
        auto* icon = row->Part(row->IconWidget);
        auto* name = row->Part(row->Name);
        if (container) {
            int height = icon ? icon->Height() : 0;
            if (description && name) {
                // The text is processed before Height is read, so the height belongs to the
                // description just set.
                description->ProcessText();
                const float gap = name->GetTransform()->LocalPosition().y -
                                  description->GetTransform()->LocalPosition().y;
                // The gap is the distance from the name down to the description. With the name at
                // 30, the description at -10 and a text 110 high, the content is 150; an icon of
                // 80 is lower, so 150 counts, and a margin of 40 makes the container 190. The
                // icon's height is the minimum.
                height = std::max(height, description->Height() + static_cast<int>(gap));
            }
            container->SetHeight(height + _boxHeightDiff);
        }
        row->GetGameObject()->SetActive(true);
    }
    // Positions depend on the final height of each row, so they are set only after the whole loop.
    Reposition();
}

// Stacks the rows downwards from 0 in list order. Heights of 100 and 150 put the rows at 0 and
// -100 and leave _bottomPosition at -250; it is zero or negative, and FocusTo uses it as the end
// of the content.
void ArtifactMenu::Reposition() {
    float y = 0.0f;
    for (const auto& [number, row] : _attributeBoxes) {
        if (!row)
            continue;
        row->GetTransform()->SetLocalPosition({0.0f, y, 0.0f});
        if (auto* container = row->Part(row->ContainerWidget))
            y -= static_cast<float>(container->Height());
    }
    _bottomPosition = y;
}

// Shows the hint only once the artifact's level has reached the cap set by the vault, and names
// the vault level one above the present one. A null row is accepted, so callers can pass the
// result of Row directly.
void ArtifactMenu::ShowVaultTip(AttributeBox* row) {
    if (!row || !_artifact || _artifact->Level()->Value() < ArtifactViews::VaultCap())
        return;
    if (auto* tip = row->Part(row->Tip)) {
        tip->SetText(
            TranslationManager::FormatById(VaultLevelTipText, ArtifactViews::VaultLevel() + 1));
        tip->GetGameObject()->SetActive(true);
    }
}

// Redraws everything that follows from the level. The rows themselves must already exist, as only
// their contents are changed here.
void ArtifactMenu::OnLevel(std::uint32_t level) {
    if (!_row)
        return;
    // The old subscription compares the held amount with the previous level's price. It is dropped
    // first because not every branch below sets a new one, and it would go on colouring the label.
    materialDis.Dispose();
    GameObject* root = GetGameObject();
    const auto table = ArtifactTable::Instance();
    const bool extraActive = level >= _row->addbufflevel();
    if (auto* hint = _artifactExtraBuffHint.Get(root)) {
        // Levels are shown one lower than they are stored, as stored level 1 means nothing gained
        // yet: with addbufflevel at 11 the hint says 10, and the buff becomes active at stored
        // level 11.
        hint->SetText(TranslationManager::FormatById(ExtraBuffHintText, _row->addbufflevel() - 1));
        hint->GetGameObject()->SetActive(!extraActive);
    }
    UI::Show(_artifactExtraBuffActivated.Get(root), extraActive);

    auto* zeroName = ArtifactZeroLevelName.Get(root);
    auto* name = ArtifactName.Get(root);
    if (level <= 1) {
        UI::SetText(ArtifactLevel.Get(root), "");
        // The ordinary name is hidden only when the level-zero label exists to replace it, so the
        // screen is not left without a name.
        if (zeroName) {
            zeroName->SetText(name ? name->Text() : table->GetName(*_row));
            zeroName->GetGameObject()->SetActive(true);
            UI::Show(name, false);
        }
        UI::Show(btnActivate.Get(root), false);
    } else {
        UI::SetText(ArtifactLevel.Get(root), ArtifactViews::LevelMark(level));
        UI::Show(zeroName, false);
        UI::Show(name, true);
    }

    GameObject* activate = btnActivate.Get(root);
    // There are three states: a next upgrade below the vault's cap (button in colour), a next
    // upgrade at or above the cap (button grey, price still shown), and no next upgrade (the "all
    // activated" object in place of the button's contents).
    if (const auto* next = ArtifactViews::NextUpgrade(*_row, level)) {
        UI::Show(btnActivateGo.Get(root), true);
        UI::Show(btnAllActivated.Get(root), false);
        if (auto* cost = _activeCost.Get(root))
            cost->SetDescription(next->item());
        auto* amount = btnActivateNum.Get(root);
        UI::SetText(amount, std::to_string(next->cost()));
        if (level < ArtifactViews::VaultCap()) {
            if (activate)
                Flint::FlintExtensions::BeColours(activate);
            if (amount) {
                // The subscription outlives this call, so it keeps a weak reference to the label
                // and its own copy of the price. At a price of 50, holding 49 gives kLack and 50
                // gives kEnough.
                platform::WeakRef<platform::ui::UiLabel> label = amount;
                const std::int64_t needed = next->cost();
                materialDis = Data::UserData::Instance()
                                  .GetItemSafely(next->item())
                                  ->Count()
                                  ->Subscribe([label, needed](std::int64_t held) {
                                      if (label)
                                          label->SetColor(held < needed ? kLack : kEnough);
                                  });
            }
        } else if (activate) {
            Flint::FlintExtensions::BeGray(activate, false);
        }
    } else {
        // The top level: the upgrade action finds no next row and does nothing.
        UI::Show(btnActivateGo.Get(root), false);
        UI::Show(btnAllActivated.Get(root), true);
    }
    if (_artifact)
        VaultMenuLogic::ShowRedPoint(_artifact, ActiveRedPoint.Get(root), _materialDis);
    // At level 1 or below no attribute step has been gained, so the rows stay as
    // InitAttributeBoxes left them and the list is not scrolled.
    if (level <= 1)
        return;

    try {
        const auto [current, step] = table->GetAttributeNumberAndLevelByArtifactLevel(*_row, level);
        const auto& attribute = table->GetAttributeByNumber(*_row, current);
        AttributeBox* row = Row(current);
        if (row) {
            UI::SetText(row->Part(row->Progress),
                        ProgressText(ColorActivated, step, attribute.level()));
            UI::Show(row->Part(row->LabelActivated), step == attribute.level());
            UI::SetText(row->Part(row->Description), Descriptions(Ids(attribute), step));
        }
        // The highest number tells whether another attribute follows the current one; entries need
        // not be in order for this.
        std::uint32_t highest = 0;
        for (const auto& a : _row->attributes())
            highest = std::max(highest, a.number());
        std::uint32_t focus = current;
        // When the last step of an attribute is reached, attention moves to the next one: with
        // attribute 3 at 5/5 and a highest number of 6, row 4 is unmasked at 0 and focused. The
        // next one is taken to be current + 1; if no row has that number, FocusTo leaves the list
        // where it is.
        if (step == attribute.level() && current != highest) {
            focus = current + 1;
            if (AttributeBox* next = Row(focus)) {
                const auto& nextAttribute = table->GetAttributeByNumber(*_row, focus);
                UI::SetText(next->Part(next->Progress),
                            ProgressText(ColorActivated, 0, nextAttribute.level()));
                UI::Show(next->Part(next->Mask), false);
                ShowVaultTip(next);
            }
        } else {
            ShowVaultTip(row);
        }
        FocusTo(focus);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("ArtifactMenu: ") + e.what());
    }
}

// Runs as a coroutine from the upgrade button. It does not write the level itself; the screen
// follows through the level subscription.
platform::Routine ArtifactMenu::Upgrade(std::uint32_t level) {
    if (!_row || !_artifact)
        co_return;
    const auto* next = ArtifactViews::NextUpgrade(*_row, level);
    if (!next)
        co_return;
    // The ID is copied before the wait, because the screen may be bound to another artifact by the
    // time the purchase ends and the request must name the one paid for.
    const std::uint32_t id = _artifact->ID();
    platform::WeakRef<ArtifactMenu> self = this;
    platform::Task<Net::OXRestClient*> paid =
        UI::MenuBaseExtensions::Purchase(this, next->item(), next->cost());
    Net::OXRestClient* rest = co_await paid;
    // A null client ends the upgrade without a request. The menu may also have been destroyed
    // during the wait, so self is tested before any member is used again.
    if (!rest || !self)
        co_return;
    Artifacts::UpgradeArtifact(*rest, id, [self] {
        if (self)
            self->OnUpgradeSuccess();
    });
}

void ArtifactMenu::OnUpgradeSuccess() {
    if (auto* audio = Flint::AudioManager::Instance())
        audio->PlaySound(Flint::AudioManager::SoundType::artifactUpgrade);
    RefreshBuildingUpgradeMenu();
    GameObject* root = GetGameObject();
    Restart(_upgradeEffect.Get(root));
    if (_row && _artifact) {
        try {
            // The row to highlight is found from the level the record holds now, not from the
            // level at the click.
            const auto reached =
                ArtifactTable::Instance()->GetAttributeNumberAndLevelByArtifactLevel(
                    *_row, _artifact->Level()->Value());
            if (AttributeBox* row = Row(reached.first))
                Restart(row->Part(row->UpgradeEffect));
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("ArtifactMenu: ") + e.what());
        }
    }
    // The battle points shown in the vault's all-artifacts page are updated from here; without an
    // open vault or that page the step is skipped.
    if (VaultMenuLogic* vault = OpenVault()) {
        if (AllArtifactMenu* all = vault->AllArtifact())
            all->UpdateBattlePoint();
    }
}

// Does nothing unless the vault exists and has its DescribeMenu. The refresh goes through
// VaultSeams, so this class does not depend on the building menu directly.
void ArtifactMenu::RefreshBuildingUpgradeMenu() {
    VaultMenuLogic* vault = OpenVault();
    if (!vault || !vault->DescribeMenu)
        return;
    VaultSeams::Call("BuildingUpgradeMenu.RefreshUpgradeCondition",
                     VaultSeams::Current().RefreshUpgradeCondition, *vault->DescribeMenu.Get());
}

// Scrolls so that the row's centre lies in the middle of the view, but not past either end. With a
// view of 400 and three rows of 200, the centres are -100, -300 and -500 and the bottom is -600:
// row one goes to the start, row two to -300 + 200 = -100, and row three to the end at -600 + 400
// = -200.
void ArtifactMenu::FocusTo(std::uint32_t number) {
    _focused = number;
    AttributeBox* row = Row(number);
    GameObject* container = AttributeListContainer.Get(GetGameObject());
    auto* panel = container ? container->GetComponent<platform::ui::UiPanel>() : nullptr;
    if (!row || !panel)
        return;
    auto* widget = row->Part(row->ContainerWidget);
    const float center = row->GetTransform()->LocalPosition().y -
                         0.5f * static_cast<float>(widget ? widget->Height() : 0);
    const float half = 0.5f * panel->BaseClipRegion().w;
    if (-center <= half)
        SetScreenToStart();
    else if (half >= center - _bottomPosition)
        SetScreenToEnd(2.0f * half);
    else
        SetCurrentPosition(center, half);
}

// Moves the container and its clip offset by equal amounts in opposite directions, so the visible
// window stays in place while the rows slide behind it. A value of -100 raises the container by
// 100 and lowers the clip by 100. Changing only one of them would move the window itself.
void ArtifactMenu::SetPosition(float down) {
    GameObject* container = AttributeListContainer.Get(GetGameObject());
    if (!container)
        return;
    container->GetTransform()->SetLocalPosition(_originPanelPosition -
                                                platform::Vector3{0.0f, down, 0.0f});
    if (auto* panel = container->GetComponent<platform::ui::UiPanel>())
        panel->SetClipOffset(_originClipOffset + platform::Vector2{0.0f, down});
}

void ArtifactMenu::SetScreenToStart() {
    SetPosition(0.0f);
}

void ArtifactMenu::SetScreenToEnd(float screenHeight) {
    // _bottomPosition is negative, so adding the view's height places the last row's lower edge at
    // the bottom of the view.
    SetPosition(_bottomPosition + screenHeight);
}

void ArtifactMenu::SetCurrentPosition(float center, float halfScreenHeight) {
    SetPosition(center + halfScreenHeight);
}

}  // namespace Orvex::Artifacts
