/*
 * Shows a loadout's artifact, supporters, skills and gems, and lets the player rename, save, apply
 * or buy loadouts. It opens in two ways: without a parameter as an editor with a list of loadouts,
 * or with a user model as a view of that model. Both end in ShowMenu, which paints any UserData,
 * whether the live player or one built from a stored loadout. The entry last picked is kept in
 * _activeItem, and the edit actions and the refocus redraw first ask HasStoredChoice whether it
 * still stands for a stored loadout. Network and popup callbacks capture ids by value and the menu
 * weakly, since either may finish after the menu is gone.
 */
#include "features/hero/ConfigEditorMenu.h"

#include <algorithm>
#include <exception>
#include <map>
#include <string>
#include <utility>

#include "DataStructs/UserData.pb.h"
#include "data/core/ItemTable.h"
#include "data/gear/ArtifactTable.h"
#include "data/hero/SkillTable.h"
#include "data/progression/BuildingType.h"
#include "data/shop/TicketConfigTable.h"
#include "data/shop/TicketType.h"
#include "features/gear/equipment/EquipMenuLogic.h"
#include "features/hero/HeroTownTargets.h"
#include "features/hero/LoadoutEntries.h"
#include "features/hero/SkillBox.h"
#include "ui/widgets/FindPart.h"
#include "framework/AtlasManager.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "state/model/UserDataIncludes.h"
#include "state/updates/StateTargets.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/popups/CommonMenuWithInput.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"
#include "ui/widgets/CardSeams.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/UIShowPopUpItem.h"
#include "ui/widgets/UIShowPopUpList.h"
#include "features/hero/HeroRequests.h"

namespace Orvex::Hero {

using Data::UserData;
using platform::GameObject;
using UI::FindNamedPart;
using UI::TranslationManager;

namespace {

constexpr int kGemSlots = 24;
// Used to work out how many rows the gems fill, so it has to agree with the number of columns the
// grid lays out.
constexpr int kGemsPerRow = 6;
constexpr float kAssistTop = -515.0f;

// Entries carry signed ids while the records' ids are cast to match. Gives null when the player
// holds no loadout with this id.
std::shared_ptr<Data::DbSimpleUserData> StoredLoadout(std::int32_t id) {
    for (const auto& loadout : *UserData::Instance().BattleConfig()) {
        if (loadout && static_cast<std::int32_t>(loadout->id()) == id)
            return loadout;
    }
    return nullptr;
}

}  // namespace

void ConfigEditorMenu::OnAwake() {
    MenuBase::OnAwake();
    GameObject* root = GetGameObject();
    FindNamedPart(root, _popUpList, "_popUpList");
    if (_popUpList)
        LoadoutEntries::BindList(*_popUpList);
    FindNamedPart(root, _popUpItemPrefab, "_popUpItemPrefab");
    FindNamedPart(root, _popUpItemBuy, "_popUpItemBuy");
    FindNamedPart(root, _btnChangeName, "_btnChangeName");
    FindNamedPart(root, _artifactSprite, "_artifactSprite");
    FindNamedPart(root, ArtifactSkill, "ArtifactSkill");
    FindNamedPart(root, _artifactName, "_artifactName");
    FindNamedPart(root, _name, "_name");
    FindNamedPart(root, _artifactLv, "_artifactLv");
    FindNamedPart(root, ArtifactSkillName, "ArtifactSkillName");
    FindNamedPart(root, _supportBox1, "_supportBox1");
    FindNamedPart(root, _supportBox2, "_supportBox2");
    FindNamedPart(root, _supportBox3, "_supportBox3");
    FindNamedPart(root, _assistBox0, "_assistBox0");
    FindNamedPart(root, _assistBox1, "_assistBox1");
    FindNamedPart(root, _assistBox2, "_assistBox2");
    FindNamedPart(root, _assistBox3, "_assistBox3");
    FindNamedPart(root, _skill1, "_skill1");
    FindNamedPart(root, _skill2, "_skill2");
    FindNamedPart(root, _skill3, "_skill3");
    FindNamedPart(root, _btnSave, "_btnSave");
    FindNamedPart(root, _btnReturn, "_btnReturn");
    FindNamedPart(root, _btnApply, "_btnApply");
    FindNamedPart(root, _gemGrid, "_gemGrid");
    FindNamedPart(root, _gemPrefab, "_gemPrefab");
    FindNamedPart(root, _noGem, "_noGem");
    FindNamedPart(root, _inBattle, "_inBattle");
    FindNamedPart(root, _inAssist, "_inAssist");
    // Collects the direct children of the named holder. A missing holder gives an empty list, so
    // the loops over it do nothing.
    auto all = [root](const char* holder) {
        std::vector<platform::WeakRef<GameObject>> found;
        if (GameObject* list = root->FindDescendant(holder)) {
            for (int i = 0; i < list->GetTransform()->ChildCount(); ++i)
                found.emplace_back(list->GetTransform()->GetChild(i)->GetGameObject());
        }
        return found;
    };
    _btnGotoSupports = all("_btnGotoSupports");
    _toHide = all("_toHide");
    _toShow = all("_toShow");
    const auto& cards = UI::CardSeams::Current().TeamSupporterCard;
    // The order here fixes the numbering used by SupporterCard: 1 to 3 are the supporters, 4 to 7
    // the assists. A missing holder still adds a null entry, because dropping it would shift the
    // cards after it.
    for (GameObject* holder :
         {_supportBox1.Get(), _supportBox2.Get(), _supportBox3.Get(), _assistBox0.Get(),
          _assistBox1.Get(), _assistBox2.Get(), _assistBox3.Get()}) {
        _cards.emplace_back(holder ? UI::CardSeams::MakeCard("TeamSupporterCard", cards, holder)
                                   : nullptr);
    }
}

// Holders count from 1, so holder 4 reads index 3. Holder 0 becomes a huge unsigned index and
// fails the range test, as does 8, and both give null.
GameObject* ConfigEditorMenu::SupporterCard(int holder) const {
    const auto index = static_cast<std::size_t>(holder - 1);
    return index < _cards.size() ? _cards[index].Get() : nullptr;
}

// Binds a member function to a button and does nothing for a missing one. The handler is replaced,
// not added, so binding the same button twice still runs one action per click.
void ConfigEditorMenu::OnClick(GameObject* button, void (ConfigEditorMenu::*action)()) {
    if (!button)
        return;
    platform::WeakRef<ConfigEditorMenu> self = this;
    platform::ui::UiEventListener::Get(button)->onClick.Replace([self, action](GameObject*) {
        if (self)
            ((*self.Get()).*action)();
    });
}

platform::Routine ConfigEditorMenu::Init() {
    InitPopUpList();
    AddClickEvent();
    co_await MenuBase::Init();
}

// Opens the view of a given model. The pointer form of any_cast gives null for another type
// instead of throwing, so an empty, foreign or null parameter falls back to the editor.
platform::Routine ConfigEditorMenu::Init(Param param) {
    const auto* model =
        param.empty() ? nullptr : std::any_cast<std::shared_ptr<UserData>>(&param.front());
    if (!model || !*model) {
        co_await Init();
        co_return;
    }
    // AddClickEvent is not run on this path, so of the menu's own buttons this one alone gets its
    // action here; skills and gems get theirs from ShowMenu.
    OnClick(_btnReturn.Get(), &ConfigEditorMenu::unpopMe);
    if (_name)
        _name->SetText(LoadoutEntries::ShownName((*model)->Name()->Value().value_or("")));
    for (const auto& go : _toHide)
        UI::Show(go.Get(), false);
    for (const auto& go : _toShow)
        UI::Show(go.Get(), true);
    // The model pointer refers into param, which lives in this coroutine's own frame, so it stays
    // valid up to this use.
    ShowMenu(**model);
    co_await MenuBase::Init();
}

// Clones the entry prefab under the list and fills it. The prefab and the list are used without a
// test, so both must have been found before this is called. The clone is activated here, but
// handing it to the list is left to the caller.
UI::UIShowPopUpItem* ConfigEditorMenu::MakeEntry(const std::string& name, std::uint32_t artifact,
                                                 std::uint32_t id) {
    GameObject* go =
        GameObject::Instantiate(_popUpItemPrefab->GetGameObject(), _popUpList->GetGameObject());
    go->SetActive(true);
    auto* entry = go->GetComponent<UI::UIShowPopUpItem>();
    LoadoutEntries::Fill(*entry, name, LoadoutEntries::ArtifactIcon(artifact),
                         static_cast<std::int32_t>(id));
    return entry;
}

// Prices the buy entry for the purchase with the given ordinal and shows it. Gives false, leaving
// the entry untouched, when the part, the table or a price for that ordinal is missing.
bool ConfigEditorMenu::ShowBuyEntry(std::uint32_t times) {
    const auto tickets = Config::TicketConfigTable::Instance();
    Config::TicketConfigTable::Cost cost{0, 0};
    if (!_popUpItemBuy || !tickets ||
        !tickets->GetCostByIdAndTimes(UserData::Instance(), Config::TicketType::BattleConfig, times,
                                      cost))
        return false;
    UI::UIShowPopUpItem& buy = *_popUpItemBuy;
    // The cost pair holds the item id first and the amount second, so a price of 50 reads "X50"
    // beside that item's icon.
    buy.DescriptionText = "X" + std::to_string(cost.second);
    buy.Id = LoadoutEntries::BuyEntryId;
    // With the special id set above, a click on this entry leads OnItemSelectd to the purchase and
    // not to a loadout.
    buy.CanSelected = false;
    GameObject* go = buy.GetGameObject();
    if (auto* label = UI::PartAt<platform::ui::UiLabel>(go, "DescriptionText"))
        label->SetText(buy.DescriptionText);
    if (auto* icon = UI::PartAt<platform::ui::UiSprite>(go, "DescriptionIcon"))
        if (auto* atlases = Flint::AtlasManager::Instance())
            atlases->SetSpriteByItemId(cost.first, icon);
    go->SetActive(true);
    return true;
}

void ConfigEditorMenu::InitPopUpList() {
    if (!_popUpList || !_popUpItemPrefab)
        return;
    std::vector<UI::UIShowPopUpItem*> entries;
    for (const auto& record : LoadoutEntries::Records())
        entries.push_back(MakeEntry(record->name(), record->artifact(), record->id()));
    const int stored = UserData::Instance().BattleConfig()->Count();
    // The next purchase is one past the number stored: with 3 loadouts the price asked for is that
    // of ordinal 4. The buy entry is pushed after the loadouts so that it comes last.
    if (stored <= LoadoutEntries::MaxStoredForMore &&
        ShowBuyEntry(static_cast<std::uint32_t>(stored) + 1))
        entries.push_back(_popUpItemBuy.Get());
    platform::WeakRef<ConfigEditorMenu> self = this;
    _popUpList->Init(entries, 0, [self](UI::UIShowPopUpItem* entry) {
        if (self)
            self->OnItemSelectd(entry);
    });
}

void ConfigEditorMenu::AddClickEvent() {
    OnClick(_btnChangeName.Get(), &ConfigEditorMenu::ChangName);
    OnClick(_btnSave.Get(), &ConfigEditorMenu::SaveConfig);
    OnClick(_btnApply.Get(), &ConfigEditorMenu::ApplyConfig);
    OnClick(_btnReturn.Get(), &ConfigEditorMenu::unpopMe);
    OnClick(_artifactSprite ? _artifactSprite->GetGameObject() : nullptr,
            &ConfigEditorMenu::GotoArtifactMenu);
    for (const auto& button : _btnGotoSupports)
        OnClick(button.Get(), &ConfigEditorMenu::GotoTavernMenu);
}

void ConfigEditorMenu::OnItemSelectd(UI::UIShowPopUpItem* entry) {
    if (!entry)
        return;
    // Handled before _activeItem is assigned, so starting a purchase leaves the loadout chosen
    // earlier as the current one.
    if (entry->Id == LoadoutEntries::BuyEntryId) {
        platform::RoutineRunner::Main().StartCoroutine(Buy());
        return;
    }
    _activeItem = entry;
    // Id 0 stands for the player's live setup, which is shown directly and gets no edit buttons.
    // Other ids are shown through a temporary model built from the stored loadout; if that loadout
    // is gone, the previous picture stays.
    if (entry->Id == 0) {
        ShowMenu(UserData::Instance());
    } else if (StoredLoadout(entry->Id)) {
        ShowMenu(*UserData::Instance().MakeUseDataByBattleConfigId(
            static_cast<std::uint32_t>(entry->Id)));
    }
    ShowEditButtons(entry->Id != 0);
}

// Runs the purchase in steps: price, confirmation, payment, then the request for the slot. The
// menu can be destroyed during any of the waits, so it is tested again after each one before its
// members are used.
platform::Routine ConfigEditorMenu::Buy() {
    const auto tickets = Config::TicketConfigTable::Instance();
    const auto items = Config::ItemTable::Instance();
    Config::TicketConfigTable::Cost cost{0, 0};
    const auto times = static_cast<std::uint32_t>(UserData::Instance().BattleConfig()->Count()) + 1;
    if (!tickets || !items ||
        !tickets->GetCostByIdAndTimes(UserData::Instance(), Config::TicketType::BattleConfig, times,
                                      cost))
        co_return;
    // Held by a shared pointer because the popup's callback and this routine both need the flag,
    // and neither is sure to outlast the other.
    auto confirmed = std::make_shared<bool>(false);
    UI::KZExtensions::PopCommonMenu(
        TranslationManager::FormatById(BuyConfirmText, cost.second,
                                       items->GetName(items->GetItemById(cost.first))),
        [confirmed] { *confirmed = true; }, false, {}, 0);
    platform::WeakRef<ConfigEditorMenu> self = this;
    // The test on the menu ends the wait when it is destroyed with no confirmation given, so the
    // routine does not linger after it.
    platform::WaitUntil answered{[confirmed, self] { return *confirmed || !self; }};
    co_await answered;
    if (!self)
        co_return;
    platform::Task<Net::OXRestClient*> paid =
        UI::MenuBaseExtensions::Purchase(this, cost.first, cost.second);
    Net::OXRestClient* rest = co_await paid;
    // Without a client the payment did not go through, and no slot is requested.
    if (!rest || !self)
        co_return;
    Hero::BuyOneConfigSlot(*rest, [self] {
        if (self)
            self->BuySuccess();
    });
}

// Takes the last stored loadout as the one just bought, so the player's list must already contain
// it when this runs.
void ConfigEditorMenu::BuySuccess() {
    const auto& stored = *UserData::Instance().BattleConfig();
    if (!_popUpList || stored.Count() == 0)
        return;
    const auto& last = stored[stored.Count() - 1];
    UI::UIShowPopUpItem* entry = MakeEntry(last->name(), last->artifact(), last->id());
    _popUpList->InsertOneItem(entry, stored.Count(), true);
    if (!_popUpItemBuy)
        return;
    // The same limit as in InitPopUpList. Once it is passed, the buy entry leaves the list, is
    // hidden and is moved under the menu itself, so it no longer sits among the list's children.
    // Below the limit it is priced again for the next purchase.
    if (stored.Count() > LoadoutEntries::MaxStoredForMore) {
        _popUpList->RemoveItem(_popUpItemBuy.Get());
        GameObject* buy = _popUpItemBuy->GetGameObject();
        buy->SetActive(false);
        buy->GetTransform()->SetParent(GetGameObject()->GetTransform());
    } else {
        ShowBuyEntry(static_cast<std::uint32_t>(stored.Count()) + 1);
    }
}

// True when an entry is chosen, is not the live setup, and its loadout still exists. Callers
// depend on all three parts: after a true result they use _activeItem and the stored record
// without testing them again.
bool ConfigEditorMenu::HasStoredChoice() const {
    return _activeItem && _activeItem->Id != 0 && StoredLoadout(_activeItem->Id) != nullptr;
}

void ConfigEditorMenu::ChangName() {
    if (!HasStoredChoice())
        return;
    auto* global = UI::GlobalMenuUIGroupManager::Instance();
    auto* input =
        global ? global->popMenuImmediate<UI::CommonMenuWithInput>("CommonMenuWithInput") : nullptr;
    if (!input)
        return;
    // Fixed when the input opens, so the new name goes to this loadout even if another entry is
    // picked before the answer arrives.
    const std::int32_t id = _activeItem->Id;
    input->InitMenu(TranslationManager::GetTransResultById(RenameTitleText),
                    StoredLoadout(id)->name(), NameLimit);
    platform::WeakRef<ConfigEditorMenu> self = this;
    platform::WeakRef<UI::UIShowPopUpItem> chosen = _activeItem;
    input->OnOKClicked = [self, chosen, id](const std::string& text) {
        auto* rest = Net::OXRestClient::Instance();
        if (!rest)
            return;
        Hero::ModifyConfigName(
            *rest, text, static_cast<std::uint32_t>(id), [self, chosen, text, id] {
                if (!self)
                    return;
                // The icon is carried over from the entry, so that filling it again changes the
                // name and leaves the picture as it was.
                const std::string icon = chosen ? chosen->DescriptionIcon : std::string();
                if (chosen)
                    LoadoutEntries::Fill(*chosen, text, icon, id);
                // The list's active item is filled as well, with its own icon, so that it does not
                // go on showing the old name.
                if (self->_popUpList)
                    if (UI::UIShowPopUpItem* head = self->_popUpList->ActiveItem())
                        LoadoutEntries::Fill(*head, text, head->DescriptionIcon, id);
            });
    };
}

void ConfigEditorMenu::SaveConfig() {
    if (!HasStoredChoice())
        return;
    auto* rest = Net::OXRestClient::Instance();
    if (!rest)
        return;
    const std::int32_t id = _activeItem->Id;
    platform::WeakRef<ConfigEditorMenu> self = this;
    // The message appears on success even if the menu has closed meanwhile. The redraw needs the
    // menu and rebuilds the model, so the picture comes from the loadout as stored after the
    // update.
    Hero::UpdateConfig(*rest, static_cast<std::uint32_t>(id), [self, id] {
        Data::StateTargets::Current().PopFloatingBar(SavedText);
        if (self)
            self->ShowMenu(
                *UserData::Instance().MakeUseDataByBattleConfigId(static_cast<std::uint32_t>(id)));
    });
}

void ConfigEditorMenu::ApplyConfig() {
    if (!HasStoredChoice())
        return;
    if (auto* rest = Net::OXRestClient::Instance())
        Hero::ApplyConfig(*rest, static_cast<std::uint32_t>(_activeItem->Id));
}

// Rebuilds the chosen loadout when the menu regains focus, since the player may have changed
// things elsewhere, such as the gems owned. In the view of a given model nothing was picked from
// the list, so that picture is left alone.
void ConfigEditorMenu::OnMenuFocusChange(bool isCurrentFocus) {
    if (isCurrentFocus && HasStoredChoice())
        ShowMenu(*UserData::Instance().MakeUseDataByBattleConfigId(
            static_cast<std::uint32_t>(_activeItem->Id)));
}

void ConfigEditorMenu::ShowEditButtons(bool shown) {
    UI::Show(_btnChangeName.Get(), shown);
    UI::Show(_btnSave.Get(), shown);
    UI::Show(_btnApply.Get(), shown);
}

// ShowEditButtons switches all three buttons together, so the save button answers for the group. A
// missing button counts as not shown.
bool ConfigEditorMenu::EditButtonsShown() const {
    return _btnSave && _btnSave->ActiveSelf();
}

// Gathers the texts and icon names first and writes them to the widgets afterwards. They start out
// empty, so a model without an artifact clears whatever the previous one left behind.
void ConfigEditorMenu::ShowArtifact(const UserData& model) {
    std::string icon, name, level, skillIcon, skillName;
    const auto& artifact = model.Artifact()->Value();
    const auto artifacts = Config::ArtifactTable::Instance();
    const auto skills = Config::SkillTable::Instance();
    if (artifact && artifacts) {
        try {
            const auto& row = artifacts->GetOneArtifactConfig(artifact->ID());
            icon = Config::ArtifactTable::GetIcon(row);
            name = artifacts->GetName(row);
            const std::uint32_t lv = artifact->Level()->Value();
            // The shown number is one below the level: level 5 reads "+4" and level 1 shows
            // nothing. Testing for 1 or less also keeps an unsigned level of 0 from wrapping round
            // in the subtraction.
            level = lv <= 1 ? std::string() : "+" + std::to_string(lv - 1);
            if (skills) {
                const auto& skill =
                    skills->GetSkillInfoById(Config::ArtifactTable::GetShowSkill(row));
                skillIcon = Config::SkillTable::GetIconName(skill);
                skillName = skills->GetName(skill);
            }
        } catch (const std::exception& e) {
            // Another player's artifact this build lacks: the view shows none.
            Flint::FlintLog::LogError(std::string("loadout view: ") + e.what(),
                                      Flint::FlintLogType::UI);
            // The lookup can fail at the skill, after the artifact's icon and name were already
            // set, so everything is cleared to avoid a half-filled display.
            icon = name = level = skillIcon = skillName = {};
        }
    }
    if (_artifactSprite)
        _artifactSprite->SetSpriteName(icon);
    if (_artifactName)
        _artifactName->SetText(name);
    if (_artifactLv)
        _artifactLv->SetText(level);
    if (ArtifactSkill) {
        auto* atlases = Flint::AtlasManager::Instance();
        if (atlases && !skillIcon.empty())
            atlases->SetSpriteBySkillSpriteName(skillIcon, ArtifactSkill.Get());
        else
            ArtifactSkill->SetSpriteName(skillIcon);
    }
    if (ArtifactSkillName)
        ArtifactSkillName->SetText(skillName);
}

// Rebuilds the gem grid from scratch: old cells are removed, equal gems are merged into one cell
// with a count, and the blocks below are moved to suit the number of rows.
void ConfigEditorMenu::ShowGems(const UserData& model) {
    if (!_gemGrid || !_gemPrefab)
        return;
    platform::Transform* grid = _gemGrid->GetGameObject()->GetTransform();
    // Walks backwards so that removing a cell does not shift the ones still to be visited.
    for (int i = grid->ChildCount() - 1; i >= 0; --i) {
        GameObject* cell = grid->GetChild(i)->GetGameObject();
        _gemGrid->RemoveChild(cell->GetTransform());
        GameObject::Destroy(cell);
    }
    // A list of pairs keeps the order in which gems first appear in the slots, which a map sorted
    // by id would lose. Slots holding 7, 0, 9, 7 give 7 twice and 9 once, the empty slot being
    // skipped.
    std::vector<std::pair<std::uint32_t, std::int64_t>> counts;
    for (int n = 1; n <= kGemSlots; ++n) {
        const std::uint32_t gem = model.Gem(n)->Value();
        if (gem == 0)
            continue;
        auto it = std::find_if(counts.begin(), counts.end(),
                               [gem](const auto& c) { return c.first == gem; });
        if (it == counts.end())
            counts.emplace_back(gem, 1);
        else
            ++it->second;
    }
    UI::Show(_noGem.Get(), counts.empty());
    // Read from the live player, not from the model shown, because the tag set below tells whether
    // this player owns enough gems for the loadout.
    const std::map<std::uint32_t, std::int64_t> owned = UserData::Instance().GetAllGems();
    platform::WeakRef<ConfigEditorMenu> self = this;
    for (const auto& [gem, count] : counts) {
        GameObject* cell =
            platform::ui::UiTools::AddChild(_gemGrid->GetGameObject(), _gemPrefab->GetGameObject());
        cell->SetActive(true);
        cell->GetTransform()->SetLocalScale({1, 1, 1});
        _gemGrid->AddChild(cell->GetTransform());
        // The guard is per cell: a gem that cannot be described is logged, and its cell still gets
        // the click and the tag while the others go on as usual.
        try {
            if (auto* box = cell->GetComponent<UI::ItemBox>()) {
                // The menu may still be hidden while it opens: the copy has not found its parts.
                if (!box->Count)
                    box->Awake();
                box->SetDescription(gem, count);
            }
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("loadout gem: ") + e.what(),
                                      Flint::FlintLogType::UI);
        }
        platform::ui::UiEventListener::Get(cell)->onClick.Replace([self](GameObject*) {
            if (self)
                self->GotoBagMenu();
        });
        const auto held = owned.find(gem);
        // The tag appears when the gem is not owned or too few are held: a loadout using 3 with 2
        // owned shows it, with 3 owned it does not.
        UI::Show(cell->Find("LostTag"), held == owned.end() || held->second < count);
    }
    _gemGrid->Reposition();
    const int cells = static_cast<int>(counts.size());
    // Rounds up to full rows: 6 cells give 1 row and 7 give 2. No cells still count as one row,
    // which keeps room in the grid's place for the _noGem part.
    const int rows = cells == 0 ? 1 : (cells + kGemsPerRow - 1) / kGemsPerRow;
    const float height = _gemGrid->CellHeight();
    for (auto [block, top] :
         {std::pair{_inBattle.Get(), -1.0f}, std::pair{_inAssist.Get(), kAssistTop}}) {
        if (!block)
            continue;
        platform::Vector3 at = block->GetTransform()->LocalPosition();
        // Measured from a fixed top and not from the block's present position, so repeated calls
        // do not push it further down. With 2 rows of height 100 the battle block lands at -201
        // and the assist block at -715.
        at.y = top - static_cast<float>(rows) * height;
        block->GetTransform()->SetLocalPosition(at);
    }
}

void ConfigEditorMenu::ShowMenu(const UserData& model) {
    ShowArtifact(model);
    for (int i = 0; i < 3; ++i)
        UI::CardSeams::Show(SupporterCard(i + 1), model.Supporter(i + 1)->Value());
    // Assist supporters count from 0 while the supporters above count from 1, so assist 0 goes to
    // card 4 and assist 3 to card 7.
    for (int i = 0; i < 4; ++i)
        UI::CardSeams::Show(SupporterCard(i + 4), model.AssistSupporter(i)->Value());
    platform::WeakRef<ConfigEditorMenu> self = this;
    auto toLibrary = [self] {
        if (self)
            self->GotoSkillMenu();
    };
    int slot = 1;
    for (OpponentSkillBox* box : {_skill1.Get(), _skill2.Get(), _skill3.Get()}) {
        // The slot number advances before the test for a missing box, so the boxes after it still
        // receive their own skills.
        const auto& skill = model.Skill(slot++)->Value();
        if (!box)
            continue;
        box->SetDescription(skill, toLibrary);
        // The whole box answers, an empty slot too.
        platform::ui::UiEventListener::Get(box->GetGameObject())
            ->onClick.Replace([toLibrary](GameObject*) { toLibrary(); });
    }
    ShowGems(model);
}

void ConfigEditorMenu::GotoBagMenu() {
    auto* main = UI::MainMenuUIGroupManager::Instance();
    if (!main)
        return;
    // The menu loads asynchronously, so its tab is chosen in the callback, once there is an object
    // to set it on.
    std::function<void(Equipment::EquipMenuLogic*)> onLoad = [](Equipment::EquipMenuLogic* bag) {
        if (bag)
            bag->SetStartingTab(1);
    };
    platform::RoutineRunner::Main().StartCoroutine(main->popMenuAsync<Equipment::EquipMenuLogic>(
        Equipment::EquipMenuLogic::MenuName, std::move(onLoad)));
}

platform::Routine ConfigEditorMenu::GotoBuilding(std::uint32_t building) {
    // An empty routine means there is nothing to wait for, and the call then ends without opening
    // anything.
    if (platform::Routine click = HeroTownTargets::Current().OpenBuilding(building))
        co_await std::move(click);
}

void ConfigEditorMenu::GotoArtifactMenu() {
    platform::RoutineRunner::Main().StartCoroutine(
        GotoBuilding(static_cast<std::uint32_t>(Config::BuildingType::Vault)));
}

void ConfigEditorMenu::GotoTavernMenu() {
    platform::RoutineRunner::Main().StartCoroutine(
        GotoBuilding(static_cast<std::uint32_t>(Config::BuildingType::Tavern)));
}

void ConfigEditorMenu::GotoSkillMenu() {
    platform::RoutineRunner::Main().StartCoroutine(
        GotoBuilding(static_cast<std::uint32_t>(Config::BuildingType::Library)));
}

}  // namespace Orvex::Hero
