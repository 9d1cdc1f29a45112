/*
 * Runs the seven-day login reward page from one packed state value, SevenDaysRewardGet, which
 * holds the number of claimed days and a bit for today's claim. Start finds the widgets, paints
 * each day's slot from the reward tables and then watches the value. A claim goes out through
 * GetReward, whose callback only shows messages and pop-ups. The button, the slot marks and the
 * preview change when the watched value changes, so the reply must reach the player state for the
 * page to move on.
 */
#include "features/activities/ActivitySevenDays.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "data/activities/SignInRewardTables.h"
#include "data/core/ItemTable.h"
#include "data/gear/SupportArtifactTable.h"
#include "data/gear/SupportTable.h"
#include "features/activities/ActivityRequests.h"
#include "features/activities/ActivityWidgets.h"
#include "features/gear/artifacts/SupporterArtifactBox.h"
#include "features/gear/supporters/ExchangeHeroMenu.h"
#include "framework/AtlasManager.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserData.h"
#include "state/updates/StateTargets.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/widgets/CaptionLooks.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemInfoLogic.h"

namespace Orvex::Activities {

namespace {

using platform::GameObject;

// Today's flag within the packed value; the low four bits, read with & 15, hold the count of
// claimed days. A value of kTodayBit + 3 means three days claimed, the third of them today.
constexpr std::int32_t kTodayBit = 1 << ActivitySevenDays::REWARDGETFLAG;
constexpr std::int32_t kDayTextId = 10322;        // "第{0}天"
constexpr std::int32_t kClaimTextId = 10294;      // "领取"
constexpr std::int32_t kClaimedTextId = 10300;    // "已领取"
constexpr std::int32_t kFailedTextId = 10324;     // "七日签到奖励领取失败"
constexpr std::int32_t kReceivedTitleId = 10184;  // "获得"

std::string Text(std::int32_t id) {
    return UI::TranslationManager::GetTransResultById(id);
}

}  // namespace

bool ActivitySevenDays::isTodayGet() const {
    const std::int32_t value = Data::UserData::Instance().SevenDaysRewardGet()->Value();
    // A range test: true when today's bit is the highest bit set, whatever the count below it.
    // kTodayBit + 3 passes, while a plain 3 does not.
    return value >= kTodayBit && value < 2 * kTodayBit;
}

// Searches only for references that are still empty, so ones already set are kept and a repeated
// call adds no slots twice.
void ActivitySevenDays::FindWidgets() {
    GameObject* root = GetGameObject();
    if (!_btnGet)
        _btnGet = root->Find("btnGet");
    if (!_supporter)
        _supporter = root->Find("supOrAtf/supporter");
    if (!_artifact)
        _artifact = root->Find("supOrAtf/artifact");
    if (!_supOrAtf)
        _supOrAtf = root->Find("supOrAtf");
    if (_rewards.empty()) {
        if (GameObject* slots = root->Find("rewards")) {
            // Child order matters: the slot at index 0 is day 1, and the rest of the page finds a
            // day's slot as _rewards[d - 1].
            for (int i = 0; i < slots->GetTransform()->ChildCount(); ++i)
                _rewards.emplace_back(slots->GetTransform()->GetChild(i)->GetGameObject());
        }
    }
}

void ActivitySevenDays::Start() {
    // Must come first: the click handler needs _btnGet, and InitRewards and the watch handler work
    // on _rewards.
    FindWidgets();
    platform::WeakRef<ActivitySevenDays> self = this;
    if (_btnGet)
        platform::ui::UiEventListener::ReplaceClick(_btnGet.Get(), [self] {
            if (self)
                self->OnBtnClick(self->_btnGet.Get());
        });
    InitRewards();
    Subscribe();
}

void ActivitySevenDays::OnDestroy() {
    _watches.Dispose();
}

// Derives the zero-based day of the current claim and picks the large preview. The supporter,
// which is day 2's reward, is shown until that day is claimed; from then on the artifact of the
// last day is shown.
void ActivitySevenDays::UpdateToday(std::int32_t value) {
    const std::int32_t claimed = value & 15;
    const bool today = value >= kTodayBit && value < 2 * kTodayBit;
    // After today's claim the count already includes today, so one is taken off. Count 3 without
    // the bit gives index 3, the fourth day, still to claim; count 3 with the bit gives index 2,
    // the third day, just claimed.
    _todayIndex = claimed - (today ? 1 : 0);
    // Count 1 with the bit gives index 0 and count 1 without it gives index 1; both show the
    // supporter. Count 2 with the bit also gives index 1, but day 2 is then claimed, so the
    // artifact appears.
    const bool supporter = _todayIndex == 0 || (_todayIndex == 1 && !today);
    if (_supporter)
        _supporter->SetActive(supporter);
    if (_artifact)
        _artifact->SetActive(!supporter);
}

void ActivitySevenDays::InitRewards() {
    const std::int32_t value = Data::UserData::Instance().SevenDaysRewardGet()->Value();
    const std::int32_t claimed = value & 15;
    const bool today = isTodayGet();
    // Done before the table is checked, so the preview and _todayIndex are right even if the
    // reward table is missing and the slots stay unpainted.
    UpdateToday(value);
    const auto table = Config::LoginRewardTable::Instance();
    if (!table) {
        Flint::FlintLog::LogError("SevenDays: the LoginReward table is not loaded");
        return;
    }
    auto* atlases = Flint::AtlasManager::Instance();
    platform::WeakRef<ActivitySevenDays> self = this;
    // Bounded by both the day count and the slots found, so a layout with fewer slots paints only
    // those it has.
    for (std::int32_t d = 1; d <= kDays && d <= static_cast<std::int32_t>(_rewards.size()); ++d) {
        GameObject* slot = _rewards[d - 1].Get();
        if (!slot)
            continue;
        GameObject* icon = slot->Find("Icon");
        std::function<void()> detail;
        UI::SetTextAt(slot, "day", UI::TranslationManager::Format(Text(kDayTextId), d));
        // A missing day or row throws from its table: the slot keeps its template look and still
        // shows its claim state.
        try {
            const Config::ItemInfo& r = table->GetRewardByDay(d);
            auto* sprite = icon ? icon->GetComponent<platform::ui::UiSprite>() : nullptr;
            std::string ani;
            std::string name;
            const std::uint32_t id = r.item();
            // The day decides which table the reward id belongs to: day 2 is a supporter, the last
            // day an artifact, the others items. The same id looked up in another table would be a
            // different thing or fail.
            if (d == 2) {
                const auto supporters = Config::SupportTable::Instance();
                if (!supporters)
                    throw std::runtime_error("the Support table is not loaded");
                const auto& row = supporters->GetSupporterConfigById(id);
                ani = row.ani();
                name = supporters->GetName(row);
                if (atlases && sprite)
                    atlases->SetSpriteBySupporterName(ani, sprite);
                // The id is captured by value because the handler runs on a later tap, long after
                // this loop's locals are gone.
                detail = [id] {
                    Supporters::OpenSupporterFirstGain(Supporters::PreviewSupporter(id));
                };
            } else if (d == kDays) {
                const auto artifacts = Config::SupportArtifactTable::Instance();
                if (!artifacts)
                    throw std::runtime_error("the SupportArtifact table is not loaded");
                const auto& row = artifacts->GetSupporterArtifactConfig(id);
                ani = row.ani();
                name = Artifacts::SupporterArtifactBox::GetNameTranslation(row.name());
                if (atlases && sprite)
                    atlases->SetSpriteBySupporterArtifactName(ani, sprite);
                detail = [id] { OpenArtifactDetail(id); };
            } else {
                const auto items = Config::ItemTable::Instance();
                const auto* row = items ? items->Contents().Find(id) : nullptr;
                if (!row)
                    throw std::runtime_error("no item " + std::to_string(id));
                ani = Config::ItemTable::GetAni(row->value());
                name = items->GetName(row->value());
                // An item shows its tip while the finger holds its icon, as item cells do.
                if (icon)
                    platform::ui::UiEventListener::Get(icon)->onPress.Replace(
                        [id](GameObject* pressed, bool) {
                            UI::ItemInfoLogic::ShowItemInfo(pressed, id);
                        });
            }
            // Reached only when the lookups above succeeded; for supporters and artifacts the
            // atlas has been chosen by now, so the name is set on the right one.
            if (sprite)
                sprite->SetSpriteName(ani);
            UI::SetTextAt(slot, "Name", name);
            UI::SetTextAt(slot, "txt", "x" + std::to_string(r.num()));
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("SevenDays: day ") + std::to_string(d) + ": " +
                                      e.what());
        }
        // With a count of 3 and no claim today, days 1 to 3 are marked finished, day 4 is open to
        // claim and days 5 to 7 wait. Had the third been claimed today, day 4 would wait as well.
        if (d <= claimed) {
            UI::ShowAt(slot, "Finish", true);
            if (GameObject* mask = slot->Find("mask2")) {
                mask->SetActive(true);
                // The mask stays visible but its collider is off, so it takes no taps itself and
                // the icon can still open the reward's detail.
                if (auto* collider = mask->GetComponent<platform::ui::UiCollider>())
                    collider->SetEnabled(false);
            }
        } else {
            UI::ShowAt(slot, "mask2", false);
            if (d == claimed + 1 && !today) {
                UI::ShowAt(slot, "di2", true);
                UI::ShowAt(slot, "Finish", false);
                UI::ShowAt(slot, "effect", true);
                // Replaces any detail view set above, so tapping the open day's icon claims it
                // instead of previewing it. This also works when the table lookup failed, since it
                // does not depend on the row.
                detail = [self] {
                    if (self)
                        self->GetReward();
                };
            } else {
                UI::ShowAt(slot, "Finish", false);
            }
        }
        // Item days that are not open to claim have no click action here; their icon has just the
        // press tip set above.
        if (icon && detail)
            platform::ui::UiEventListener::ReplaceClick(icon, std::move(detail));
    }
}

// Sets the button's caption and colours together; both branches are needed because the watch can
// report an unclaimed value as well as a claimed one.
void ActivitySevenDays::ShowClaimed(bool claimed) {
    GameObject* btn = _btnGet.Get();
    if (!btn)
        return;
    UI::SetTextAt(btn, "txt", Text(claimed ? kClaimedTextId : kClaimTextId));
    if (claimed) {
        Flint::FlintExtensions::BeGray(btn, false);
        UI::Begray(btn);
    } else {
        Flint::FlintExtensions::BeColours(btn);
        UI::BeBigBtn(btn);
    }
}

void ActivitySevenDays::Subscribe() {
    // With today already claimed there is nothing left to wait for, so the button is set once and
    // no watch is added.
    if (isTodayGet()) {
        ShowClaimed(true);
        return;
    }
    platform::WeakRef<ActivitySevenDays> self = this;
    // The handler holds a weak reference because the player state can outlive the page; OnDestroy
    // also disposes the watch.
    _watches.Add(Data::UserData::Instance().SevenDaysRewardGet()->Subscribe([self](std::int32_t a) {
        if (!self)
            return;
        // Without today's bit only the button is refreshed; the slots keep the look InitRewards
        // gave them.
        if ((a & kTodayBit) == 0) {
            self->ShowClaimed(false);
            return;
        }
        self->ShowClaimed(true);
        const std::int32_t c = a & 15;
        // The count now includes the day just claimed, so kTodayBit + 3 marks slot index 2, the
        // third day. The bounds keep out a count of 0, which would index -1, and counts beyond the
        // slots found.
        if (c >= 1 && c <= static_cast<std::int32_t>(self->_rewards.size())) {
            if (GameObject* slot = self->_rewards[c - 1].Get()) {
                UI::ShowAt(slot, "Finish", true);
                UI::ShowAt(slot, "mask2", true);
                UI::ShowAt(slot, "di2", false);
                UI::ShowAt(slot, "effect", false);
            }
        }
        // Moves the preview on: claiming day 2 takes the value from 1 to kTodayBit + 2, which
        // leaves _todayIndex at 1 but switches the supporter for the artifact.
        self->UpdateToday(a);
    }));
}

void ActivitySevenDays::OnBtnClick(GameObject* btn) {
    if (btn && btn->Name() == "btnGet")
        GetReward();
}

// Reached from the button and from the open day's icon. It sends the index UpdateToday last worked
// out, and the reply handler captures nothing of the page, so the result is still shown if the
// page is closed meanwhile.
void ActivitySevenDays::GetReward() {
    auto* rest = Net::OXRestClient::Instance();
    if (!rest) {
        Flint::FlintLog::LogError("SevenDays: no request client");
        return;
    }
    // The button stays usable while the claim runs: the server refuses a second one.
    Activities::GetReward_SevenDay(
        *rest, _todayIndex,
        [](const Message::CommonMsg& reply, const Data::ItemProto& item,
           const Data::SupporterProto& supporter, const Data::SuperfluousSupporterProto& spare,
           const Data::SupporterArtifactProto& artifact) {
            Flint::FlintLog::Log(std::string("七日签到奖励领取") +
                                 (reply.success() ? "成功" : "失败"));
            if (!reply.success()) {
                Data::StateTargets::Current().PopFloatingBar(Text(kFailedTextId));
                return;
            }
            // One pop-up per record received, in the order item, supporter, surplus, artifact.
            const std::string title = Text(kReceivedTitleId);
            // An id of 0 marks a record the reply did not bring, so each kind is tested before it
            // gets a pop-up.
            if (item.id() != 0)
                UI::KZExtensions::PopReward(title, std::vector<Data::ItemProto>{item});
            if (supporter.id() != 0) {
                // The pop-up takes one list per reward kind by position, with null for the kinds
                // not shown. The single-entry list is local and carries just the id.
                std::vector<Data::SupporterProto> one(1);
                one[0].set_id(supporter.id());
                UI::KZExtensions::PopReward(title, nullptr, &one, nullptr, nullptr, nullptr);
            }
            if (spare.id() != 0) {
                std::vector<Data::SuperfluousSupporterProto> one(1);
                one[0].set_id(spare.id());
                UI::KZExtensions::PopReward(title, nullptr, nullptr, &one, nullptr, nullptr);
            }
            if (artifact.id() != 0) {
                std::vector<Data::SupporterArtifactProto> one(1);
                one[0].set_id(artifact.eid());
                one[0].set_eid(artifact.eid());
                UI::KZExtensions::PopReward(title, nullptr, nullptr, nullptr, &one, nullptr);
            }
        });
}

}  // namespace Orvex::Activities
