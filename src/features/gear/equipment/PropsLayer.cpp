/*
 * Keeps a grid of item cells in step with the player's stacks and sends taps on them to the
 * fitting detail panel. Each listed stack is watched for the layer's lifetime: a positive count
 * creates its cell, and a count of zero makes the cell remove itself. The cell map joins both
 * sides and is keyed by the stack's address, so the layer also keeps the stacks alive. A tap takes
 * the parent's mask away and opens one panel; closing or confirming the panel brings the mask
 * back. Confirmed actions go out as requests or through the screen's seams, and what must outlast
 * the layer runs on the main routine runner.
 */
#include "features/gear/equipment/PropsLayer.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string>
#include <utility>

#include "DataStructs/UserData.pb.h"
#include "Messages/BuyItemMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/DrawMsg.pb.h"
#include "battle/flow/GameManager.h"
#include "data/core/ConfigsExtensions.h"
#include "data/core/ItemTable.h"
#include "data/core/ItemType.h"
#include "data/gear/GemTable.h"
#include "data/shop/DrawProbNewYearTable.h"
#include "features/gear/equipment/EquipMenuLogic.h"
#include "features/gear/equipment/EquipReplies.h"
#include "features/gear/equipment/EquipScreenParts.h"
#include "features/gear/equipment/EquipScreenSeams.h"
#include "features/gear/equipment/ItemPropInfo.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "state/model/ItemData.h"
#include "state/model/UserData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/NumSelect.h"
#include "features/gear/equipment/EquipRequests.h"

namespace Orvex::Equipment {

using Data::UserData;
using platform::GameObject;

namespace {

constexpr std::uint32_t SkillBookBagType = 42;

// Never listed: gold, coin, diamond and the specials other screens own.
constexpr std::array<std::uint32_t, 12> kExceptItems{
    100001, 100002, 100003, 300002, 100018, 100090, 130001, 130004, 130000, 130003, 130002, 140000};
// Ids whose cell is created with a red point. The size in the type has to change with the list:
// spare places would be filled with 0, and id 0 would then count as a member.
constexpr std::array<std::uint32_t, 13> kRedPoints{103010, 102100, 102101, 102102, 102103,
                                                   102104, 102105, 102106, 102107, 102108,
                                                   102109, 102110, 104000};
// The ids of kRedPoints with 110001 added. They get the prior key in CellName, as do items of the
// ActivityBox type.
constexpr std::array<std::uint32_t, 14> kPriorShow{110001, 103010, 102100, 102101, 102102,
                                                   102103, 102104, 102105, 102106, 102107,
                                                   102108, 102109, 102110, 104000};

template <std::size_t N>
bool In(const std::array<std::uint32_t, N>& list, std::uint32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

std::string MissingRowText(std::uint32_t id) {
    return "ID为" + std::to_string(id) + "的物品在Item表中没有配置";
}

// A bag opening's reply is applied and shown by the request itself; a failure only logs.
platform::Routine AwaitBag(platform::Task<Message::BuyItemMsg> sent, std::string what) {
    try {
        co_await sent;
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(what + ": " + e.what(), Flint::FlintLogType::RPC);
    }
}

// `what` completes the log sentence, as in "no request client for selling". Callers still have to
// test the result for null.
Net::OXRestClient* Rest(const char* what) {
    auto* rest = Net::OXRestClient::Instance();
    if (!rest)
        Flint::FlintLog::LogError(std::string("no request client for ") + what,
                                  Flint::FlintLogType::UI);
    return rest;
}

platform::Routine OpenBlessSuit() {
    UI::UIManager* base = UI::UIManager::BaseInstance();
    if (!base)
        co_return;
    platform::Routine open = base->popMenuAsync<UI::MenuBase>(PropsLayer::BlessSuitMenuName);
    co_await std::move(open);
}

// The name is taken by value because the table row it comes from need not outlive the opening of
// the menu.
platform::Routine OpenVowReward(std::uint32_t supporter, std::string rowName) {
    UI::UIManager* base = UI::UIManager::BaseInstance();
    if (!base)
        co_return;
    platform::Routine open = base->popMenuAsync<UI::MenuBase>(
        PropsLayer::VowRewardMenuName, {}, true, UI::MenuBase::Param{supporter, rowName});
    co_await std::move(open);
}

}  // namespace

// ---- PropItem ----

PropItem::PropItem(const PropItem& other) : Flint::FlintBehaviour(other) {
    const GameObject* source = other.GetGameObject();
    Bg.CopyFrom(other.Bg, source);
    Icon.CopyFrom(other.Icon, source);
    Count.CopyFrom(other.Count, source);
}

PropItem::~PropItem() {
    _countDis.Dispose();
}

void PropItem::OnDestroy() {
    _countDis.Dispose();
    Flint::FlintBehaviour::OnDestroy();
}

void PropItem::Init(std::shared_ptr<Data::ItemData> itemdata, bool redPoint) {
    // A cell may be given another item, and the old stack's count must then stop writing to this
    // label.
    _countDis.Dispose();
    ItemData = std::move(itemdata);
    // Stays null until a table row is found, and OnTap ignores a cell without one.
    ItemConfig = nullptr;
    if (!ItemData)
        return;
    const auto items = Config::ItemTable::Instance();
    // An item without a table row gets blank sprites and a log entry, and its count is not
    // followed.
    if (!items || !items->ContainsItem(ItemData->ID())) {
        if (auto* bg = Bg.Get(GetGameObject()))
            bg->SetSpriteName("");
        if (auto* icon = Icon.Get(GetGameObject()))
            icon->SetSpriteName("");
        Flint::FlintLog::LogError(MissingRowText(ItemData->ID()), Flint::FlintLogType::UI);
        return;
    }
    // Points into the table and owns nothing, so it is valid only as long as the table keeps this
    // row.
    ItemConfig = &items->GetItemById(ItemData->ID());
    if (auto* box = GetGameObject()->GetComponent<UI::ItemBox>())
        box->SetDescription(ItemConfig);
    UI::Show(GetGameObject()->Find("redPoint"), redPoint);
    platform::WeakRef<PropItem> self = this;
    _countDis = ItemData->Count()->Subscribe([self](std::int64_t v) {
        if (!self)
            return;
        UI::SetText(self->Count.Get(self->GetGameObject()), "x" + std::to_string(v));
        // Must stay the last step: the handler set in AddCell destroys this cell's object.
        if (v <= 0 && self->OnCountChanged2Zero)
            self->OnCountChanged2Zero(self.Get());
    });
}

// ---- PropsLayer ----

PropsLayer::PropsLayer(const PropsLayer& other) : Flint::FlintBehaviour(other) {
    const GameObject* source = other.GetGameObject();
    Sv.CopyFrom(other.Sv, source);
    Grid.CopyFrom(other.Grid, source);
    ItemPref.CopyFrom(other.ItemPref, source);
    NoPropSprite.CopyFrom(other.NoPropSprite, source);
    itempropinfo.CopyFrom(other.itempropinfo, source);
    blesspropinfo.CopyFrom(other.blesspropinfo, source);
    ElementPropInfo.CopyFrom(other.ElementPropInfo, source);
    GemPropInfo.CopyFrom(other.GemPropInfo, source);
    BoxInfo.CopyFrom(other.BoxInfo, source);
    VowInfo.CopyFrom(other.VowInfo, source);
    GodWordInfo.CopyFrom(other.GodWordInfo, source);
    BuildMaterialInfo.CopyFrom(other.BuildMaterialInfo, source);
    SkillBookBagInfo.CopyFrom(other.SkillBookBagInfo, source);
    NoPropLabel.CopyFrom(other.NoPropLabel, source);
}

PropsLayer::~PropsLayer() {
    _watches.Dispose();
}

void PropsLayer::OnDestroy() {
    _watches.Dispose();
    Flint::FlintBehaviour::OnDestroy();
}

// Leaves out the gem id range, both ends included, as well as the excepted ids.
bool PropsLayer::Listed(std::uint32_t id) {
    return !In(kExceptItems, id) &&
           (id < Data::GameManager::GemMinID || id > Data::GameManager::GemMaxID);
}

// The name is the sort key, since Start sets the grid to alphabetic sorting. Names are compared as
// text, where "10" comes before "9", so cells follow their ids only while the sums have the same
// number of digits. The addition is done in 64 bits, so a large id cannot overflow it.
std::string PropsLayer::CellName(std::uint32_t id, const Config::OneItem& row) {
    const bool prior = In(kPriorShow, id) ||
                       Config::ItemTable::GetItemTypeEnum(row) == Config::ItemType::ActivityBox;
    return std::to_string(std::int64_t{prior ? PriorKey : NonPriorKey} + id);
}

// Collects those of the nine panels that the template has. A new panel must be added here, or
// Start will neither hide it nor give it a close handler.
std::vector<ItemPropInfo*> PropsLayer::Panels() const {
    std::vector<ItemPropInfo*> panels;
    for (const auto* ref : {&itempropinfo, &blesspropinfo, &ElementPropInfo, &GemPropInfo, &BoxInfo,
                            &VowInfo, &GodWordInfo, &BuildMaterialInfo, &SkillBookBagInfo})
        if (auto* panel = Part(*ref))
            panels.push_back(panel);
    return panels;
}

void PropsLayer::Start() {
    // Found first because ShowMask, which the handlers below use, does nothing without the parent.
    _parent = GetGameObject()->GetComponentInParent<EquipMenuLogic>(true);
    UI::Show(Part(ItemPref), false);
    // Every panel, the three bag panels as well, starts hidden and gives the mask back on close.
    platform::WeakRef<PropsLayer> self = this;
    for (ItemPropInfo* panel : Panels()) {
        panel->GetGameObject()->SetActive(false);
        panel->OnBtnCloseClicked = [self] {
            if (self)
                self->ShowMask(true);
        };
    }
    if (auto* grid = Part(Grid))
        grid->SetSorting(platform::ui::UiGrid::Sorting::Alphabetic);
    UI::SetText(Part(NoPropLabel), UI::TranslationManager::GetTransResultById(NoPropTextId));
    // CreatItems waits a frame before it makes a cell, so the panels are wired by the time the
    // first cell can be tapped.
    StartCoroutine(CreatItems());
    WirePanels();
}

void PropsLayer::ShowMask(bool show) {
    if (_parent)
        _parent->ShowMask(show);
}

platform::Routine PropsLayer::CreatItems() {
    platform::WeakRef<PropsLayer> self = this;
    ScreenParts::ClearGrid(Part(Grid));
    co_await platform::NextFrame{};
    // The layer may be destroyed during the wait, so members are reached through the weak
    // reference after it.
    if (!self)
        co_return;
    UserData& user = UserData::Instance();
    // Watching may add zero-count records to the store; the list is the one held now.
    std::vector<std::shared_ptr<Data::ItemData>> held;
    for (const auto& stack : *user.Items())
        held.push_back(stack);
    for (const auto& stack : held)
        if (stack && Listed(stack->ID()))
            self->Watch(stack);
    if (user.Page()->Value() > 0) {
        // The pages are no item stack; this one shares the page count itself.
        auto pages = std::make_shared<Data::ItemData>();
        pages->SetID(PageId);
        pages->SetCount(user.Page());
        self->Watch(pages);
    }
    if (auto* grid = self->Part(self->Grid))
        grid->Reposition();
    self->RefreshNoProp();
    // Stacks that enter the store later pass the same filter and take the same path as the first
    // ones.
    self->_watches.Add(user.Items()->ObserveAdd().Subscribe([self](const auto& added) {
        if (self && added.Value && Listed(added.Value->ID()))
            self->Watch(added.Value);
    }));
}

// Follows one stack and creates its cell when needed. Counts of 0, 5, 3, 0, 2 give no cell, a new
// cell, the same cell, its removal by the cell itself, and a new cell again. The first cells also
// come from here, as the subscription delivers the current count.
void PropsLayer::Watch(const std::shared_ptr<Data::ItemData>& stack) {
    const auto items = Config::ItemTable::Instance();
    if (!items || !items->ContainsItem(stack->ID())) {
        // Neither its order nor its panel is known without the row.
        Flint::FlintLog::LogError(MissingRowText(stack->ID()), Flint::FlintLogType::UI);
        return;
    }
    // Keeps the stack alive for the layer. The callbacks hold it weakly and the cell map has only
    // its address, and for the page stack made in CreatItems this becomes the lasting owner.
    _stacks.push_back(stack);
    platform::WeakRef<PropsLayer> self = this;
    // Held weakly because the callback is attached to the stack's own count; a strong reference
    // there could make the stack keep itself alive.
    std::weak_ptr<Data::ItemData> weak = stack;
    _watches.Add(stack->Count()->Subscribe([self, weak](std::int64_t v) {
        auto held = weak.lock();
        if (!self || !held || v <= 0)
            return;
        const auto cell = self->_cells.find(held.get());
        // A map entry whose cell has been destroyed in some other way counts as no cell.
        if (cell == self->_cells.end() || !cell->second)
            self->AddCell(held);
    }));
}

void PropsLayer::AddCell(const std::shared_ptr<Data::ItemData>& stack) {
    GameObject* prefab = Part(ItemPref);
    platform::ui::UiGrid* grid = Part(Grid);
    const auto items = Config::ItemTable::Instance();
    // Returns before the map is touched, so the next positive count tries again.
    if (!prefab || !grid || !items || !items->ContainsItem(stack->ID()))
        return;
    const Config::OneItem& row = items->GetItemById(stack->ID());
    GameObject* go = Flint::FlintExtensions::Clone(prefab);
    // Named before it joins the grid, because the grid sorts by name.
    go->SetName(CellName(stack->ID(), row));
    go->SetActive(true);
    auto* cell = go->GetComponent<PropItem>();
    if (!cell) {
        GameObject::Destroy(go);
        return;
    }
    platform::WeakRef<PropsLayer> self = this;
    // Serves only as a map key and is never dereferenced, so it holds no claim on the stack.
    const Data::ItemData* key = stack.get();
    cell->OnCountChanged2Zero = [self, key](PropItem* emptied) {
        if (!self)
            return;
        const auto it = self->_cells.find(key);
        // A cell already taken off may still hear its stack until it is gone.
        if (it == self->_cells.end() || it->second.Get() != emptied)
            return;
        // Erased first, so that Watch finds no cell and builds a new one when the count rises
        // again.
        self->_cells.erase(it);
        auto* bag = self->Part(self->Grid);
        if (bag)
            bag->RemoveChild(emptied->GetTransform());
        GameObject::Destroy(emptied->GetGameObject());
        if (bag)
            bag->Reposition();
        self->RefreshNoProp();
    };
    // The zero handler and the map entry are both in place before Init subscribes to the count,
    // since the handler looks its cell up in the map.
    _cells[key] = cell;
    cell->Init(stack, In(kRedPoints, stack->ID()));
    platform::WeakRef<PropItem> weak = cell;
    platform::ui::UiEventListener::ReplaceClick(go, [self, weak] {
        // Both are tested because the click may come after either the layer or the cell is gone.
        if (self && weak)
            self->OnTap(weak.Get());
    });
    grid->AddChild(go->GetTransform());
    go->GetTransform()->SetLocalScale({1, 1, 1});
    RefreshNoProp();
}

// One active child is enough to hide the empty notice. Without a grid nothing counts as listed, so
// the notice shows.
void PropsLayer::RefreshNoProp() {
    bool any = false;
    if (auto* grid = Part(Grid)) {
        platform::Transform* t = grid->GetTransform();
        for (int i = 0; i < t->ChildCount() && !any; ++i)
            any = t->GetChild(i)->GetGameObject()->ActiveSelf();
    }
    UI::Show(Part(NoPropSprite), !any);
    UI::Show(Part(NoPropLabel), !any);
}

// Cells come in the order of the grid's child list; children without a PropItem are passed over.
std::vector<PropItem*> PropsLayer::Cells() const {
    std::vector<PropItem*> cells;
    if (auto* grid = Part(Grid))
        for (platform::Transform* t : grid->GetChildList())
            if (auto* cell = t->GetGameObject()->GetComponent<PropItem>())
                cells.push_back(cell);
    return cells;
}

void PropsLayer::OnTap(PropItem* cell) {
    if (!cell->ItemData || !cell->ItemConfig)
        return;
    // Taken off before the panel opens. The close handlers from Start and the confirm handlers
    // from WirePanels put it back.
    ShowMask(false);
    const std::uint32_t id = cell->ItemData->ID();
    const std::uint32_t type = Config::ItemTable::GetItemType(*cell->ItemConfig);
    // All panels share one class and differ in the init method, so both the panel and the method
    // are passed in. A panel missing from the template is skipped.
    const auto open = [&](const platform::ui::ChildRef<ItemPropInfo>& ref,
                          void (ItemPropInfo::*init)(std::shared_ptr<Data::ItemData>)) {
        if (auto* panel = Part(ref))
            (panel->*init)(cell->ItemData);
    };
    using Config::ItemType;
    // Item types are tested before ids, so the element and gem id tests see only items that no
    // type branch has taken, and the plain panel takes whatever is left.
    if (type == static_cast<std::uint32_t>(ItemType::BlessSuit)) {
        open(blesspropinfo, &ItemPropInfo::InitBless);
    } else if (type == static_cast<std::uint32_t>(ItemType::RandomGodWord)) {
        open(GodWordInfo, &ItemPropInfo::InitGodWord);
    } else if (type == SkillBookBagType) {
        open(SkillBookBagInfo, &ItemPropInfo::InitSkillBookBag);
    } else if (type == static_cast<std::uint32_t>(ItemType::BuildMaterialBag)) {
        open(BuildMaterialInfo, &ItemPropInfo::InitBuildMaterial);
    } else if (type == static_cast<std::uint32_t>(ItemType::ActivityBox)) {
        if (id == VowId)
            open(VowInfo, &ItemPropInfo::Init);
        else if (id == BoxId)
            open(BoxInfo, &ItemPropInfo::InitBox);
    } else if (id == Config::ConfigsExtensions::ELEMENT_BAG_ID) {
        open(ElementPropInfo, &ItemPropInfo::InitElement);
    } else if (id >= GemBagMinId && id <= GemBagMaxId) {
        open(GemPropInfo, &ItemPropInfo::InitGem);
    } else if (auto* panel = Part(itempropinfo)) {
        panel->Init(cell->ItemData);
        // The plain panel serves many items, so the visibility of its confirm button is set on
        // every tap and does not carry over from the item shown before.
        UI::Show(panel->BtnSure.Get(panel->GetGameObject()), id == GuildRewardId);
        std::weak_ptr<Data::ItemData> stack = cell->ItemData;
        panel->OnSureClicked = [stack] {
            const auto held = stack.lock();
            // Checked at the click, since the stack may have been used up while the panel was
            // open.
            if (held && held->Count()->Value() > 0)
                EquipScreenSeams::Call("GuildReward", EquipScreenSeams::Current().Bag.GuildReward);
        };
    }
}

void PropsLayer::WirePanels() {
    platform::WeakRef<PropsLayer> self = this;
    const auto sell = [self](const std::shared_ptr<Data::ItemData>& stack, std::int64_t total) {
        if (self && stack)
            self->Sell(stack, total);
    };
    if (auto* plain = Part(itempropinfo))
        plain->OnBtnSellClicked = sell;
    if (auto* bless = Part(blesspropinfo)) {
        bless->OnBtnSellClicked = sell;
        bless->OnSureClicked = [self] {
            if (!self)
                return;
            platform::WeakRef<EquipMenuLogic> parent = self->_parent;
            // The current screen is closed before the new menu opens. The opening runs on the main
            // runner, so it does not depend on this layer, which belongs to the screen being
            // closed.
            if (parent)
                parent->unpopMe();
            platform::RoutineRunner::Main().StartCoroutine(OpenBlessSuit());
        };
    }
    if (auto* element = Part(ElementPropInfo)) {
        platform::WeakRef<ItemPropInfo> panel = element;
        element->OnSureClicked = [self, panel] {
            if (!self || !panel)
                return;
            // Given back ahead of the checks, so an unknown choice or a missing client also leaves
            // the mask in place. The other confirm handlers keep the same order.
            self->ShowMask(true);
            const std::uint32_t chosen = panel->CurrentElementID.Value();
            const auto items = Config::ItemTable::Instance();
            // The choice comes from the panel and must exist in the item table before it is sent;
            // otherwise the player gets a message and no request is made.
            if (!items || !items->ContainsItem(chosen)) {
                EquipReplies::FloatingBarById(UnknownIdTextId);
                return;
            }
            const auto* numbers = panel->NumSelect.Get(panel->GetGameObject());
            // Without a number selector one bag is opened.
            if (auto* rest = Rest("the element bag"))
                Equipment::OpenElementBag(*rest, chosen, numbers ? numbers->Current.Value() : 1,
                                          {});
        };
    }
    if (auto* gem = Part(GemPropInfo)) {
        platform::WeakRef<ItemPropInfo> panel = gem;
        gem->OnSureClicked = [self, panel] {
            if (!self || !panel || !panel->ItemData)
                return;
            self->ShowMask(true);
            const std::uint32_t chosen = panel->GemId.Value();
            const auto gems = Config::GemTable::Instance();
            // Checked against the gem table, not the item table as for elements. The bag's own id
            // is sent too, because a whole range of ids opens this panel.
            if (!gems || !gems->Contents().Contains(chosen)) {
                EquipReplies::FloatingBarById(UnknownIdTextId);
                return;
            }
            const auto* numbers = panel->NumSelect.Get(panel->GetGameObject());
            if (auto* rest = Rest("the gem bag"))
                Equipment::OpenGemBag(*rest, panel->ItemData->ID(), chosen,
                                      numbers ? numbers->Current.Value() : 1, {});
        };
    }
    if (auto* box = Part(BoxInfo))
        box->OnSureClicked = [self] {
            if (self)
                self->OpenBox();
        };
    if (auto* vow = Part(VowInfo))
        vow->OnSureClicked = [self] {
            if (!self)
                return;
            self->ShowMask(true);
            if (UserData::Instance().GetItemCount(VowId) <= 0) {
                EquipReplies::FloatingBarById(NoVowTextId);
                return;
            }
            // ShowVowReward is static and captures nothing, so the result can be shown even if the
            // layer has gone before the reply.
            EquipScreenSeams::Call("NewYearDraw", EquipScreenSeams::Current().Bag.NewYearDraw,
                                   std::function<void(const Message::DrawMsg&)>(&ShowVowReward));
        };
    // The god-word and skill-book panels work alike, with one button for a single bag and one for
    // all, and differ only in the request that OpenBagOf chooses.
    const auto bagButtons = [self](ItemPropInfo* panel, bool skillBooks) {
        if (!panel)
            return;
        platform::WeakRef<ItemPropInfo> weak = panel;
        panel->OnSureClicked = [self, weak, skillBooks] {
            if (self && weak)
                self->OpenBagOf(weak.Get(), false, skillBooks);
        };
        panel->OnSureAllClicked = [self, weak, skillBooks] {
            if (self && weak)
                self->OpenBagOf(weak.Get(), true, skillBooks);
        };
    };
    bagButtons(Part(GodWordInfo), false);
    bagButtons(Part(SkillBookBagInfo), true);
    if (auto* materials = Part(BuildMaterialInfo))
        materials->OnSureClicked = [self] {
            if (!self)
                return;
            self->ShowMask(true);
            if (auto* rest = Rest("the build-material bag"))
                platform::RoutineRunner::Main().StartCoroutine(AwaitBag(
                    Equipment::OpenBuildMaterialBag(*rest), "SuperMarket/OpenBuildMaterialBag"));
        };
}

void PropsLayer::OpenBagOf(ItemPropInfo* panel, bool all, bool skillBooks) {
    ShowMask(true);
    if (!panel->ItemData)
        return;
    const std::uint32_t id = panel->ItemData->ID();
    // "All" is what is held at the click, not what the panel showed when it opened.
    const std::int64_t count = all ? UserData::Instance().GetItemCount(id) : 1;
    auto* rest = Rest(skillBooks ? "the skill-book bag" : "the god-word bag");
    if (!rest)
        return;
    if (skillBooks)
        platform::RoutineRunner::Main().StartCoroutine(AwaitBag(
            Equipment::OpenSkillBookBag(*rest, id, count), "SuperMarket/OpenSkillBookBag"));
    else
        platform::RoutineRunner::Main().StartCoroutine(
            AwaitBag(Equipment::OpenGodWordBag(*rest, id, count), "SuperMarket/OpenGodWordBag"));
}

void PropsLayer::OpenBox() {
    ShowMask(true);
    const UserData& user = UserData::Instance();
    const std::int64_t boxes = user.GetItemCount(BoxId);
    // A draw needs at least one box and one key. Two boxes without a key give the key message;
    // without a box the box message shows, whether or not keys are held.
    if (boxes > 0 && user.GetItemCount(BoxKeyId) > 0) {
        EquipScreenSeams::Call("TreasureBoxReward",
                               EquipScreenSeams::Current().Bag.TreasureBoxReward);
        return;
    }
    EquipReplies::FloatingBarById(boxes > 0 ? NoKeyTextId : NoBoxTextId);
}

void PropsLayer::Sell(const std::shared_ptr<Data::ItemData>& stack, std::int64_t total) {
    ShowMask(true);
    const auto items = Config::ItemTable::Instance();
    // If the row is missing, the name is empty and the question is still asked.
    const std::string name = items && items->ContainsItem(stack->ID())
                                 ? items->GetName(items->GetItemById(stack->ID()))
                                 : std::string();
    platform::WeakRef<PropsLayer> self = this;
    std::weak_ptr<Data::ItemData> weak = stack;
    UI::KZExtensions::PopCommonMenu(
        UI::TranslationManager::FormatById(SellAskTextId, stack->Count()->Value(), name, total),
        [self, weak] {
            // Runs only when the player answers, so the stack and the client are both looked up at
            // that moment, and nothing is sent if either is missing.
            const auto held = weak.lock();
            auto* rest = Rest("selling");
            if (!held || !rest)
                return;
            Equipment::SellItem(
                *rest, held->ID(), held->Count()->Value(),
                [self](const Message::CommonMsgWithParam&, const Data::ItemProto* gained) {
                    // A reply without a gained item shows no reward and leaves the panels open.
                    if (!gained)
                        return;
                    // Shown before the layer is tested, so the player sees the reward even if the
                    // layer is already gone; only hiding the panels needs the layer.
                    EquipReplies::Reward({{gained->id(), gained->count()}});
                    if (!self)
                        return;
                    UI::Show(self->Part(self->itempropinfo), false);
                    UI::Show(self->Part(self->blesspropinfo), false);
                });
        });
}

void PropsLayer::ShowVowReward(const Message::DrawMsg& reply) {
    if (reply.rewards_size() == 0) {
        Flint::FlintLog::LogError("Activity/NewYearDraw: a draw without reward; nothing to show",
                                  Flint::FlintLogType::UI);
        return;
    }
    // Only the first reward of the draw is shown.
    const Message::DrawRewardMsg& first = reply.rewards(0);
    const std::uint32_t supporter =
        first.has_supporter() ? first.supporter().id() : first.superfluoussupporter().id();
    const auto rows = Config::DrawProbNewYearTable::Instance();
    const Config::OneDrawTypeConfig* chosen = nullptr;
    if (rows)
        for (const auto& e : rows->Contents()) {
            const auto& goods = e.value().goods();
            if (std::any_of(goods.begin(), goods.end(),
                            [supporter](const auto& g) { return g.id() == supporter; })) {
                chosen = &e.value();
                break;
            }
        }
    if (!chosen) {
        Flint::FlintLog::LogError("Activity/NewYearDraw: supporter " + std::to_string(supporter) +
                                      " is in no DrawProbNewYear row; nothing to show",
                                  Flint::FlintLogType::UI);
        return;
    }
    // Runs on the main runner because this static method has no layer to start a coroutine on.
    platform::RoutineRunner::Main().StartCoroutine(OpenVowReward(supporter, chosen->name()));
}

}  // namespace Orvex::Equipment
