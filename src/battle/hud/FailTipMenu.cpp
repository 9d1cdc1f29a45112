/*
 * Runs a pop-up of swipeable advice pages, chosen by a bit mask, the player's floor and a config
 * table, with shortcuts to menus outside the battle. Layout builds the pages hidden under "Pages".
 * Init first puts back those left from the last opening, then moves the chosen ones into the
 * "View/TipHolder" grid, starts the closing timer and reveals at most one offer. Shortcuts pass a
 * callback to the code that leaves the battle, so the target menu opens from there. Callbacks and
 * the timer hold weak references, and _opening ties each timer to its own opening.
 */
#include "battle/hud/FailTipMenu.h"

#include <any>
#include <string>
#include <utility>
#include <vector>

#include "Configs/FailurePanel.pb.h"
#include "Configs/LimitGift.pb.h"
#include "battle/flow/GameManager.h"
#include "battle/hud/BattleMenuLogic.h"
#include "data/hero/FailurePanelTable.h"
#include "framework/FlintLog.h"
#include "framework/SeamRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCenterOnChild.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserData.h"
#include "state/records/GiftAvailability.h"
#include "state/records/LimitGiftData.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/LayoutParts.h"
#include "ui/popups/MenuBaseExtensionsRoutes.h"
#include "ui/widgets/PagePoint.h"
#include "ui/widgets/PointsGroup.h"

namespace Orvex::Data {

using platform::GameObject;
namespace ui = platform::ui;

namespace {

void Log(const std::string& text) {
    Flint::FlintLog::Log("FailTipMenu: " + text, Flint::FlintLogType::UI);
}

void OnClick(GameObject* go, std::function<void()> click) {
    if (go == nullptr)
        return;
    if (auto* button = go->GetComponent<ui::UiButton>())
        button->SetOnClick(std::move(click));
}

std::uint32_t MaskOf(const UI::MenuBase::Param& param) {
    if (param.empty())
        return 0;
    // The pointer form of any_cast yields null on a type mismatch instead of throwing, and it
    // matches exact types only. Signed and unsigned masks therefore need separate tests. Any other
    // type counts as 0.
    if (const auto* u = std::any_cast<std::uint32_t>(&param[0]))
        return *u;
    if (const auto* i = std::any_cast<std::int32_t>(&param[0]))
        return static_cast<std::uint32_t>(*i);
    return 0;
}

std::string WithLineBreaks(std::string text) {
    // The search resumes one character after the match, just past the newline that replaced the
    // two characters, so inserted text is not scanned again.
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

// Meant to run once the battle has been left, since it needs the town's menu manager. Without that
// manager, or with a name that has no registered resource, it logs and opens nothing.
void OpenInTown(const std::string& name) {
    auto* town = UI::MainMenuUIGroupManager::Instance();
    if (town == nullptr || !platform::Resources::IsRegistered(UI::MenuResourcePrefix + name)) {
        Log("no menu " + name);
        return;
    }
    town->popMenu<UI::MenuBase>(name, [](UI::MenuBase*) {});
}

bool AnyLimitGiftAvailable() {
    // Null entries are skipped, and the first available gift ends the search.
    for (const auto& gift : *UserData::Instance().LimitGifts()) {
        if (gift != nullptr && Data::GiftAvailability::Available(*gift))
            return true;
    }
    return false;
}

}  // namespace

std::function<void(std::int32_t tab)>& FailTipMenu::OpenEquipMenuOnTab() {
    // A function-local static is built on first use, so the slot can be filled during static
    // initialisation regardless of file order. It stays empty until something assigns it, and
    // callers must test it before calling.
    static std::function<void(std::int32_t)> open;
    return open;
}

GameObject* FailTipMenu::Obj(const std::string& path) const {
    platform::Transform* at = GetGameObject()->GetTransform()->Find(path);
    return at != nullptr ? at->GetGameObject() : nullptr;
}

// Pages move into the holder when shown; look in both places.
GameObject* FailTipMenu::BattleLowTip() const {
    GameObject* go = Obj("View/TipHolder/BattleLowTip");
    return go != nullptr ? go : Obj("Pages/BattleLowTip");
}

GameObject* FailTipMenu::BossTip() const {
    GameObject* go = Obj("View/TipHolder/BossTip");
    return go != nullptr ? go : Obj("Pages/BossTip");
}

// A waiting page is found by name under "Pages". A shown page has been moved and renamed to its
// sort number, so it is recognised by the hidden "Tag" label that still holds its first name. Boss
// and default pages carry no tag and are passed over.
GameObject* FailTipMenu::AdviceTip(int index) const {
    if (index < 0 || index >= AdvicePages)
        return nullptr;
    const std::string name = "Tip" + std::to_string(index);
    if (GameObject* go = Obj("Pages/" + name))
        return go;
    if (ui::UiGrid* holder = TipHolder()) {
        for (platform::Transform* child : holder->GetTransform()->Children()) {
            if (auto* tag = child->Find("Tag");
                tag != nullptr && tag->GetGameObject()->GetComponent<ui::UiLabel>()->Text() == name)
                return child->GetGameObject();
        }
    }
    return nullptr;
}

// The shortcut buttons belong to the default page, so they are searched from that page, wherever
// it currently hangs.
GameObject* FailTipMenu::DefaultPageButton(const char* name) const {
    GameObject* page = BattleLowTip();
    platform::Transform* at = page != nullptr ? page->GetTransform()->Find(name) : nullptr;
    return at != nullptr ? at->GetGameObject() : nullptr;
}

GameObject* FailTipMenu::BtnMask() const {
    return Obj("BtnMask");
}

ui::UiGrid* FailTipMenu::TipHolder() const {
    GameObject* go = Obj("View/TipHolder");
    return go != nullptr ? go->GetComponent<ui::UiGrid>() : nullptr;
}

UI::PointsGroup* FailTipMenu::PointGroup() const {
    GameObject* go = Obj("Points");
    return go != nullptr ? go->GetComponent<UI::PointsGroup>() : nullptr;
}

GameObject* FailTipMenu::BtnEquip() const {
    return DefaultPageButton("BtnEquip");
}

GameObject* FailTipMenu::BtnGem() const {
    return DefaultPageButton("BtnGem");
}

GameObject* FailTipMenu::BtnArtifact() const {
    return DefaultPageButton("BtnArtifact");
}

GameObject* FailTipMenu::BtnHero() const {
    return DefaultPageButton("BtnHero");
}

GameObject* FailTipMenu::LimitGift() const {
    return Obj("LimitGift");
}

GameObject* FailTipMenu::FirstCharge() const {
    return Obj("FirstCharge");
}

GameObject* FailTipMenu::FluctAD() const {
    return Obj("FluctAD");
}

int FailTipMenu::ShownPages() const {
    ui::UiGrid* holder = TipHolder();
    if (holder == nullptr)
        return 0;
    int shown = 0;
    for (platform::Transform* child : holder->GetTransform()->Children())
        shown += child->GetGameObject()->ActiveSelf() ? 1 : 0;
    return shown;
}

void FailTipMenu::AddPage(GameObject* page) {
    page->SetActive(true);
    if (ui::UiGrid* holder = TipHolder())
        page->GetTransform()->SetParent(holder->GetTransform(), false);
}

// A screen opened again starts from its hidden pages.
void FailTipMenu::ResetPages() {
    ui::UiGrid* holder = TipHolder();
    GameObject* pages = Obj("Pages");
    if (holder == nullptr || pages == nullptr)
        return;
    // The children are copied into a vector first, because the loop moves them out of the very
    // holder it would otherwise be walking through.
    const std::vector<platform::Transform*> shown = holder->GetTransform()->Children();
    for (platform::Transform* page : shown) {
        page->GetGameObject()->SetActive(false);
        // Advice pages get their first name back from the tag: a page called "1950" becomes, say,
        // "Tip3" again. Without this AdviceTip would not find it under "Pages" at the next
        // opening.
        if (platform::Transform* tag = page->Find("Tag"))
            page->GetGameObject()->SetName(
                tag->GetGameObject()->GetComponent<ui::UiLabel>()->Text());
        page->SetParent(pages->GetTransform(), false);
    }
}

namespace {
// A page's text: its first label, the table's two-character line breaks made real.
void SetPageText(GameObject* page, const std::string& description) {
    if (auto* label = page->GetComponentInChildren<ui::UiLabel>(true))
        label->SetText(WithLineBreaks(description));
}
}  // namespace

platform::Routine FailTipMenu::Init(Param param) {
    platform::WeakRef<FailTipMenu> self = this;
    _isUnpoped = false;
    // A timer from an earlier opening may still be waiting. The new number lets AutoUnpop tell
    // that this is not the opening it was started for.
    ++_opening;
    // This has to come before any page is chosen, or pages from the last opening would remain in
    // the holder among the new ones.
    ResetPages();
    OnClick(BtnMask(), [self] {
        if (self)
            self->unpopMe();
    });
    // The offers close the screen, then leave the battle through the HUD with their shop to open.
    auto offer = [self](const char* shop) {
        return [self, shop] {
            if (!self)
                return;
            // The screen closes first, and nothing of it is used afterwards. The callback owns a
            // copy of the shop's name, so it can run long after this screen is gone.
            self->unpopMe();
            std::function<void()> open = [name = std::string(shop)] { OpenInTown(name); };
            if (BattleMenuLogic* hud = BattleMenuLogic::Instance())
                hud->OnBtnCastleClicked(nullptr, std::move(open));
        };
    };
    // Both offer buttons are wired here whether or not they will be seen. ShowOffer decides later
    // which one appears.
    if (GameObject* go = LimitGift())
        OnClick(go->GetTransform()->Find("BtnLimitGift")->GetGameObject(), offer("LimitGiftMenu"));
    if (GameObject* go = FirstCharge())
        OnClick(go->GetTransform()->Find("BtnFirstCharge")->GetGameObject(), offer("FirstCharge"));
    if (GameObject* ad = FluctAD())
        ad->SetActive(false);

    const std::uint32_t mask = MaskOf(param);
    // Bit 0 overrides everything else: masks 1 and 3 both give the default page alone. Otherwise
    // bit 1 stands for Tip0, bit 2 for Tip1 and so on, so mask 6 asks for Tip0 and Tip1.
    if ((mask & 1u) != 0) {
        ShowDefault();
    } else {
        auto table = Config::FailurePanelTable::Instance();
        const std::uint32_t floor = UserData::Instance().Floor()->Value();
        int pages = 0;
        const auto* boss = table ? table->GetFailureHintEntry(BossEntry) : nullptr;
        // The boss page has no bit of its own. It appears whenever bit 0 is clear and the player
        // has reached the entry's start floor, the start floor itself included.
        if (boss != nullptr && floor >= boss->startfloor()) {
            if (GameObject* page = BossTip()) {
                SetPageText(page, boss->description());
                AddPage(page);
                ++pages;
            }
        }
        // Bits above 7 name no page; an entry the table lacks shows nothing.
        for (int index = 0; index < AdvicePages; ++index) {
            if ((mask & (1u << (index + 1))) == 0)
                continue;
            // Table entries for advice are consecutive, so the page index added to
            // FirstAdviceEntry gives the id. A missing table, entry or page, or a floor not yet
            // reached, skips just this page.
            const auto id = FirstAdviceEntry + static_cast<std::uint32_t>(index);
            const auto* entry = table ? table->GetFailureHintEntry(id) : nullptr;
            GameObject* page = AdviceTip(index);
            if (entry == nullptr || page == nullptr || floor < entry->startfloor())
                continue;
            // Later floors' advice sorts first.
            page->SetName(std::to_string(2000 - static_cast<std::int64_t>(entry->startfloor())));
            SetPageText(page, entry->description());
            AddPage(page);
            ++pages;
        }
        // Dots and the centring callback are only needed when there is something to swipe between,
        // so a single page gets neither.
        if (pages > 1) {
            if (UI::PointsGroup* points = PointGroup())
                points->InitPoints(pages);
            if (ui::UiGrid* holder = TipHolder())
                if (auto* center = holder->GetGameObject()->GetComponent<ui::UiCenterOnChild>())
                    center->OnCenter.Subscribe([self](GameObject* child) {
                        if (self)
                            self->OnCenterFinish(child);
                    });
        }
        // The grid sorts by name, so it is arranged only after all advice pages are renamed and
        // added. Start floors 300 and 50 give "1700" and "1950", which puts floor 300 first. Names
        // from 1000 to 2000 have four digits, so text order matches number order.
        if (ui::UiGrid* holder = TipHolder())
            holder->Reposition();
        // An empty result, for example mask 0 on a floor below the boss entry, falls back to the
        // default page so that the screen is not blank.
        if (pages == 0)
            ShowDefault();
    }
    // The timer runs on the base manager rather than on this screen, and takes the opening number
    // by value to compare after its wait.
    if (UI::UIManager* base = UI::UIManager::BaseInstance())
        base->StartCoroutine(AutoUnpop(self, _opening));
    ShowOffer();
    // The parameters are moved away only here, after the mask has been read from them.
    return UI::MenuBase::Init(std::move(param));
}

void FailTipMenu::ShowOffer() {
    auto& user = UserData::Instance();
    // Players who have already collected the first-charge reward may see the limited gift, if one
    // is available. The others see the first-charge offer, so one call reveals one offer at most.
    if (user.FirstChargeRewardGet()->Value()) {
        if (AnyLimitGiftAvailable())
            if (GameObject* gift = LimitGift())
                gift->SetActive(true);
    } else if (GameObject* charge = FirstCharge()) {
        charge->SetActive(true);
    }
}

void FailTipMenu::ShowDefault() {
    GameObject* page = BattleLowTip();
    if (page == nullptr)
        return;
    // The text is replaced only when the table has the entry. Otherwise the page is still shown,
    // with whatever text its label holds.
    if (auto table = Config::FailurePanelTable::Instance())
        if (const auto* entry = table->GetFailureHintEntry(LowPowerEntry))
            SetPageText(page, entry->description());
    AddPage(page);
    platform::WeakRef<FailTipMenu> self = this;
    // Wraps a shortcut so that a press leaves the battle first and passes the shortcut on as the
    // follow-up. The wrapper keeps its own copy and does nothing once the screen is destroyed.
    auto leave = [self](std::function<void()> then) {
        return [self, then = std::move(then)] {
            if (self)
                self->SetMainSatte(then);
        };
    };
    OnClick(BtnEquip(), leave([] { UI::MenuBaseExtensions::ToMenu(EquipRoute); }));
    OnClick(BtnGem(), leave([] {
                // The slot is read when the follow-up runs, not when the button is wired, so a
                // handler assigned later is still used. If it is empty, the equipment menu opens
                // without choosing a tab.
                const auto& open = OpenEquipMenuOnTab();
                if (open)
                    open(GemTab);
                else
                    OpenInTown("EquipMenu");
            }));
    OnClick(BtnArtifact(), leave([] { UI::MenuBaseExtensions::ToMenu(ArtifactRoute); }));
    OnClick(BtnHero(), leave([] { UI::MenuBaseExtensions::ToMenu(HeroRoute); }));
}

void FailTipMenu::SetMainSatte(std::function<void()> onQuit) {
    // The follow-up goes to QuitGame. Without a game manager it is dropped, and the press merely
    // closes the screen.
    if (GameManager* manager = GameManager::Instance())
        manager->QuitGame(std::move(onQuit));
    unpopMe();
}

void FailTipMenu::OnCenterFinish(GameObject* child) {
    ui::UiGrid* holder = TipHolder();
    UI::PointsGroup* points = PointGroup();
    if (holder == nullptr || points == nullptr || child == nullptr)
        return;
    // The position among the holder's children is counted from 0 while the dots are numbered from
    // 1, so the third child switches to dot 3. A child that is not in the holder changes nothing.
    int index = 0;
    for (platform::Transform* at : holder->GetTransform()->Children()) {
        if (at->GetGameObject() == child) {
            points->SwitchTo(index + 1);
            return;
        }
        ++index;
    }
}

void FailTipMenu::unpopMe(bool cached) {
    // The flag is set before the base class closes the screen, so a waiting timer finds it and
    // does not close the screen a second time.
    _isUnpoped = true;
    UI::MenuBase::unpopMe(cached);
}

platform::Routine FailTipMenu::AutoUnpop(platform::WeakRef<FailTipMenu> self,
                                         std::uint32_t opening) {
    co_await platform::WaitForSeconds{AutoCloseSeconds};
    // All three tests are needed. If the screen is opened, closed and opened again within the
    // wait, the object exists and the flag is clear again, but the first timer holds 1 while
    // _opening is 2, so it leaves the new opening alone.
    if (self && !self->_isUnpoped && self->_opening == opening)
        self->unpopMe();
}

namespace {

namespace Parts = UI::LayoutParts;

GameObject* Page(GameObject* pages, const char* name) {
    GameObject* page = Parts::Hidden(Parts::Child(pages, name));
    // This label must be the first one added to the page. SetPageText writes to the first label it
    // finds, and button captions and tags are added later.
    Parts::Label(page, "Label", 520, 200, 0, 0, 24);
    return page;
}

// The node names given here are the ones the lookups above search for, so a name has to change in
// both places.
void Layout(GameObject& root, FailTipMenu&) {
    root.AddComponent<ui::UiPanel>();
    Parts::Button(&root, "BtnMask", "", "Label", 720, 1560, 0, 0);
    auto* view = Parts::Child(&root, "View", 0, 100);
    view->AddComponent<ui::UiPanel>();
    view->AddComponent<ui::UiScrollView>()->SetMovement(ui::UiScrollView::Movement::Horizontal);
    GameObject* holder = Parts::Child(view, "TipHolder");
    auto* grid = holder->AddComponent<ui::UiGrid>();
    grid->SetArrangement(ui::UiGrid::Arrangement::Horizontal);
    // Alphabetic sorting is what makes the numeric page names in Init decide the order.
    grid->SetSorting(ui::UiGrid::Sorting::Alphabetic);
    grid->SetCellSize(560, 400);
    holder->AddComponent<ui::UiCenterOnChild>();

    GameObject* pages = Parts::Hidden(Parts::Child(&root, "Pages"));
    GameObject* low = Page(pages, "BattleLowTip");
    int i = 0;
    // The four buttons are spaced 120 apart and centred on the page, at x = -180, -60, 60 and 180.
    // The counter advances once per button.
    for (const auto& [name, caption] :
         {std::pair{"BtnEquip", "装备"}, std::pair{"BtnGem", "宝石"},
          std::pair{"BtnArtifact", "神器"}, std::pair{"BtnHero", "英雄"}})
        Parts::Button(low, name, caption, "Label", 100, 100,
                      -180.0f + 120.0f * static_cast<float>(i++), -120);
    Page(pages, "BossTip");
    for (int index = 0; index < FailTipMenu::AdvicePages; ++index) {
        const std::string name = "Tip" + std::to_string(index);
        GameObject* page = Page(pages, name.c_str());
        // Keeps the page findable after it is renamed for its order.
        Parts::Hidden(Parts::Label(page, "Tag", 10, 0, 0, 10)->GetGameObject())
            ->GetComponent<ui::UiLabel>()
            ->SetText(name);
    }

    GameObject* points = Parts::Child(&root, "Points", 0, -140);
    auto* group = points->AddComponent<UI::PointsGroup>();
    // The dot is a hidden template handed to the points group, not one of the visible dots.
    GameObject* dot = Parts::Hidden(
        Parts::Sprite(points, "PointTemplate", "point", 16, 16, 0, 0)->GetGameObject());
    dot->AddComponent<UI::PagePoint>();
    group->PointTemplate = dot;
    // Both offers occupy the same spot and start hidden, which works because ShowOffer reveals
    // only one of them in a call.
    GameObject* gift = Parts::Hidden(Parts::Child(&root, "LimitGift", 0, -300));
    Parts::Button(gift, "BtnLimitGift", "限时礼包", "Label", 200, 80, 0, 0);
    GameObject* charge = Parts::Hidden(Parts::Child(&root, "FirstCharge", 0, -300));
    Parts::Button(charge, "BtnFirstCharge", "首充", "Label", 200, 80, 0, 0);
    Parts::Hidden(Parts::Child(&root, "FluctAD", 0, -400));
}

}  // namespace

void FailTipMenu::Install() {
    // The check makes repeated calls harmless: the menu is registered once and later calls do
    // nothing.
    if (!platform::Resources::IsRegistered(std::string(UI::MenuResourcePrefix) + MenuName))
        ORVEX_MENU(MenuName, FailTipMenu, Layout);
}

// Publishes the slot under a name so that equipment code can supply the tab opener without this
// screen depending on it. The gem button copes with the slot staying empty.
ORVEX_SEAM_SLOT("FailTipMenu.OpenEquipMenuOnTab", "equipment", FailTipMenu::OpenEquipMenuOnTab());

}  // namespace Orvex::Data
