/*
 * Builds the object trees of the summoning screens in code and sets the references and timings
 * their components work with. RegisterMenus is the entry point: it installs the detail-view
 * handlers in DrawSeams, then registers the draw menu and the pool select menu with their
 * builders. BuildDrawMenu makes one circle, shares it among the effect steps, and adds a page
 * template for each configured pool. BuildSelectPoolMenu makes the cards that stand for those
 * pools. Both read the same DrawPoolSettings, and a pool's Kind decides its page's layout, its
 * component and its title.
 */
#include "features/shop/draw/DrawLayouts.h"

#include <memory>

#include "data/shop/DrawPoolSettings.h"
#include "features/shop/draw/DrawCircle.h"
#include "features/shop/draw/DrawDetail.h"
#include "features/shop/draw/DrawMenuLogic.h"
#include "features/shop/draw/DrawPoolPanels.h"
#include "features/shop/draw/DrawRewardBox.h"
#include "features/shop/draw/DrawSeams.h"
#include "features/shop/draw/DrawUI.h"
#include "features/shop/draw/NewSupporterDetail.h"
#include "features/shop/draw/SelectDrawPoolMenu.h"
#include "features/shop/draw/SummonInfo.h"
#include "features/shop/draw/SupporterFirstGainDraw.h"
#include "features/shop/draw/UIShowAllDrawReward.h"
#include "features/shop/draw/UIShowDrawEffect.h"
#include "features/gear/artifacts/SupporterArtifactBox.h"
#include "features/gear/artifacts/SupporterArtifactDetail.h"
#include "features/gear/supporters/SupporterBoxBase.h"
#include "features/gear/supporters/SupporterCardLayouts.h"
#include "features/gear/supporters/SupporterDetail.h"
#include "features/gear/supporters/SupporterDetailMenuLogic.h"
#include "ui/widgets/HintWidgets.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTable.h"
#include "platform/ui/UiTools.h"
#include "platform/ui/UiWidget.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/PopupMenus.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::Draw::DrawLayouts {
namespace {

using platform::GameObject;
using platform::ui::UiLabel;
using platform::ui::UiSprite;
using platform::ui::UiTools;

// The circle turns in a loop; the effect plays once from its "play" state.
constexpr const char* kCircleAnimation = R"({"clips": [{"name": "Turn", "length": 2, "loop": true}],
  "layers": [{"name": "Base", "defaultState": "Turn", "states": [{"name": "Turn", "clip": "Turn"}]}]})";
// The state names are lower case and the clip names are not: code that starts the effect has to
// name the state "play", not the clip "Play". Idle loops until then, while Play runs 1.4 seconds
// without looping.
constexpr const char* kEffectAnimation = R"({"clips": [{"name": "Idle", "length": 1, "loop": true},
  {"name": "Play", "length": 1.4}],
  "layers": [{"name": "Base", "defaultState": "idle", "states": [{"name": "idle", "clip": "Idle"},
  {"name": "play", "clip": "Play"}]}]})";

// T is deduced from the pointer, so a field of a base type needs it spelled out, as _bg in
// AddSummonInfo does with UiWidget.
template <class T>
platform::ui::ChildRef<T> RefTo(T* target) {
    platform::ui::ChildRef<T> ref;
    ref.Set(target);
    return ref;
}

// The position is relative to the parent, as it is in the helpers below that take x and y.
GameObject* Child(GameObject* parent, const std::string& name, float x = 0, float y = 0) {
    GameObject* go = UiTools::AddChild(parent, name);
    go->GetTransform()->SetLocalPosition({x, y, 0});
    return go;
}

UiSprite* Sprite(GameObject* parent, const std::string& name, const char* sprite, int w, int h,
                 float x = 0, float y = 0) {
    auto* s = UiTools::AddWidget<UiSprite>(parent, name);
    s->SetSpriteName(sprite);
    s->SetDimensions(w, h);
    s->GetTransform()->SetLocalPosition({x, y, 0});
    return s;
}

// The label comes back without text. Callers with a fixed caption set it on the result; the others
// leave it to be filled later.
UiLabel* Label(GameObject* parent, const std::string& name, int w, int h, float x, float y,
               int size = 20) {
    auto* l = UiTools::AddWidget<UiLabel>(parent, name);
    l->SetTrueTypeFont(UI::PopupMenus::Font());
    l->SetFontSize(size);
    l->SetDimensions(w, h);
    l->GetTransform()->SetLocalPosition({x, y, 0});
    return l;
}

// The sprite already has its size when the collider is added to it. The name goes to the object
// that holds all three parts, so a search by name finds the button itself.
platform::ui::UiButton* Button(GameObject* parent, const std::string& name, const char* sprite,
                               int w, int h, float x, float y) {
    GameObject* go = Sprite(parent, name, sprite, w, h, x, y)->GetGameObject();
    UiTools::AddWidgetCollider(go);
    return go->AddComponent<platform::ui::UiButton>();
}

platform::Animator* AddAnimator(GameObject* go, const char* name, const char* json) {
    return go->AddComponent<platform::Animator>(platform::AnimatorController::FromJson(name, json));
}

// Returns its argument, so a part can be built, switched off and stored in a reference in one
// expression.
GameObject* Hidden(GameObject* go) {
    go->SetActive(false);
    return go;
}

}  // namespace

// The circle comes back active, and _hideWhenCancel keeps its default of true. BuildDrawMenu hides
// its own circle after this call; another caller has to decide that for itself.
DrawCircle* AddDrawCircle(GameObject* parent, const std::string& name) {
    GameObject* root = Child(parent, name);
    auto* circle = root->AddComponent<DrawCircle>();
    circle->_timeBeforeAutoClick = AutoClickSeconds;
    circle->_feverModeSpeed = FeverSpeed;
    circle->_timeBeforeFade = FeverSeconds;
    circle->_animator = RefTo(AddAnimator(root, "DrawCircle", kCircleAnimation));
    // No tap area of its own: the menu's full-screen click mask hands its taps to the circle, and a
    // collider here would cover the mask for the reveal and the summary that follow.
    Sprite(root, "Circle", "draw_circle", 420, 420);
    return circle;
}

// The parts are nested by size around one centre: the effects are 124 wide and stand out 12 units
// on each side of the 100-wide frame, and the 84-wide icon leaves 8 units of the frame visible.
// The effects and the new hint start hidden, so a cell that has not been filled shows none of
// them.
DrawRewardBox* AddRewardBox(GameObject* parent, const std::string& name) {
    GameObject* root = Child(parent, name);
    auto* box = root->AddComponent<DrawRewardBox>();
    box->_legendarySupporterEffect = RefTo(
        Hidden(Sprite(root, "LegendaryEffect", "effect_legendary", 124, 124)->GetGameObject()));
    box->_epicSupporterEffect =
        RefTo(Hidden(Sprite(root, "EpicEffect", "effect_epic", 124, 124)->GetGameObject()));
    box->_qualityFrame = RefTo(Sprite(root, "QualityFrame", "0_1", 100, 100));
    box->_icon = RefTo(Sprite(root, "Icon", "", 84, 84));
    box->_newHint =
        RefTo(Hidden(Sprite(root, "NewHint", "new_hint", 40, 20, 36, 44)->GetGameObject()));
    auto* label = Label(root, "Name", 124, 48, 0, -78, 18);
    // A long name is made smaller to stay within its 124 units; the cells of the summary are only
    // 130 apart, so a wider name would run into the next one.
    label->SetOverflowMethod(UiLabel::Overflow::ShrinkContent);
    box->_name = RefTo(label);
    return box;
}

// The three quality markers share one place, since SetDescription activates at most one of them.
// The name spans -180 to 180 and a marker -250 to -190, which leaves 10 units between them.
DrawDetail* AddDrawDetail(GameObject* parent, const std::string& name) {
    GameObject* root = Child(parent, name);
    auto* detail = root->AddComponent<DrawDetail>();
    detail->_name = RefTo(Label(root, "Name", 360, 40, 0, 0, 28));
    detail->_rareGo =
        RefTo(Hidden(Sprite(root, "Rare", "mark_rare", 60, 30, -220, 0)->GetGameObject()));
    detail->_epicGo =
        RefTo(Hidden(Sprite(root, "Epic", "mark_epic", 60, 30, -220, 0)->GetGameObject()));
    detail->_legendaryGo = RefTo(
        Hidden(Sprite(root, "Legendary", "mark_legendary", 60, 30, -220, 0)->GetGameObject()));
    return detail;
}

// The circle is only referenced, so several steps can share one. The step's root comes back
// active, with just its Effect and Draw children switched off; the caller hides the root, as
// BuildDrawMenu does.
UIShowDrawEffect* AddDrawEffect(GameObject* parent, const std::string& name, DrawCircle* circle,
                                bool withItem) {
    GameObject* root = Child(parent, name);
    auto* step = root->AddComponent<UIShowDrawEffect>();
    GameObject* effect = Child(root, "Effect");
    Sprite(effect, "Glow", "draw_effect", 600, 600);
    step->_animator = RefTo(AddAnimator(effect, "DrawEffect", kEffectAnimation));
    GameObject* holder = Child(root, "Draw");
    step->_supporterDraw = RefTo(holder);
    // The cell hangs under the Draw holder, so it is shown and hidden together with it.
    if (withItem) {
        // The cell finds its parts when it wakes, so they come first.
        GameObject* item = Child(holder, "Item");
        Sprite(item, "QualityFrame", "0_1", 120, 120);
        Sprite(item, "Icon", "", 100, 100);
        Label(item, "Name", 200, 30, 0, -90);
        Label(item, "Count", 100, 26, 40, -40, 22);
        auto* cell = item->AddComponent<UI::ItemBox>();
        cell->_showDetail = false;
        step->_item = RefTo(cell);
    }
    step->_detail = RefTo(AddDrawDetail(root, "Detail"));
    step->_detail.Get(root)->GetTransform()->SetLocalPosition({0, -360, 0});
    step->_drawShowTime = ShowSeconds;
    step->_drawEffectTimeFirst = EffectFirstSeconds;
    step->_drawEffectTimeSecond = EffectSecondSeconds;
    step->_circle = RefTo(circle);
    effect->SetActive(false);
    holder->SetActive(false);
    return step;
}

// This step hides its own root, so the caller need not. Portrait is an empty holder, 120 units
// above the middle, that _supporterDraw refers to.
SupporterFirstGainDraw* AddFirstGain(GameObject* parent, const std::string& name) {
    GameObject* root = Child(parent, name);
    auto* step = root->AddComponent<SupporterFirstGainDraw>();
    Sprite(root, "Bg", "first_gain_bg", 720, 1280);
    step->_supporterDraw = RefTo(Child(root, "Portrait", 0, 120));
    step->_name = RefTo(Label(root, "Name", 400, 44, 0, -380, 32));
    step->_dialog = RefTo(Label(root, "Dialog", 600, 80, 0, -460, 22));
    step->_timeBeforeCanClick = TapGuardSeconds;
    root->SetActive(false);
    return step;
}

UIShowAllDrawReward* AddAllDrawReward(GameObject* parent, const std::string& name) {
    GameObject* root = Child(parent, name);
    auto* step = root->AddComponent<UIShowAllDrawReward>();
    Sprite(root, "Bg", "summary_bg", 720, 560);
    GameObject* cells = Child(root, "Cells", -260, 130);
    auto* grid = cells->AddComponent<platform::ui::UiGrid>();
    // Five columns 130 apart, starting at -260, end at 260, so each full line is centred on the
    // panel.
    grid->SetCellSize(130, 200);
    grid->SetMaxPerLine(5);
    for (int i = 0; i < SummaryCells; ++i) {
        DrawRewardBox* cell = AddRewardBox(cells, "Cell" + std::to_string(i));
        cell->GetTransform()->SetLocalPosition({130.0f * (i % 5), -200.0f * (i / 5), 0});
        // The list is in reading order, left to right and then down, so an index into it is also a
        // place on the screen.
        step->_rewardItems.push_back(RefTo(cell));
    }
    step->_timeBeforeCanClick = TapGuardSeconds;
    root->SetActive(false);
    return step;
}

namespace {

// Shared frame of the two detail panels. A type used as Panel needs the fields _detail, _btnClose
// and _timeBeforeCanClick. The panel comes back inactive, and its Detail child is an empty object
// at this point.
template <class Panel>
Panel* AddDetailPanel(GameObject* parent, const std::string& name) {
    GameObject* root = Child(parent, name);
    Sprite(root, "Bg", "detail_bg", 680, 1000);
    GameObject* detail = Child(root, "Detail");
    platform::ui::UiButton* close = Button(root, "btnClose", "btn_close", 60, 60, 300, 460);
    // Hidden before the panel comes to life, so that it wakes with its fields set.
    root->SetActive(false);
    auto* panel = root->AddComponent<Panel>();
    panel->_detail = RefTo(detail);
    panel->_btnClose = RefTo(close);
    panel->_timeBeforeCanClick = TapGuardSeconds;
    return panel;
}

}  // namespace

NewSupporterDetail* AddNewSupporterDetail(GameObject* parent, const std::string& name) {
    return AddDetailPanel<NewSupporterDetail>(parent, name);
}

NewSupporterArtifactDetail* AddNewSupporterArtifactDetail(GameObject* parent,
                                                          const std::string& name) {
    return AddDetailPanel<NewSupporterArtifactDetail>(parent, name);
}

SummonInfo* AddSummonInfo(GameObject* parent, const std::string& name) {
    GameObject* root = Child(parent, name);
    // Over the pool's page on a backdrop of its own, which takes the taps; its close button hides
    // it again (the menu's info button shows it).
    root->AddComponent<platform::ui::UiPanel>()->SetDepth(20);
    UiSprite* backdrop = Sprite(root, "Backdrop", "dialog_bg", 720, 1280, 0, 0);
    backdrop->SetDepth(-1);
    UiTools::AddWidgetCollider(backdrop->GetGameObject());
    Label(Button(root, "BtnClose", "btn2", 200, 70, 0, -560)->GetGameObject(), "Label", 180, 40, 0,
          0, 26)
        ->SetText("关闭");
    auto* info = root->AddComponent<SummonInfo>();
    info->_bg = RefTo<platform::ui::UiWidget>(Sprite(root, "Bg", "odds_bg", 640, 132, 0, 420));
    for (int i = 0; i < OddsLabels; ++i) {
        // Even labels go left and odd ones right, and the integer division keeps each pair on one
        // row. For i = 3, x is 160 and y is 470 - 33 = 437, so the name sits at 100 and its odds
        // at 260. The background spans 354 to 486, which takes four rows: 470, 437, 404 and 371.
        const float x = i % 2 == 0 ? -160.0f : 160.0f;
        const float y = 470.0f - 33.0f * (i / 2);
        info->_summonName.push_back(
            RefTo(Label(root, "Name" + std::to_string(i), 200, 28, x - 60, y)));
        info->_summonProp.push_back(
            RefTo(Label(root, "Prob" + std::to_string(i), 100, 28, x + 100, y)));
    }
    GameObject* tableGo = Child(root, "Table", 0, 300);
    auto* table = tableGo->AddComponent<platform::ui::UiTable>();
    table->SetColumns(1);
    table->SetSorting(platform::ui::UiTable::Sorting::Alphabetic);  // "LineD" before "LineD0"
    info->_table = RefTo(table);
    // The object names are sort keys here: D, F and H put legendary first, then epic, then rare. A
    // line named "LineD0" falls between LineD and LineF and so appears under its own heading.
    // Renaming a heading moves its group.
    info->_lineLegendary = RefTo(Label(tableGo, "LineD", 200, 30, 0, 0)->GetGameObject());
    info->_lineEpic = RefTo(Label(tableGo, "LineF", 200, 30, 0, 0)->GetGameObject());
    info->_lineRare = RefTo(Label(tableGo, "LineH", 200, 30, 0, 0)->GetGameObject());
    info->_lineLegendary.Get(root)->GetComponent<UiLabel>()->SetText("传说");
    info->_lineEpic.Get(root)->GetComponent<UiLabel>()->SetText("史诗");
    info->_lineRare.Get(root)->GetComponent<UiLabel>()->SetText("稀有");
    // The cells are 100 by 110, so this grid leaves 10 units between neighbours both ways. The
    // line length comes from SummonInfo::CellsPerLine, which keeps the template and the code that
    // fills it on one number.
    info->_summonInfoLinePrefab = platform::Prefab::Build("SummonInfoLine", [](GameObject& line) {
        auto* grid = line.AddComponent<platform::ui::UiGrid>();
        grid->SetCellSize(110, 120);
        grid->SetMaxPerLine(SummonInfo::CellsPerLine);
    });
    info->_summonSupporterPrefab = platform::Prefab::Build("SummonSupporter", [](GameObject& cell) {
        // The widget gives the cell a size before its collider is added; the card inside is drawn
        // at half scale to fit.
        auto* area = cell.AddComponent<platform::ui::UiWidget>();
        area->SetDimensions(100, 110);
        UiTools::AddWidgetCollider(&cell);
        auto* box = Supporters::SupporterCardLayouts::AddSupporterBox(&cell, "SupporterBox");
        box->GetTransform()->SetLocalScale({0.5f, 0.5f, 0.5f});
        // Taps go to the cell, not to the card's own button.
        if (auto* button = box->btnArrange.Get(box->GetGameObject()))
            if (auto* hit = button->GetGameObject()->GetComponent<platform::ui::UiCollider>())
                hit->SetEnabled(false);
    });
    return info;
}

// --- pool panels, the draw menu and the pool select menu -------------------------------------------

namespace {

// Returns the object and not the sprite, so that a count or cost label can be hung under the
// marker and hides along with it.
GameObject* Marker(GameObject* parent, const char* name, const char* sprite, float x, float y) {
    return Sprite(parent, name, sprite, 60, 60, x, y)->GetGameObject();
}

// Every panel kind but the friendship one uses this pair. The buttons are 240 wide and centred at
// -170 and 170, so there are 100 units between them. The timer label starts without text.
void AddDrawButtons(GameObject& root) {
    Label(
        Button(&root, DrawPanelParts::SingleDraw, "btn_draw", 240, 90, -170, -480)->GetGameObject(),
        "Label", 200, 40, 0, 0, 26)
        ->SetText("召唤1次");
    Label(Button(&root, DrawPanelParts::TenDraw, "btn_draw", 240, 90, 170, -480)->GetGameObject(),
          "Label", 200, 40, 0, 0, 26)
        ->SetText("召唤10次");
    Label(&root, DrawPanelParts::Timer, 240, 32, 0, 440, 24);
}

// The first two markers stand above the single-draw button, which spans -290 to -50, and the last
// two above the ten-draw button, from 50 to 290. Moving the buttons means moving these as well.
void AddTicketMarkers(GameObject& root) {
    Label(Marker(&root, DrawPanelParts::UseTicket, "icon_ticket", -230, -400), "TicketCount", 80,
          30, 50, 0, 22);
    GameObject* diamond = Marker(&root, DrawPanelParts::UseDiamond, "icon_diamond", -120, -400);
    Label(diamond, "Cost", 80, 30, 60, 0, 22);
    Label(Marker(&root, DrawPanelParts::UseTenTicket, "icon_ten_ticket", 110, -400),
          "TenTicketCount", 80, 30, 50, 0, 22);
    Marker(&root, DrawPanelParts::UseTenDiamond, "icon_diamond", 230, -400);
}

// A pool's name by its kind, on its card and its page: the two friendship pools share one, as do
// the event pools.
const char* PoolTitle(DrawPanelKind kind) {
    // There is no default case, so a compiler that warns about unhandled enumerators points out a
    // new kind. At run time a value without a case gets the event title.
    switch (kind) {
        case DrawPanelKind::Main:
            return "英雄召唤";
        case DrawPanelKind::Friend:
            return "友情召唤";
        case DrawPanelKind::FirstSpecial:
            return "限定召唤";
        case DrawPanelKind::ActivityRaid:
            return "节日召唤";
        case DrawPanelKind::Normal:
        case DrawPanelKind::Activity:
            break;
    }
    return "活动召唤";
}

// Each panel's root is a widget the size of the menu (the draw menu sizes it again), its pool's name
// at the head of its page.
GameObject& PanelRoot(GameObject& root, const char* background, DrawPanelKind kind) {
    auto* area = root.AddComponent<platform::ui::UiWidget>();
    area->SetDimensions(720, 1280);
    Sprite(&root, "Bg", background, 720, 1000);
    Label(&root, "PoolName", 300, 40, 0, 480, 30)->SetText(PoolTitle(kind));
    // Hands back the root it was given, so the call can stand as the argument of AddDrawButtons.
    // The argument is evaluated first, so the background exists before the buttons that go over
    // it.
    return root;
}

void BuildMainPanel(GameObject& root, const DrawPoolSetting& pool) {
    AddDrawButtons(PanelRoot(root, "pool_main", pool.Kind));
    AddTicketMarkers(root);
    Marker(&root, DrawUIParts::FreeSingle, "mark_free", -170, -400);
    GameObject* discount = Child(&root, DrawUIParts::Discount, 170, -330);
    Sprite(discount, "Badge", "discount_badge", 160, 60);
    // The offer's price in diamonds, right after the diamond's picture.
    Sprite(discount, "PriceIcon", "icon_diamond", 30, 30, -45, 0);
    Label(discount, "Price", 90, 30, 15, 0, 24)->SetAlignment(platform::ui::TextAlignment::Left);
    Label(discount, "Time", 160, 28, 0, 86, 20);  // above the offer, clear of the cost row
    // Makes two groups of numbered pictures. A count of 3 gives Off0 to Off2 with the pictures
    // discount_0 to discount_2, and a count of 0 leaves the group empty. Both groups stand at the
    // same place, as do the pictures within each, and all of them start active, so they overlap
    // until some are hidden.
    for (const auto& [group, count] : {std::pair{"Standard", pool.DiscountSprites},
                                       std::pair{"Tovrik", pool.DiscountSpritesTap}}) {
        GameObject* sprites = Child(discount, group, 0, 50);
        for (int i = 0; i < count; ++i)
            Sprite(sprites, "Off" + std::to_string(i), ("discount_" + std::to_string(i)).c_str(),
                   80, 40);
    }
    Marker(&root, DrawUIParts::MonthCard, "badge_month_card", 280, 300);
    GameObject* progress = Child(&root, DrawUIParts::ActivityProgress, 0, 300);
    Sprite(progress, "Back", "bar_back", 400, 24);
    auto* fill = Sprite(progress, "Fill", "bar_fill", 400, 24);
    // The bar component sits on an object of its own and drives its sibling Fill, which is as
    // large as Back, so a full bar covers the back completely.
    GameObject* bar = Child(progress, "Bar");
    bar->AddComponent<platform::ui::UiProgressBar>()->SetForeground(fill);
    Label(progress, "Percent", 100, 28, 240, 0, 22);
    // The two buttons share one place and the two tips below share another, so showing both of a
    // pair would draw one over the other.
    for (const char* ar : {DrawUIParts::ArOpen, DrawUIParts::ArClose})
        Button(&root, ar, "btn_ar", 80, 80, 300, -300);
    for (const char* tip : {DrawUIParts::ArOpenTip, DrawUIParts::ArReadyTip})
        Label(&root, tip, 300, 30, 0, -250, 22);
}

// The friendship points' picture (item 100018).
constexpr const char* kFriendCoinIcon = "icon_friend_coin";

void BuildFriendPanel(GameObject& root, const DrawPoolSetting& pool) {
    // A friendship page has one draw button in the middle instead of the single and ten-draw pair,
    // so it uses neither AddDrawButtons nor AddTicketMarkers.
    PanelRoot(root, "pool_friend", pool.Kind);
    Label(Button(&root, DrawPanelParts::Draw, "btn_draw", 260, 90, 0, -480)->GetGameObject(),
          "Label", 200, 40, 0, 0, 26)
        ->SetText("召唤");
    Button(&root, DrawPanelParts::FluctAd, "btn_ad", 90, 90, 250, -480);
    // The points held and the points a draw costs, each beside the friendship points' icon (the
    // cost's hides with it on a free draw).
    Sprite(Label(&root, DrawPanelParts::CoinCount, 100, 30, 0, -330, 24)->GetGameObject(), "Icon",
           kFriendCoinIcon, 36, 36, -60, 0);
    Label(&root, DrawPanelParts::DrawCount, 200, 30, 0, -370, 24);
    Sprite(Label(&root, DrawPanelParts::Cost, 70, 30, -190, -480, 24)->GetGameObject(), "Icon",
           kFriendCoinIcon, 36, 36, -50, 0);
    Label(&root, DrawPanelParts::RewardCount, 100, 30, 200, -400, 24);
}

// Callers build the tree first and settle it afterwards, so the component is added when its parts
// already exist. The two costs are copied for NormalDrawUI and the types derived from it; for any
// other panel that block is dropped at compile time, so such a type need not have the fields.
template <class Panel>
Panel* Settle(GameObject& root, const DrawPoolSetting& pool) {
    auto* panel = root.AddComponent<Panel>();
    panel->_poolId = pool.PoolId;
    if constexpr (std::is_base_of_v<NormalDrawUI, Panel>) {
        panel->_singleDrawCost = pool.SingleDrawCost;
        panel->_tenDrawCost = pool.TenDrawCost;
    }
    return panel;
}

}  // namespace

namespace {

// A static inside a function is created on first use, so a handler can be installed from any other
// file without depending on the order in which globals are initialised.
ActivityPoolPanel& ActivityPanel() {
    static ActivityPoolPanel add;
    return add;
}

}  // namespace

// The last handler installed wins, and an empty one brings back the plain NormalDrawUI. It is read
// when an activity page's build function runs, so it has to be installed before that.
void InstallActivityPoolPanel(ActivityPoolPanel add) {
    ActivityPanel() = std::move(add);
}

// The setting is captured by value: the build function has its own copy and does not depend on the
// caller's object staying alive. The template's name carries the pool's id, so pool 7 gives
// "DrawPool7".
std::shared_ptr<platform::Prefab> PoolPanelTemplate(const DrawPoolSetting& pool) {
    return platform::Prefab::Build(
        "DrawPool" + std::to_string(pool.PoolId), [pool](GameObject& root) {
            switch (pool.Kind) {
                case DrawPanelKind::Main:
                    BuildMainPanel(root, pool);
                    Settle<DrawUI>(root, pool);
                    break;
                case DrawPanelKind::Friend:
                    BuildFriendPanel(root, pool);
                    Settle<FriendDrawUI>(root, pool);
                    break;
                case DrawPanelKind::ActivityRaid: {
                    AddDrawButtons(PanelRoot(root, "pool_raid", pool.Kind));
                    AddTicketMarkers(root);
                    // Settle covers the pool id and the costs; the two ticket ids are added for
                    // this kind alone.
                    auto* panel = Settle<ActivityRaidDrawUI>(root, pool);
                    panel->_drawTicketId = pool.DrawTicketId;
                    panel->_tenDrawTicketId = pool.TenDrawTicketId;
                    break;
                }
                case DrawPanelKind::FirstSpecial:
                    AddDrawButtons(PanelRoot(root, "pool_first", pool.Kind));
                    Settle<FirstSpecialDraw>(root, pool);
                    break;
                case DrawPanelKind::Normal:
                    AddDrawButtons(PanelRoot(root, "pool_normal", pool.Kind));
                    Settle<NormalDrawUI>(root, pool);
                    break;
                case DrawPanelKind::Activity: {
                    AddDrawButtons(PanelRoot(root, "pool_activity", pool.Kind));
                    // The installed handler may add a panel type of its own, so Settle, which
                    // needs the type at compile time, is not used. The handler must return a panel
                    // and not null, as the result is written to straight away. The id and costs
                    // set here replace any values the handler gave them.
                    NormalDrawUI* panel =
                        ActivityPanel() ? ActivityPanel()(root) : root.AddComponent<NormalDrawUI>();
                    panel->_poolId = pool.PoolId;
                    panel->_singleDrawCost = pool.SingleDrawCost;
                    panel->_tenDrawCost = pool.TenDrawCost;
                    break;
                }
            }
        });
}

void BuildDrawMenu(GameObject& root, DrawMenuLogic& menu) {
    auto* area = root.AddComponent<platform::ui::UiWidget>();
    area->SetDimensions(720, 1280);
    // The backdrop lies at -2, the click mask at -1 and the other parts from 0 up. Raising the
    // mask to the level of the pages would let it compete with them for taps.
    Sprite(&root, DrawMenuParts::Background, "draw_bg", 720, 1280)->SetDepth(-2);
    // Below every page and button (each counts its depth from 0 under its own parent), so that it
    // takes only the taps nothing else takes.
    UiSprite* mask = Sprite(&root, DrawMenuParts::ClickMask, "", 720, 1280);
    mask->SetDepth(-1);
    UiTools::AddWidgetCollider(mask->GetGameObject());
    Child(&root, DrawMenuParts::Pages);
    GameObject* arrows = Child(&root, DrawMenuParts::Arrows);
    // The red point is a child of its arrow and the count a child of the point, so hiding the
    // arrow hides all three.
    for (const auto& [name, x] : {std::pair{"BtnLeft", -320.0f}, std::pair{"BtnRight", 320.0f}}) {
        GameObject* arrow = Button(arrows, name, "btn_arrow", 70, 110, x, 0)->GetGameObject();
        GameObject* point = Sprite(arrow, "RedPoint", "red_point", 36, 36, 24, 44)->GetGameObject();
        Label(point, "Count", 36, 24, 0, 0, 18);
    }
    Button(&root, DrawMenuParts::Return, "btn_return", 90, 90, -300, 580);
    Button(&root, DrawMenuParts::Info, "btn_info", 70, 70, 300, 580);
    // Made before the effect steps, because each of them keeps a reference to it. Hidden works on
    // the object, so the component is fetched from it again.
    DrawCircle* circle = Hidden(AddDrawCircle(&root, DrawMenuParts::Circle)->GetGameObject())
                             ->GetComponent<DrawCircle>();
    // Only the third group of names, kind 2, gets an item cell. The order of the groups in Effects
    // is therefore tied to this test: swapping two of them would give the cell to the wrong steps.
    for (int kind = 0; kind < 3; ++kind) {
        for (const char* name : DrawMenuParts::Effects[kind])
            Hidden(AddDrawEffect(&root, name, circle, kind == 2)->GetGameObject());
    }
    AddFirstGain(&root, DrawMenuParts::FirstGain);
    AddAllDrawReward(&root, DrawMenuParts::Summary);
    GameObject* odds = AddSummonInfo(&root, DrawMenuParts::Info_)->GetGameObject();
    odds->SetActive(false);
    // The info button shows the odds panel of the page on show.
    auto* shows = root.AddComponent<UI::UIInfomation>();
    // Both lookups go by name, so the Info button and the odds panel have to exist by now, and
    // "BtnClose" has to match the name used in AddSummonInfo.
    shows->_btnInfo.Set(root.Find(DrawMenuParts::Info));
    shows->_infoGo.Set(odds);
    shows->_btnClose.Set(odds->Find("BtnClose"));
    // Each pool gets its own page, in the order of Pools(). Both friendship pools are included
    // here, unlike on the select menu.
    for (const auto& [id, pool] : DrawPoolSettings::Client().Pools())
        menu._drawUiPrefabs.push_back(PoolPanelTemplate(pool));
}

namespace {

// Card is the selector component that runs the card; the layout is the same for all of them. The
// pool id picks the names: pool 3 gives the template "PoolCard3" and the picture "pool_card_3", so
// a new pool needs a picture of that name.
template <class Card>
std::shared_ptr<platform::Prefab> CardTemplate(std::uint32_t poolId, std::int32_t sortOrder,
                                               DrawPanelKind kind) {
    return platform::Prefab::Build(
        "PoolCard" + std::to_string(poolId), [poolId, sortOrder, kind](GameObject& root) {
            auto* area = root.AddComponent<platform::ui::UiWidget>();
            area->SetDimensions(640, 160);
            Sprite(&root, "Bg", ("pool_card_" + std::to_string(poolId)).c_str(), 640, 160);
            // The button is as large as the card, so a tap anywhere on the card counts as
            // confirming it.
            Button(&root, DrawSelectParts::Confirm, "btn_confirm", 640, 160, 0, 0);
            Label(&root, "Title", 300, 40, -150, 50, 30)->SetText(PoolTitle(kind));
            GameObject* point =
                Sprite(&root, "RedPoint", "red_point", 40, 40, 290, 60)->GetGameObject();
            Label(point, "Count", 40, 26, 0, 0, 20);
            Label(&root, DrawSelectParts::Timer, 220, 30, 180, -60, 22);
            auto* card = root.AddComponent<Card>();
            card->_poolId = poolId;
            card->_sortOrder = sortOrder;
        });
}

}  // namespace

void BuildSelectPoolMenu(GameObject& root, SelectDrawPoolMenu& menu) {
    auto* area = root.AddComponent<platform::ui::UiWidget>();
    area->SetDimensions(720, 1280);
    // It covers the town's buttons over the bottom bar: it takes the taps there, as they are not
    // seen.
    UiTools::AddWidgetCollider(Sprite(&root, "Bg", "select_pool_bg", 720, 1280)->GetGameObject());
    Button(&root, DrawSelectParts::Return, "btn_return", 90, 90, -300, 580);
    auto* grid = Child(&root, DrawSelectParts::Grid, 0, 420)->AddComponent<platform::ui::UiGrid>();
    // Six cards end above the bottom bar's row of buttons.
    grid->SetCellSize(640, 170);
    // One card per line, each 160 high in a step of 170, which leaves 10 units between them. With
    // the first at 420, the sixth comes to 420 - 5 * 170 = -430.
    grid->SetMaxPerLine(1);
    menu._firstInterval = SelectFirstSeconds;
    menu._interval = SelectIntervalSeconds;
    // The friend pools are one summons to the player, open side by side: one card, the first
    // pool's, as two would read "友情召唤" twice (the draw menu pages through both).
    bool friendCard = false;
    for (const auto& [id, pool] : DrawPoolSettings::Client().Pools()) {
        const auto order = static_cast<std::int32_t>(id);
        if (pool.Kind == DrawPanelKind::Friend) {
            if (friendCard)
                continue;
            // The flag is set by the first friendship pool met, so the order of Pools() decides
            // which pool id the shared card carries.
            friendCard = true;
        }
        switch (pool.Kind) {
            // This pool is given sort order 0 while the others use their own id, so with ids above
            // 0 it has the lowest value whatever its id is.
            case DrawPanelKind::FirstSpecial:
                menu._selectPoolPrefabs.push_back(
                    CardTemplate<FirstPoolSelector>(id, 0, pool.Kind));
                break;
            case DrawPanelKind::ActivityRaid:
                menu._selectPoolPrefabs.push_back(
                    CardTemplate<ActivityRaidPoolSelector>(id, order, pool.Kind));
                break;
            case DrawPanelKind::Normal:
                menu._selectPoolPrefabs.push_back(
                    CardTemplate<ActivityPoolSelector>(id, order, pool.Kind));
                break;
            // Main, Friend and Activity pools arrive here. A Normal pool does not: it takes
            // ActivityPoolSelector above.
            default:
                menu._selectPoolPrefabs.push_back(
                    CardTemplate<DrawPoolSelector>(id, order, pool.Kind));
                break;
        }
    }
}

namespace {

// The reveal shows a drawn supporter in the supporter area's own detail view and menu.
void InstallSupporterDetail() {
    DrawSeams& draw = DrawSeams::Current();
    // The cast gives null for a null menu as well as for a menu of another class, and the call
    // then does nothing.
    draw.SupporterDetailMenuShowAsFirstGain = [](UI::MenuBase* menu) {
        if (auto* detail = dynamic_cast<Supporters::SupporterDetailMenuLogic*>(menu))
            detail->ShowAsFirstGain();
    };
    // The draw's reveal shows a drawn supporter in the detail panel of its own layout.
    const auto panel = [](platform::GameObject* object) {
        return object != nullptr ? object->GetComponent<Supporters::SupporterDetail>() : nullptr;
    };
    // The helper is captured by copy, since it is a local that no longer exists when the handler
    // is called. An object that is null or has no SupporterDetail is passed over, here and in the
    // two handlers below.
    draw.SupporterDetailInit = [panel](platform::GameObject* object, std::uint32_t supporterId) {
        if (Supporters::SupporterDetail* detail = panel(object))
            detail->Init(supporterId);
    };
    draw.SupporterDetailRefresh = [panel](platform::GameObject* object) {
        if (Supporters::SupporterDetail* detail = panel(object))
            detail->Init();
    };
    draw.SupporterDetailShowAsFirstGain = [panel](platform::GameObject* object) {
        if (Supporters::SupporterDetail* detail = panel(object))
            detail->ShowAsFirstGain();
    };
}

// The reveal shows a drawn supporter artifact in the artifact area's own detail view, by the
// artifacts' display names.
void InstallSupporterArtifactDetail() {
    DrawSeams& draw = DrawSeams::Current();
    // The component is looked up on every call and not remembered, so no pointer to it outlives
    // its panel. A null panel, or one without the component, is ignored.
    draw.SupporterArtifactDetailInit =
        [](platform::GameObject* panel,
           const std::shared_ptr<Data::SupporterArtifactDataForUI>& piece) {
            if (auto* detail =
                    panel ? panel->GetComponent<Artifacts::SupporterArtifactDetail>() : nullptr)
                detail->Init(piece);
        };
    draw.SupporterArtifactDetailShowStory = [](platform::GameObject* panel) {
        if (auto* detail =
                panel ? panel->GetComponent<Artifacts::SupporterArtifactDetail>() : nullptr)
            detail->ShowStory();
    };
    draw.SupporterArtifactName = [](const std::string& name) {
        return Artifacts::SupporterArtifactBox::GetNameTranslation(name);
    };
}

}  // namespace

// The handlers are assigned to DrawSeams, so a second call replaces them with the same ones. They
// go in before the menus are registered, so they are in place for any menu opened from these
// templates.
void RegisterMenus() {
    InstallSupporterDetail();
    InstallSupporterArtifactDetail();
    ORVEX_MENU("LuckyDrawMenu", DrawMenuLogic, BuildDrawMenu);
    ORVEX_MENU("SelectPoolMenu", SelectDrawPoolMenu, BuildSelectPoolMenu);
}

}  // namespace Orvex::Draw::DrawLayouts
