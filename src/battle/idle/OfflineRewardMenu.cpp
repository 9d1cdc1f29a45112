#include "battle/idle/OfflineRewardMenu.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Messages/OnHookMsg.pb.h"
#include "app/LoadingMenuLogic.h"
#include "battle/idle/IdleSeams.h"
#include "platform/base/DateTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/engine/WaitUntil.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "platform/ui/UiWidget.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/KZExtensions.h"
#include "ui/widgets/MenuBaseExtensions.h"
#include "ui/widgets/UIJointCenter.h"

namespace Orvex::Data {
namespace {

using platform::GameObject;
using platform::ui::UiLabel;
using UI::TranslationManager;
namespace parts = UI::LayoutParts;

constexpr int kOfflineTimeText = 10770;   // "你离开的这段时间（{0}{1}）"
constexpr int kHoursText = 10771;         // "时"
constexpr int kUnderAMinuteText = 10772;  // "不到1分"
constexpr int kMinutesText = 10773;       // "分"
constexpr int kOfflineMonstersText = 10774;
constexpr int kFastBattleTimeText = 10775;  // "快速战斗（{0}时{1}分）"
constexpr int kFastBattleMonstersText = 10776;
constexpr int kFloorBossesText = 10777;  // "并击败了{0}{1}[-]个层主！"
constexpr double kSmallestFloat = 1.401298464324817e-45;

void Build(GameObject& root, OfflineRewardMenu&) {
    OfflineRewardMenu::BuildLayout(
        root, {{"Gold", "金币", 60}, {"Exp", "经验", 0}, {"Equip", "装备", -60}}, "FloorDiff");
}

}  // namespace

std::int64_t OfflineRewardMenu::SpanSeconds(const google::protobuf::Timestamp& from,
                                            const google::protobuf::Timestamp& to) {
    return (platform::DateTime::FromTimestamp(to.seconds(), to.nanos()) -
            platform::DateTime::FromTimestamp(from.seconds(), from.nanos()))
               .Ticks() /
           platform::TimeSpan::TicksPerSecond;
}

GameObject* OfflineRewardMenu::BuildRow(GameObject* rows, const char* name, const char* caption,
                                        float y) {
    // A blank sprite gives the row a size, so the centring moves the whole row.
    GameObject* row = parts::Sprite(rows, name, "", 400, 44, 0, y)->GetGameObject();
    parts::Label(row, "Caption", 160, -120, 0, 24)->SetText(caption);
    parts::Label(row, "Value", 240, 80, 0, 24);
    return row;
}

void OfflineRewardMenu::BuildLayout(GameObject& root, std::initializer_list<RewardRow> rows,
                                    const char* floorLine) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(70);
    // A veil dims the screen the report stands over and takes the taps that land on it: what it
    // covers reads as behind it.
    platform::ui::UiTools::AddWidgetCollider(
        parts::Sprite(&root, "Mask", "mask", 720, 1560, 0, 0)->GetGameObject());
    parts::Sprite(&root, "Bg", "dialog_bg", 640, 620, 0, 0)->SetDepth(1);
    parts::Label(&root, "OfflineTime", 560, 0, 240, 26);
    GameObject* column = parts::Child(&root, "Rows", 0, 60);
    for (const RewardRow& row : rows)
        BuildRow(column, row.name, row.caption, row.y);
    column->AddComponent<UI::UIJointCenter>()->SetAlign(UI::UIJointCenter::AlignType::Vertical);
    parts::Label(&root, "MonsterCount", 560, 0, -90, 24);
    parts::Label(&root, floorLine, 560, 0, -140, 24);
    parts::Button(&root, "btnReturn", "确定", "Label", 200, 64, 0, -240);
}

void OfflineRewardMenu::CenterRows(UI::UIJointCenter* center,
                                   std::initializer_list<GameObject*> rows) {
    if (center == nullptr)
        return;
    std::vector<platform::ui::UiWidget*> targets;
    for (GameObject* row : rows) {
        if (auto* widget = row ? row->GetComponent<platform::ui::UiSprite>() : nullptr)
            targets.push_back(widget);
    }
    center->SetTargets(targets);
}

void OfflineRewardMenu::Register() {
    static const bool registered = [] {
        ORVEX_MENU(MenuName, OfflineRewardMenu, Build);
        return true;
    }();
    (void)registered;
}

void OfflineRewardMenu::OnAwake() {
    UI::MenuBase::OnAwake();
    GameObject* root = GetGameObject();
    OfflineTime = UI::PartAt<UiLabel>(root, "OfflineTime");
    RewardGold = UI::PartAt<UiLabel>(root, "Rows/Gold/Value");
    RewardExp = UI::PartAt<UiLabel>(root, "Rows/Exp/Value");
    RewardEquip = UI::PartAt<UiLabel>(root, "Rows/Equip/Value");
    FloorDiff = UI::PartAt<UiLabel>(root, "FloorDiff");
    btnReturn = UI::PartAt<platform::ui::UiButton>(root, "btnReturn");
    _monsterCount = UI::PartAt<UiLabel>(root, "MonsterCount");
    _rewardGoldGo = root->Find("Rows/Gold");
    _rewardExpGo = root->Find("Rows/Exp");
    _rewardEquipGo = root->Find("Rows/Equip");
    center = UI::PartAt<UI::UIJointCenter>(root, "Rows");
    CenterRows(center, {_rewardGoldGo, _rewardExpGo, _rewardEquipGo});
}

std::string OfflineRewardMenu::NumColor() const {
    return UI::KZExtensions::Color2String(_numColor);
}

std::string OfflineRewardMenu::OfflineTimeText(std::int64_t seconds) {
    const std::int64_t span = std::max<std::int64_t>(seconds, 0);
    const std::int64_t hours = span / 3600;
    const std::int64_t minutes = span / 60 - hours * 60;
    const std::string hourPart =
        hours < 1 ? "" : std::to_string(hours) + TranslationManager::GetTransResultById(kHoursText);
    const std::string minutePart =
        span < 60 ? TranslationManager::GetTransResultById(kUnderAMinuteText)
                  : std::to_string(minutes) + TranslationManager::GetTransResultById(kMinutesText);
    return TranslationManager::FormatById(kOfflineTimeText, hourPart, minutePart);
}

std::int32_t OfflineRewardMenu::OfflineMonsters(std::int64_t seconds) {
    const double minutes = static_cast<double>(std::max<std::int64_t>(seconds, 0)) / 60.0;
    // Halves go to the even integer, as the engine's round-to-int does.
    return static_cast<std::int32_t>(std::nearbyint(static_cast<float>(minutes * 20.0)));
}

std::int32_t OfflineRewardMenu::FastBattleMinutes(std::int32_t totalFastBattleCount) {
    return FastBattleBaseMinutes +
           std::clamp(totalFastBattleCount - 1, 0, FastBattleMaxExtraMinutes);
}

platform::Routine OfflineRewardMenu::Init(const Message::ResponseMsg& msg) {
    platform::WeakRef<OfflineRewardMenu> self = this;
    if (btnReturn != nullptr) {
        btnReturn->SetOnClick([self] {
            if (self)
                self->unpopMe();
        });
    }
    if (msg.success()) {
        UI::Show(_rewardGoldGo, msg.rewardgold() != 0);
        if (msg.rewardgold() != 0) {
            UI::SetText(RewardGold, UI::MenuBaseExtensions::ToFormattedString(
                                        static_cast<std::int32_t>(msg.rewardgold())));
        }
        const bool hasExp = std::abs(msg.rewardexp()) >= kSmallestFloat;
        UI::Show(_rewardExpGo, hasExp);
        if (hasExp)
            UI::SetText(RewardExp, UI::MenuBaseExtensions::ToFormattedString(msg.rewardexp()));
        UI::Show(_rewardEquipGo, msg.equips_size() > 0);
        if (msg.equips_size() > 0)
            UI::SetText(RewardEquip, "x" + std::to_string(msg.equips_size()));
        if (center != nullptr)
            center->Reposition();
        UI::Show(FloorDiff ? FloorDiff->GetGameObject() : nullptr, msg.difffloor() != 0);
        if (msg.difffloor() != 0) {
            UI::SetText(FloorDiff, TranslationManager::FormatById(kFloorBossesText, NumColor(),
                                                                  msg.difffloor()));
        }
    }
    co_await platform::WaitUntil{
        [] { return GameObject::FindObjectOfType<App::LoadingMenuLogic>() == nullptr; }};
    if (!self)
        co_return;
    co_await platform::WaitForSeconds{CloseAfterSeconds};
    if (self)
        self->unpopMe();
}

void OfflineRewardMenu::Initialize(const Message::ResponseMsg& msg) {
    StartCoroutine(Init(msg));
    if (!msg.success())
        return;
    const std::int64_t span = SpanSeconds(msg.previousreport(), msg.lastreport());
    UI::SetText(OfflineTime, OfflineTimeText(span));
    UI::SetText(_monsterCount, TranslationManager::FormatById(kOfflineMonstersText, NumColor(),
                                                              OfflineMonsters(span)));
}

void OfflineRewardMenu::InitializeFastBattle(const Message::ResponseMsg& msg) {
    IdleSeams::SetGuideEnabled(false);
    StartCoroutine(Init(msg));
    if (!msg.success())
        return;
    const std::int32_t minutes = FastBattleMinutes(msg.totalfastbattlecount());
    UI::SetText(OfflineTime,
                TranslationManager::FormatById(kFastBattleTimeText, minutes / 60, minutes % 60));
    UI::SetText(_monsterCount, TranslationManager::FormatById(kFastBattleMonstersText, NumColor(),
                                                              MonstersPerMinute * minutes));
}

void OfflineRewardMenu::unpopMe(bool cached) {
    IdleSeams::SetGuideEnabled(true);
    IdleSeams::ContinueGuide();
    UI::MenuBase::unpopMe(cached);
}

}  // namespace Orvex::Data
