/*
 * Builds the dialog the offline report menus share, finds its parts again and fills them.
 * BuildLayout names the objects and FindParts looks them up by those names, so the two must agree.
 * A derived menu then sets its rows with ShowRow, calls Recentre once their visibility is settled,
 * and closes through WireReturn or CloseAfterLoading. The time and monster texts come from static
 * helpers that work on a span in seconds.
 */
#include "battle/idle/OfflineReportMenu.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <google/protobuf/timestamp.pb.h>

#include "app/LoadingMenuLogic.h"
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
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/KZExtensions.h"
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
// The smallest positive float, so HasExp treats as nothing what a float could not tell from zero.
constexpr double kSmallestFloat = 1.401298464324817e-45;

// A caption and a "Value" label on a blank sprite: the sprite gives the row a size, so the centring
// moves the whole row.
void BuildRow(GameObject* rows, const char* name, const char* caption, float y) {
    GameObject* row = parts::Sprite(rows, name, "", 400, 44, 0, y)->GetGameObject();
    parts::Label(row, "Caption", 160, -120, 0, 24)->SetText(caption);
    parts::Label(row, "Value", 240, 80, 0, 24);
}

}  // namespace

// Subtracts at tick precision and divides last, so a fraction of a second is dropped from the
// difference and not from each end. 10.9 s to 12.1 s gives 1, where cutting both ends first would
// give 2.
std::int64_t OfflineReportMenu::SpanSeconds(const google::protobuf::Timestamp& from,
                                            const google::protobuf::Timestamp& to) {
    return (platform::DateTime::FromTimestamp(to.seconds(), to.nanos()) -
            platform::DateTime::FromTimestamp(from.seconds(), from.nanos()))
               .Ticks() /
           platform::TimeSpan::TicksPerSecond;
}

void OfflineReportMenu::BuildLayout(GameObject& root, std::initializer_list<RewardRow> rows,
                                    const char* floorLine) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(70);
    // A veil dims the screen the report stands over and takes the taps that land on it: what it
    // covers reads as behind it.
    platform::ui::UiTools::AddWidgetCollider(
        parts::Sprite(&root, "Mask", "mask", 720, 1560, 0, 0)->GetGameObject());
    parts::Sprite(&root, "Bg", "dialog_bg", 640, 620, 0, 0)->SetDepth(1);
    parts::Label(&root, "OfflineTime", 560, 0, 240, 26);
    GameObject* column = parts::Child(&root, "Rows", 0, 60);
    // Each row's name becomes its object name under "Rows"; FindParts reaches it as "Rows/" plus
    // that name.
    for (const RewardRow& row : rows)
        BuildRow(column, row.name, row.caption, row.y);
    column->AddComponent<UI::UIJointCenter>()->SetAlign(UI::UIJointCenter::AlignType::Vertical);
    parts::Label(&root, "MonsterCount", 560, 0, -90, 24);
    parts::Label(&root, floorLine, 560, 0, -140, 24);
    parts::Button(&root, "btnReturn", "确定", "Label", 200, 64, 0, -240);
}

// A negative span counts as 0. The hour part is left out below one hour, and the minute part is
// what remains after whole hours: 3725 s gives 1 hour and 62 - 60 = 2 minutes, 3600 s gives 1 hour
// and 0 minutes, and 45 s gives no hour part and the "under a minute" text.
std::string OfflineReportMenu::OfflineTimeText(std::int64_t seconds) {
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

// Twenty monsters a minute, with seconds counted as fractions of a minute: 90 s is 1.5 minutes and
// gives 30, 50 s gives 16.67 and rounds to 17. A negative span gives 0.
std::int32_t OfflineReportMenu::OfflineMonsters(std::int64_t seconds) {
    const double minutes = static_cast<double>(std::max<std::int64_t>(seconds, 0)) / 60.0;
    // Halves go to the even integer, as the engine's round-to-int does.
    return static_cast<std::int32_t>(std::nearbyint(static_cast<float>(minutes * 20.0)));
}

// Rows and names are paired by position, so `names` needs at least as many entries as `rows`, in
// the same order. A row that is not found keeps a null Go and is left out of the centring.
void OfflineReportMenu::FindParts(const char* floorLine, std::initializer_list<Row*> rows,
                                  std::initializer_list<const char*> names) {
    GameObject* root = GetGameObject();
    _offlineTime = UI::PartAt<UiLabel>(root, "OfflineTime");
    _monsterCount = UI::PartAt<UiLabel>(root, "MonsterCount");
    _floorLine = UI::PartAt<UiLabel>(root, floorLine);
    _btnReturn = UI::PartAt<platform::ui::UiButton>(root, "btnReturn");
    _center = UI::PartAt<UI::UIJointCenter>(root, "Rows");
    std::vector<platform::ui::UiWidget*> targets;
    auto name = names.begin();
    for (Row* row : rows) {
        const std::string path = std::string("Rows/") + *name++;
        row->Go = root->Find(path);
        row->Value = UI::PartAt<UiLabel>(root, path + "/Value");
        // The centring takes the sprite of the row and not its labels, because the sprite carries
        // the row's size.
        if (auto* widget = row->Go ? row->Go->GetComponent<platform::ui::UiSprite>() : nullptr)
            targets.push_back(widget);
    }
    if (_center != nullptr)
        _center->SetTargets(targets);
}

// A hidden row keeps its old text; the value is written just when the row is shown.
void OfflineReportMenu::ShowRow(const Row& row, bool shown, const std::string& value) {
    UI::Show(row.Go, shown);
    if (shown)
        UI::SetText(row.Value, value);
}

bool OfflineReportMenu::HasExp(double exp) {
    return std::abs(exp) >= kSmallestFloat;
}

void OfflineReportMenu::Recentre() {
    if (_center != nullptr)
        _center->Reposition();
}

// The number colour opens a colour run inside the text, so it is passed as the first argument,
// ahead of the count.
void OfflineReportMenu::ShowFloorLine(std::int32_t textId, std::int64_t floors) {
    UI::Show(_floorLine ? _floorLine->GetGameObject() : nullptr, floors != 0);
    if (floors != 0)
        UI::SetText(_floorLine, TranslationManager::FormatById(textId, NumColor(), floors));
}

std::string OfflineReportMenu::NumColor() const {
    return UI::KZExtensions::Color2String(_numColor);
}

void OfflineReportMenu::WireReturn() {
    if (_btnReturn == nullptr)
        return;
    // The click handler holds a weak reference, so a click that arrives after the menu is gone
    // does nothing.
    platform::WeakRef<OfflineReportMenu> self = this;
    _btnReturn->SetOnClick([self] {
        if (self)
            self->unpopMe();
    });
}

// The menu can be closed by its button and destroyed during either wait, so the weak reference is
// tested after each one before a member is used. The delay starts once no loading menu is found,
// so the report stays readable for its full time after loading.
platform::Routine OfflineReportMenu::CloseAfterLoading() {
    platform::WeakRef<OfflineReportMenu> self = this;
    co_await platform::WaitUntil{
        [] { return GameObject::FindObjectOfType<App::LoadingMenuLogic>() == nullptr; }};
    if (!self)
        co_return;
    co_await platform::WaitForSeconds{CloseAfterSeconds};
    if (self)
        self->unpopMe();
}

}  // namespace Orvex::Data
