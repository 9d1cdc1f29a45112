/*
 * Builds the object trees of the vault menu, the artifact menu, the artifact cards and the unlock
 * animation in code, and registers the menus. Builders create widgets under a given root and store
 * references to them in the component that drives them. Parts that appear later, such as
 * templates, red points and effects, are created inactive. RegisterAll ties menu names to their
 * builders and fills the card seams, through which other screens can get a card without knowing
 * its type.
 */
#include "features/gear/artifacts/ArtifactLayouts.h"

#include <memory>
#include <string>
#include <tuple>

#include "features/gear/artifacts/AllArtifactMenu.h"
#include "features/gear/artifacts/ArtifactMenu.h"
#include "features/gear/artifacts/ArtifactRequests.h"
#include "features/gear/artifacts/ArtifactViews.h"
#include "features/gear/artifacts/AttributeBox.h"
#include "features/gear/artifacts/PlayArtifactAnim.h"
#include "features/gear/artifacts/AllSupporterArtifactMenu.h"
#include "features/gear/artifacts/SupporterArtifactBox.h"
#include "features/gear/artifacts/SupporterArtifactLayouts.h"
#include "features/gear/artifacts/VaultArtifactBox.h"
#include "features/gear/artifacts/VaultMenuLogic.h"
#include "features/gear/godwords/GodWordLayouts.h"
#include "features/gear/godwords/GodWordMenu.h"
#include "framework/ChildRefList.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "state/records/SupporterArtifactDataForUI.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/menu/MeshWidget.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/CardSeams.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/ReadablePrint.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Artifacts::ArtifactLayouts {
namespace {

using platform::GameObject;
using platform::ui::Ui2DSprite;
using platform::ui::UiLabel;
using platform::ui::UiSprite;
using platform::ui::UiTools;

constexpr int kBoxWidth = 320;
constexpr int kBoxHeight = 300;
constexpr int kEffects = 3;  // effect templates of the first boxes
constexpr int kRowWidth = 640;
constexpr int kRowHeight = 110;
constexpr int kListHeight = 420;

// The unlock animation's two states: the flight starts at 69 % of "in" (0.9 s of 1.3 s).
constexpr const char* kUnlockController = R"({
  "clips": [{"name": "idle", "length": 1, "loop": true}, {"name": "in", "length": 1.3},
            {"name": "out", "length": 1.3}],
  "layers": [{"defaultState": "idle", "states": [
    {"name": "idle", "clip": "idle"},
    {"name": "in", "clip": "in", "behaviours": ["ObservableStateMachineTrigger"]},
    {"name": "out", "clip": "out", "behaviours": ["ObservableStateMachineTrigger"]}]}]})";

using UI::LayoutParts::Child;
using UI::LayoutParts::Place;
using UI::LayoutParts::Ref;
using UI::LayoutParts::Sprite;

// The box height follows from the font size: size 22 gives 30 units, size 16 gives 24. Text that
// needs more lines calls for a resizing overflow or for the LayoutParts version, which takes a
// height.
UiLabel* Label(GameObject* parent, const char* name, int w, float x, float y, int size = 22) {
    return UI::LayoutParts::Label(parent, name, w, size + 8, x, y, size);
}

// A sprite that takes clicks, with a caption "Label".
GameObject* Button(GameObject* parent, const char* name, const char* sprite, int w, int h, float x,
                   float y, UiLabel** caption = nullptr) {
    // The collider and the button go on the sprite's own object, so the picture itself is what
    // takes the click.
    GameObject* go = Sprite(parent, name, sprite, w, h, x, y)->GetGameObject();
    UiTools::AddWidgetCollider(go);
    go->AddComponent<platform::ui::UiButton>();
    // The caption is 10 units narrower than the button, which leaves 5 on either side. It starts
    // without text unless the caller sets it through caption.
    UiLabel* label = Label(go, "Label", w - 10, 0, 0);
    if (caption)
        *caption = label;
    return go;
}

UI::UITab* Tab(GameObject* parent, const char* name, const char* caption, float x, float y,
               bool active) {
    UiLabel* label = nullptr;
    GameObject* go = Button(parent, name, "tab", 150, 64, x, y, &label);
    label->SetText(caption);
    auto* tab = go->AddComponent<UI::UITab>();
    // All tabs made here share one group, so they act as alternatives; the caller has to pass
    // active as true for a single one.
    tab->_groupId = VaultMenuLogic::TabGroup;
    tab->_active = active;
    return tab;
}

void BuildAllArtifactPage(GameObject& page, AllArtifactMenu& menu) {
    GameObject* root = &page;
    auto* view = UiTools::AddPanel(root, "ScrollView");
    view->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    // The window is 680 by 660 around the panel's centre, so its top edge lies at 330. With cells
    // 316 high, the grid starts at 330 - 158 = 172, and the first row is fully visible.
    view->SetBaseClipRegion({0, 0, 680, 660});
    Place(view->GetGameObject(), 0, 140);
    // The first row's cell centre sits on the grid, half a cell below the view's top edge.
    auto* grid = Child(view->GetGameObject(), "Grid", 0, 330 - (kBoxHeight + 16) / 2.0f)
                     ->AddComponent<platform::ui::UiGrid>();
    grid->SetArrangement(platform::ui::UiGrid::Arrangement::Horizontal);
    grid->SetMaxPerLine(2);
    // Two columns of 336 take 672 units and fit into the 680 wide window.
    grid->SetCellSize(kBoxWidth + 16, kBoxHeight + 16);
    grid->SetPivot(platform::ui::Pivot::Top);
    menu._grid = Ref(grid);

    UiLabel* caption = nullptr;
    menu._btnEquip = Ref(Button(root, "BtnEquip", "btn2", 220, 72, 180, -300, &caption));
    menu._btnEquipLabel = Ref(caption);
    Label(root, "BattlePointTitle", 160, -240, -300)->SetText("战力");
    menu._battlePointLabel = Ref(Label(root, "BattlePoint", 200, -90, -300, 26));

    GameObject* box = Child(root, "BoxTemplate");
    BuildVaultArtifactBox(*box);
    // The box is a template for the menu to copy. It is switched off once complete, so the
    // original does not show on the page.
    box->SetActive(false);
    menu._artifactBoxPrefab = Ref(box);
    std::vector<GameObject*> effects;
    // Names run from Effect1 to Effect3, and the list passed to the menu keeps that order.
    for (int i = 1; i <= kEffects; ++i) {
        const std::string name = "Effect" + std::to_string(i);
        GameObject* effect =
            Sprite(root, name.c_str(), "box_effect", 300, 40, 0, 0)->GetGameObject();
        effect->SetActive(false);
        effects.push_back(effect);
    }
    menu._effectPrefabs = Flint::ChildRefList<GameObject>::Of(effects);
}

void BuildVaultMenu(GameObject& root, VaultMenuLogic& menu) {
    // Set on the vault menu and on the artifact menu alike, so neither is kept as a cached menu.
    menu.CachedMenu = false;
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(20);
    // The screen's backdrop takes the taps meant for the screen it was opened over.
    platform::ui::UiTools::AddWidgetCollider(
        Sprite(&root, "Bg", "vault_bg", 720, 1280, 0, 0)->GetGameObject());
    Label(&root, "Title", 400, 0, 580, 32)->SetText("神之宝库");
    // No field receives this button, so its object name is the only handle on it and must not
    // change without its user.
    Button(&root, "btnReturn", "btn_back", 90, 90, -300, 580);
    Tab(&root, "TabDescribe", "宝库", -240, 500, false);
    // The tab that starts active matches the one page left visible below; the supporter and
    // god-word pages are switched off after being built. Changing the first page means changing
    // both.
    Tab(&root, "TabFunction", "神器", -80, 500, true);
    Tab(&root, "TabFunction2", "支援者神器", 80, 500, false);
    menu.TabGodWord = Ref(Tab(&root, "TabFunction3", "神语", 240, 500, false)
                              ->GetGameObject()
                              ->GetComponent<platform::ui::UiButton>());

    GameObject* page = Child(&root, "AllArtifact", 0, 0);
    // The component comes first because the page builder writes its references into it.
    auto* all = page->AddComponent<AllArtifactMenu>();
    BuildAllArtifactPage(*page, *all);
    menu._allArtifact = Ref(all);
    GameObject* supporterArtifacts = Child(&root, "SupporterArtifact", 0, 0);
    menu._artifact = Ref<UI::VaultPage>(
        SupporterArtifactLayouts::BuildAllSupporterArtifactPage(*supporterArtifacts));
    supporterArtifacts->SetActive(false);
    GameObject* godWords = Child(&root, "GodWord", 0, 0);
    menu._godWord = Ref<UI::VaultPage>(GodWords::GodWordLayouts::BuildGodWordPage(*godWords));
    godWords->SetActive(false);
}

// One attribute row: its own sprite is the row's height; the icon fixes the smallest height.
void BuildAttributeRow(GameObject& row, AttributeBox& box) {
    auto* container = UiTools::AddWidget<UiSprite>(&row, "Container");
    container->SetSpriteName("row_bg");
    // With the pivot at the top, the row extends downwards from its origin. That is why the parts
    // below have negative heights, and why those centred on the row sit at -55, half of 110.
    container->SetPivot(platform::ui::Pivot::Top);
    container->SetDimensions(kRowWidth, kRowHeight);
    box.ContainerWidget = Ref<platform::ui::UiWidget>(container);
    auto* icon = Sprite(&row, "Icon", "", 80, 80, -270, -55);
    box.IconWidget = Ref<platform::ui::UiWidget>(icon);
    box.Icon = Ref(icon);
    box.Name = Ref(Label(&row, "Name", 300, -60, -22));
    UiLabel* description = Label(&row, "Description", 420, -10, -48, 18);
    // Pivot and overflow work together: a longer text keeps its top at -48 and grows downwards,
    // away from the name.
    description->SetPivot(platform::ui::Pivot::Top);
    description->SetOverflowMethod(UiLabel::Overflow::ResizeHeight);
    description->SetAlignment(platform::ui::TextAlignment::Left);
    box.Description = Ref(description);
    box.Progress = Ref(Label(&row, "Progress", 120, 250, -22));
    UiLabel* tip = Label(&row, "Tip", 160, 240, -70, 16);
    tip->SetOverflowMethod(UiLabel::Overflow::ResizeHeight);
    tip->GetGameObject()->SetActive(false);
    box.Tip = Ref(tip);
    GameObject* mask =
        Sprite(&row, "Mask", "mask_grey", kRowWidth, kRowHeight, 0, -55)->GetGameObject();
    // The mask, the activated mark, the tip and the flash start hidden, so a fresh copy of the row
    // shows a plain attribute until its state is applied.
    mask->SetActive(false);
    box.Mask = Ref(mask);
    GameObject* done =
        Sprite(&row, "LabelActivated", "activated", 60, 30, 250, -70)->GetGameObject();
    done->SetActive(false);
    box.LabelActivated = Ref(done);
    // The upgrade's flash over the row: a glow its texts show through.
    auto* flash = Sprite(&row, "UpgradeEffect", "row_effect", kRowWidth, 20, 0, -55);
    flash->SetAlpha(0.5f);
    GameObject* effect = flash->GetGameObject();
    effect->SetActive(false);
    box.UpgradeEffect = Ref(effect);
}

// Serves both registered names of the artifact menu, so a change of layout here shows in both.
void BuildArtifactMenu(GameObject& root, ArtifactMenu& menu) {
    menu.CachedMenu = false;
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(30);
    // The screen's backdrop takes the taps meant for the screen it was opened over.
    platform::ui::UiTools::AddWidgetCollider(
        Sprite(&root, "Bg", "artifact_bg", 720, 1280, 0, 0)->GetGameObject());
    menu.btnReturn = Ref(Button(&root, "btnReturn", "btn_back", 90, 90, -300, 580));
    menu.btnHide = Ref(Button(&root, "btnHide", "btn_hide", 90, 90, 300, 580));
    // The name ends where its "+1" begins: the level reads as the name's.
    menu.ArtifactName = Ref(Label(&root, "ArtifactName", 300, -40, 560, 30));
    // Has the same place and size as ArtifactName, so the two are meant to be shown one at a time.
    menu.ArtifactZeroLevelName = Ref(Label(&root, "ArtifactZeroLevelName", 300, -40, 560, 30));
    menu.ArtifactLevel = Ref(Label(&root, "ArtifactLevel", 80, 154, 560, 30));
    // The name is 300 wide around -40 and ends at 110; the level is 80 wide around 154 and begins
    // at 114. Right and left alignment make the two texts meet across that gap of 4. Moving or
    // resizing one label means adjusting the other.
    menu.ArtifactName.Get(&root)->SetAlignment(platform::ui::TextAlignment::Right);
    menu.ArtifactZeroLevelName.Get(&root)->SetAlignment(platform::ui::TextAlignment::Right);
    menu.ArtifactLevel.Get(&root)->SetAlignment(platform::ui::TextAlignment::Left);
    menu._artifactName2 = Ref(Label(&root, "ArtifactName2", 300, 0, 250, 22));
    menu.ArtifactBigSprite = Ref(UiTools::AddWidget<Ui2DSprite>(&root, "ArtifactBigSprite"));
    menu.ArtifactBigSprite.Get(&root)->SetDimensions(260, 260);
    Place(menu.ArtifactBigSprite.Get(&root)->GetGameObject(), -160, 400);

    menu.ArtifactSkillIcon = Ref(Sprite(&root, "ArtifactSkillIcon", "", 80, 80, 60, 460));
    menu.ArtifactSkillName = Ref(Label(&root, "ArtifactSkillName", 200, 200, 480));
    UiLabel* skill = Label(&root, "ArtifactSkillDes", 280, 160, 410, 18);
    // The skill text may run over several lines, so the label's height follows its content.
    skill->SetOverflowMethod(UiLabel::Overflow::ResizeHeight);
    menu.ArtifactSkillDes = Ref(skill);
    menu._artifactExtraBuffName = Ref(Label(&root, "ExtraBuffName", 200, -120, 230));
    menu._artifactExtraBuffNum = Ref(Label(&root, "ExtraBuffNum", 120, 60, 230));
    menu._artifactExtraBuffHint = Ref(Label(&root, "ExtraBuffHint", 240, 220, 230, 18));
    menu._artifactExtraBuffActivated = Ref(Label(&root, "ExtraBuffActivated", 120, 220, 230, 18));
    menu._artifactExtraBuffActivated.Get(&root)->SetText("已激活");

    auto* list = UiTools::AddPanel(&root, "AttributeList");
    // One above the menu's own panel at 30, so the list is drawn over the backdrop.
    list->SetDepth(31);
    list->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    // The region's centre is half its height below the panel's origin, so the window runs from 0
    // down to -420. Rows laid out downwards from 0 start at its top edge.
    list->SetBaseClipRegion(
        {0, -kListHeight / 2.0f, kRowWidth + 20.0f, static_cast<float>(kListHeight)});
    Place(list->GetGameObject(), 0, 190);
    menu.AttributeListContainer = Ref(list->GetGameObject());
    // The template hangs on the menu's root and not in the list, so it does not count among the
    // list's rows.
    GameObject* row = Child(&root, "AttributeBoxTemplate");
    BuildAttributeRow(*row, *row->AddComponent<AttributeBox>());
    row->SetActive(false);
    menu.AttributeBoxPrefab = Ref(row);

    // The upgrade button, its cost and its red point share one parent, so switching this object
    // hides them together.
    GameObject* upgrade = Child(&root, "UpgradeGroup", 0, -400);
    menu.btnActivateGo = Ref(upgrade);
    UiLabel* caption = nullptr;
    menu.btnActivate = Ref(Button(upgrade, "btnActivate", "btn2", 220, 72, 150, 0, &caption));
    caption->SetText("升级");
    menu.btnActivateNum = Ref(Label(upgrade, "btnActivateNum", 100, -60, 0, 24));
    menu._activeCost = Ref(ItemCell(upgrade, "ActiveCost", -160, 0));
    GameObject* redPoint =
        Sprite(upgrade, "ActiveRedPoint", "red_point", 24, 24, 250, 30)->GetGameObject();
    redPoint->SetActive(false);
    menu.ActiveRedPoint = Ref(redPoint);
    // Sits at the same height as the upgrade group, whose place it can take. The label's own
    // object carries the name and is what gets switched on.
    GameObject* top = Label(&root, "btnAllActivated", 300, 0, -400, 26)->GetGameObject();
    top->GetComponent<UiLabel>()->SetText("已满级");
    top->SetActive(false);
    menu.btnAllActivated = Ref(top);
    menu._itemHave = Ref(ItemCell(&root, "ItemHave", -260, -520));
    // The upgrade's flash over the artifact: a glow its name and skill show through.
    auto* flash = Sprite(&root, "UpgradeEffect", "upgrade_effect", 400, 400, -160, 400);
    flash->SetAlpha(0.5f);
    GameObject* effect = flash->GetGameObject();
    effect->SetActive(false);
    menu._upgradeEffect = Ref(effect);
}

}  // namespace

namespace {

// The widgets of a general artifact box on `root`, which takes the clicks that select it.
void AddBoxParts(GameObject& root, ArtifactBox& box) {
    // The card's background sprite sits on the root itself, so the root can carry the collider
    // that takes the selecting click.
    auto* bg = root.AddComponent<UiSprite>();
    bg->SetSpriteName("box_bg");
    bg->SetDimensions(kBoxWidth, kBoxHeight);
    UiTools::AddWidgetCollider(&root);
    // The selection lights the card behind its picture and print.
    GameObject* frame =
        Sprite(&root, "SelectedFrame", "frame_selected", kBoxWidth + 8, kBoxHeight + 8, 0, 0)
            ->GetGameObject();
    // The frame is 8 units larger than the card in both directions, so 4 units show on each side
    // once it is switched on.
    frame->SetActive(false);
    box.SelectedFrame = Ref(frame);
    auto* picture = UiTools::AddWidget<Ui2DSprite>(&root, "BigIcon");
    // The picture leaves the card's lower part to its description, its two lines of features and
    // the detail button under them.
    picture->SetDimensions(200, 140);
    // At 140 high around 50, the picture covers 120 down to -20. The description follows from -23
    // to -47.
    Place(picture->GetGameObject(), 0, 50);
    box.BigIcon = Ref(picture);
    box.Icon = Ref(Sprite(&root, "Icon", "", 60, 60, -120, 110));
    // The name ends where its "+1" begins: the level reads as the name's.
    box.Name = Ref(Label(&root, "Name", 200, -10, 125));
    box.Level = Ref(Label(&root, "Level", 60, 124, 125));
    // The same joint as in the artifact menu: the name ends at -10 + 100 = 90 and the level begins
    // at 124 - 30 = 94.
    box.Name.Get(&root)->SetAlignment(platform::ui::TextAlignment::Right);
    box.Level.Get(&root)->SetAlignment(platform::ui::TextAlignment::Left);
    box.Description = Ref(Label(&root, "Description", 280, 0, -35, 16));
    // Two lines: on one a long features text shrank under 11 points.
    box.Features = Ref(UI::LayoutParts::Label(&root, "Features", 280, 44, 0, -72, 16));
    GameObject* redPoint =
        Sprite(&root, "RedPoint", "red_point", 24, 24, 145, 135)->GetGameObject();
    redPoint->SetActive(false);
    box.RedPoint = Ref(redPoint);
}

}  // namespace

// The general card has no detail button: BtnDetail stays unset, which the cell allows.
void BuildArtifactBox(GameObject& root) {
    AddBoxParts(root, *root.AddComponent<ArtifactBox>());
    UI::ReadablePrint::On(&root);
}

// Uses the common card parts through the base type and then adds what the vault alone needs: the
// detail and plot buttons, the in-battle mark, the effect parent and the unlock hint.
void BuildVaultArtifactBox(GameObject& root) {
    auto* box = root.AddComponent<VaultArtifactBox>();
    AddBoxParts(root, *box);
    UiLabel* detail = nullptr;
    box->BtnDetail = Ref(Button(&root, "BtnDetail", "btn_detail", 120, 48, 90, -125, &detail));
    detail->SetText("详情");
    GameObject* equipped =
        Sprite(&root, "InBattle", "in_battle", 80, 32, -110, -125)->GetGameObject();
    equipped->SetActive(false);
    box->_inBattleGo = Ref(equipped);
    auto* effects = UiTools::AddWidget<UI::MeshWidget>(&root, "EffectParent");
    Place(effects->GetGameObject(), 0, 40);
    box->_effectParent = Ref(effects);
    UiLabel* plot = nullptr;
    // Lies exactly over the detail button, with the same size and position. It starts hidden, and
    // whoever shows it should hide the other.
    GameObject* plotButton = Button(&root, "BtnPlot", "btn_plot", 120, 48, 90, -125, &plot);
    plot->SetText("剧情");
    plotButton->SetActive(false);
    box->_btnPlot = Ref(plotButton);
    UiLabel* hint = Label(&root, "UnlockHint", 280, 0, 0, 18);  // on the picture's foot
    hint->SetOverflowMethod(UiLabel::Overflow::ResizeHeight);
    hint->GetGameObject()->SetActive(false);
    box->_unlockHint = Ref(hint);
}

PlayArtifactAnim* AddUnlockAnimation(GameObject& mainMenu, GameObject& vaultIcon) {
    // On the menu's root, so that a copy of the menu finds the icon of its own.
    auto* anim = mainMenu.AddComponent<PlayArtifactAnim>();
    GameObject* root = Child(&mainMenu, "UnlockArtifactAnim");
    // While switched on, it covers the screen and takes the taps. It is taller than the 1280
    // backdrops of the menus, so it also reaches past them on longer screens.
    GameObject* mask = Sprite(root, "ClickMask", "mask", 720, 1560, 0, 0)->GetGameObject();
    UiTools::AddWidgetCollider(mask);
    mask->SetActive(false);
    anim->_clickMask = Ref(mask);
    GameObject* sequence[2] = {};
    // The third item of each tuple points at the component's own field, so the loop fills
    // animator1 with the In object and animator2 with the Out object.
    for (auto [i, name, ref] :
         {std::tuple{0, "In", &anim->animator1}, std::tuple{1, "Out", &anim->animator2}}) {
        GameObject* go = Child(root, name);
        ref->Set(go->AddComponent<platform::Animator>(
            platform::AnimatorController::FromJson("UnlockArtifact", kUnlockController)));
        // Both sequences rest inactive, which also hides the model and the masks created below
        // them.
        go->SetActive(false);
        sequence[i] = go;
    }
    // The model and the masks belong to their sequence: at rest the menu shows none of them.
    anim->ArtifactModel =
        Ref(Sprite(sequence[0], "ArtifactModel", "artifact_1", 160, 160, 0, 0)->GetGameObject());
    // An empty object that marks a position. It hangs on the common root, so it does not depend on
    // which sequence is active.
    anim->MiddlePoint = Ref(Child(root, "MiddlePoint", 200, 300));
    // The icon belongs to the caller's menu and is just referred to. It has to lie under mainMenu
    // for a copied menu to find its own.
    anim->ArtifactIcon.Set(&vaultIcon);
    anim->IconMask1 =
        Ref(Sprite(sequence[0], "IconMask1", "icon_mask", 100, 100, 0, 0)->GetGameObject());
    anim->IconMask2 =
        Ref(Sprite(sequence[1], "IconMask2", "icon_mask", 100, 100, 0, 0)->GetGameObject());
    return anim;
}

void RegisterAll() {
    ORVEX_MENU(VaultMenuLogic::MenuName, VaultMenuLogic, BuildVaultMenu);
    ORVEX_MENU(ArtifactMenu::MenuName, ArtifactMenu, BuildArtifactMenu);
    // The tower's menu name leads to the same class and builder as the ordinary artifact menu.
    ORVEX_MENU(ArtifactMenu::TowerMenuName, ArtifactMenu, BuildArtifactMenu);
    // The seams are set on every call: tests reset them between cases.
    InstallArtifactUnlock();
    UI::CardSeams& seams = UI::CardSeams::Current();
    seams.ArtifactCard = [](GameObject* parent) -> GameObject* {
        GameObject* card = GameObject::Create("ArtifactBox", parent);
        BuildArtifactBox(*card);
        return card;
    };
    // A card without an ArtifactBox is left alone, and a null artifact hides the card through
    // SetDescription.
    seams.ShowArtifact = [](GameObject* card, std::shared_ptr<Data::ArtifactData> artifact) {
        if (auto* box = card->GetComponent<ArtifactBox>())
            box->SetDescription(std::move(artifact));
    };
    // Row returns a pointer to a table row, so this picks the overload without ownership. An id
    // the table lacks gives null, which hides the card.
    seams.ShowArtifactRow = [](GameObject* card, std::uint32_t id) {
        if (auto* box = card->GetComponent<ArtifactBox>())
            box->SetDescription(ArtifactViews::Row(id));
    };
    // Takes a kind id, not the id of a piece held: the preview record is made from the kind.
    seams.OpenSupporterArtifactPreview = [](std::uint32_t kindId) {
        SupporterArtifactBox::OpenFirstGainDetail(
            Data::SupporterArtifactDataForUI::Preview(kindId));
    };
}

// Builds an item cell whose parts are known by object name alone: no reference is set on the
// ItemBox, so QualityFrame, Icon, Name and Count must keep their names. The component is added
// last, when these children already exist.
UI::ItemBox* ItemCell(GameObject* parent, const char* name, float x, float y) {
    GameObject* go = Sprite(parent, name, "0_1", 80, 80, x, y)->GetGameObject();
    Sprite(go, "QualityFrame", "0_1", 80, 80, 0, 0);
    Sprite(go, "Icon", "", 70, 70, 0, 0);
    Label(go, "Name", 120, 0, -54, 18);
    Label(go, "Count", 80, 20, -28, 18);
    return go->AddComponent<UI::ItemBox>();
}

}  // namespace Orvex::Artifacts::ArtifactLayouts
