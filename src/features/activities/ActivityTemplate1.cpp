/*
 * Fills an activity hub's banner and list pages from the config tables and the player's activity
 * record. Init on either page stores the ids it is given, then draws picture, texts and button or
 * rows; a repeat call with the same record object is ignored. On the banner, Start wires the
 * button once and OnBtnClick later reads what Init stored. On the list page, Init must set the key
 * and inner index before SetTime and the row builders run, since those read them back from the
 * object.
 */
#include "features/activities/ActivityTemplate1.h"

#include "data/activities/ActivityChargeTable.h"
#include "data/activities/ActivityTable.h"
#include "data/progression/MenuRouteTable.h"
#include "features/activities/ActivityWidgets.h"
#include "framework/ClientTime.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/base/StringFormat.h"
#include "platform/io/SafeName.h"
#include "platform/base/TimeSpan.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MenuBase.h"
#include "ui/menu/UIManager.h"
#include "ui/widgets/CaptionLooks.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Activities {

namespace {

using platform::GameObject;

// The page picture from a config name; a name that is not a plain file name shows nothing.
void SetPicture(GameObject* root, const char* path, const std::string& img) {
    // A page without this child, or a child without a sprite, simply has no picture; nothing is
    // logged.
    GameObject* go = root->Find(path);
    auto* sprite = go ? go->GetComponent<platform::ui::UiSprite>() : nullptr;
    if (!sprite)
        return;
    // The name becomes the resource path "AcitivityImgs/" + name.
    if (!platform::SafeName::IsPlainName(img)) {
        Flint::FlintLog::LogError("activity picture name refused: " + img);
        sprite->SetSpriteName({});
        return;
    }
    sprite->SetSpriteName("AcitivityImgs/" + img);
}

// A window bound: absolute for real-time rows, else a span after the server's opening.
bool Bound(const std::string& real, const std::string& span, bool realTime,
           platform::DateTime& out) {
    // Real-time rows carry a full date and ignore the span text. The others count from the
    // server's opening: a span of three days on a server opened on 1 May at 00:00 gives 4 May at
    // 00:00.
    if (realTime)
        return platform::DateTime::TryParse(real, out);
    platform::TimeSpan offset;
    if (!platform::TimeSpan::TryParse(span, offset))
        return false;
    out = Flint::ClientTime::ServerOpenTime + offset;
    return true;
}

// Works for both activity tables, whose rows offer the same window fields. `text` is written only
// on success, so SetTime can try the second table after a failure and still hold an empty text if
// that fails too.
template <class Table, class Inner>
bool WindowText(const Table& table, std::uint32_t key, const Inner& inner, std::string& text) {
    platform::DateTime start;
    platform::DateTime end;
    if (inner.isloop()) {
        // An exception from the loop calculation ends here as a logged false, so Init can still go
        // on to the description and the rows.
        try {
            table.GetLoopTime(key, Flint::ClientTime::Now(), Flint::ClientTime::ServerOpenTime,
                              start, end);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError("activity " + std::to_string(key) + ": " + e.what());
            return false;
        }
    } else if (!Bound(inner.startrealtime(), inner.starttime(), inner.isrealtime(), start) ||
               !Bound(inner.endrealtime(), inner.endtime(), inner.isrealtime(), end)) {
        Flint::FlintLog::LogError("activity " + std::to_string(key) + ": window does not read");
        return false;
    }
    text = ActivityTemplate2::FormatTime(start, end);
    return true;
}

}  // namespace

// The handler holds the page weakly, so a press after the page is gone does nothing. It reads the
// type and link at press time, so Start may run before Init: with _type still 0 a press has no
// effect.
void ActivityTemplate1::Start() {
    if (GameObject* btn = GetGameObject()->Find("btn")) {
        if (auto* button = btn->GetComponent<platform::ui::UiButton>()) {
            platform::WeakRef<ActivityTemplate1> self = this;
            button->SetOnClick([self] {
                if (self)
                    self->OnBtnClick();
            });
        }
    }
}

void ActivityTemplate1::Init(std::uint32_t id, std::uint32_t type, std::uint32_t templ,
                             std::int32_t index,
                             const std::shared_ptr<Data::ActivityData::OneActivity>& data) {
    (void)templ;
    // The record object is the redraw guard. The same pointer means the page is already drawn; a
    // null record on a fresh page also matches and draws nothing.
    if (data == _data)
        return;
    // Stored before the config lookup, so a type 2 button can still claim by id when the config
    // row is missing.
    _data = data;
    _type = type;
    _id = id;
    auto table = Config::ActivityTable::Instance();
    const auto* entry = table ? table->Contents().Find(id) : nullptr;
    // The index is checked against the list because protobuf's indexed accessor does not check its
    // range in release builds.
    if (!entry || index < 0 || index >= entry->value().repeatedactivities_size()) {
        Flint::FlintLog::LogError("Activity配置不包含key:" + std::to_string(id));
        return;
    }
    const auto& inner = entry->value().repeatedactivities(index);
    GameObject* root = GetGameObject();
    SetPicture(root, "img", inner.img());
    UI::SetTextAt(root, "btn/txt", Flint::FlintExtensions::ToLocalization(inner.button()));
    _link = static_cast<std::uint32_t>(inner.link());
    GameObject* btn = root->Find("btn");
    if (!btn)
        return;
    // The count is checked before step 0 is read; an activity without steps leaves the button in
    // its default look.
    if (type == 2 && data && data->Rewards()->Count() > 0) {
        // The record is shared and may outlive the page, so the watch must not rely on the button
        // still being there.
        platform::WeakRef<GameObject> button = btn;
        _subscriptions.Add((*data->Rewards())[0]->CanRewardGet()->Subscribe([button](bool can) {
            if (!button)
                return;
            if (can) {
                Flint::FlintExtensions::BeColours(button.Get());
                UI::BeBigBtn(button.Get());
            } else {
                Flint::FlintExtensions::BeGray(button.Get(), false);
                UI::Begray(button.Get());
            }
        }));
    }
    // A jump button with link 0 has no target and is hidden. Type 2 buttons do not use the link
    // and stay as they are.
    if (type == 1)
        btn->SetActive(_link != 0);
}

void ActivityTemplate1::OnBtnClick() {
    if (_type == 2) {
        // The banner claims the first step of the first inner activity; the button follows
        // CanRewardGet.
        if (ActivityTemplate2::ClaimStep)
            ActivityTemplate2::ClaimStep(_id, 0, 0, {});
        else
            Flint::FlintLog::LogWarning("activity " + std::to_string(_id) + ": no claim request");
        return;
    }
    if (_type != 1)
        return;
    std::string menu;
    UI::MenuBase::Param param;
    // These two links skip the route table and open the same menu, told apart by its parameter:
    // 220 passes 2, 130 passes 3. The parameter is unsigned, hence the u suffix.
    if (_link == 220 || _link == 130) {
        menu = "BuildingUpgradeMenu";
        param.emplace_back(_link == 220 ? 2u : 3u);
    } else {
        const auto routes = Config::MenuRouteTable::Instance();
        const Config::OneMenu* row = routes ? routes->GetMenuConfigById(_link) : nullptr;
        if (row == nullptr)
            Flint::FlintLog::LogError(
                platform::SafeFormat("menuroute中没有key == {0}的条目", _link));
        else
            menu = row->menu();
    }
    // The name stays empty when the route is missing; that case is logged above and opens no menu.
    if (!menu.empty()) {
        // The coroutine runs on the UI manager, not on this page, because the page's own hub is
        // closed right after.
        if (UI::UIManager* base = UI::UIManager::BaseInstance())
            base->StartCoroutine(
                base->popMenuAsync<UI::MenuBase>(menu, {}, true, std::move(param)));
    }
    // Reached for type 1 even when no route was found, so the press closes the hub either way.
    // Nothing of this page is touched after this call.
    if (auto* hub = GetGameObject()->GetComponentInParent<UI::MenuBase>())
        hub->unpopMe();
}

// Ends the watch on the claim flag, which lives in the record and not in this page.
void ActivityTemplate1::OnDestroy() {
    _subscriptions.Dispose();
}

void ActivityTemplate2::Init(std::uint32_t id, std::uint32_t type, std::uint32_t templ,
                             std::int32_t index,
                             const std::shared_ptr<Data::ActivityData::OneActivity>& data) {
    (void)type;
    if (data == _data)
        return;
    // These fields come before the drawing: SetTime reads _activityIndex, and the row builders
    // read _key, _activityIndex and _data.
    _data = data;
    _key = id;
    _activityIndex = index;
    _template = templ;
    GameObject* root = GetGameObject();
    std::string desc;
    bool haveDesc = false;
    if (auto table = Config::ActivityTable::Instance()) {
        if (const auto* entry = table->Contents().Find(id);
            entry && index >= 0 && index < entry->value().repeatedactivities_size()) {
            const auto& inner = entry->value().repeatedactivities(index);
            SetPicture(root, "img", inner.img());
            // The config's texts are keyed by their Simplified form, as the button's is.
            UI::SetTextAt(root, "name", Flint::FlintExtensions::ToLocalization(inner.name()));
            desc = inner.des();
            haveDesc = true;
        }
    }
    // The same id may stand in both tables. The charge table is read second, so its picture and
    // name replace the first ones, while the description of the activity table is kept.
    if (auto table = Config::ActivityChargeTable::Instance()) {
        if (const auto* entry = table->Contents().Find(id);
            entry && index >= 0 && index < entry->value().repeatedactivities_size()) {
            const auto& inner = entry->value().repeatedactivities(index);
            SetPicture(root, "img", inner.img());
            UI::SetTextAt(root, "name", Flint::FlintExtensions::ToLocalization(inner.name()));
            if (!haveDesc)
                desc = inner.des();
        }
    }
    SetTime(id);
    UI::SetTextAt(root, "desc", Flint::FlintExtensions::ToLocalization(desc));
    // The template is tested before the type, so an activity of type 4 with template 4 gets the
    // charge missions and not the dated list. A type other than 3 or 4 with another template gets
    // no rows.
    if (templ == 4)
        InitItemsType4Template4();
    else if (type == 4)
        InitItemsType4();
    else if (type == 3)
        InitItemsType3();
}

// Tries the activity table first and the charge table only if that gave no window, whether the row
// was absent or its dates did not read. If neither works the label is set to an empty text.
void ActivityTemplate2::SetTime(std::uint32_t key) {
    std::string text;
    bool done = false;
    if (auto table = Config::ActivityTable::Instance()) {
        if (const auto* entry = table->Contents().Find(key);
            entry && _activityIndex >= 0 &&
            _activityIndex < entry->value().repeatedactivities_size())
            done = WindowText(*table, key, entry->value().repeatedactivities(_activityIndex), text);
    }
    if (!done) {
        if (auto table = Config::ActivityChargeTable::Instance()) {
            if (const auto* entry = table->Contents().Find(key);
                entry && _activityIndex >= 0 &&
                _activityIndex < entry->value().repeatedactivities_size())
                WindowText(*table, key, entry->value().repeatedactivities(_activityIndex), text);
        }
    }
    UI::SetTextAt(GetGameObject(), "time", text);
}

std::string ActivityTemplate2::FormatTime(platform::DateTime start, platform::DateTime end) {
    // The date pattern is itself a translated text, so each language can order day and month its
    // own way.
    const std::string pattern = UI::TranslationManager::GetTransResultById(10335);
    return UI::TranslationManager::FormatById(10334, start.ToString(pattern),
                                              end.ToString(pattern));
}

}  // namespace Orvex::Activities
