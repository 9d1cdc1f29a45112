/*
 * Binds one list row to a relation record, an interaction or a bare player summary, one Init
 * overload for each. Init puts the player's summary in _simpleUserData and writes it into child
 * labels and sprites found by name; absent children are skipped, so templates may differ.
 * Subscriptions go into _disposable, which keeps the buttons in step with the greeting count or
 * the relation, while coroutines refresh the elapsed times. Clicks leave through the callbacks the
 * row's owner sets, except that a follow first sends its own request. An empty _btns means the
 * buttons are not wired yet.
 */
#include "features/social/friends/FriendMenuItem.h"

#include <cmath>
#include <string>
#include <utility>

#include "Messages/CommonMsg.pb.h"
#include "battle/flow/GameManager.h"
#include "features/social/friends/FriendButtons.h"
#include "features/social/friends/FriendMenuLogic.h"
#include "features/social/friends/FriendRecords.h"
#include "features/social/friends/FriendRequests.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/text/NewUIText.h"

namespace Orvex::Friends {
namespace {

using Data::FriendData;
using Data::UserData;
using platform::GameObject;
using UI::TranslationManager;

constexpr std::int32_t kDaysText = 10429;         // "天前"
constexpr std::int32_t kHoursText = 10430;        // "小时前"
constexpr std::int32_t kMinutesText = 10431;      // "分钟前"
constexpr std::int32_t kJustNowText = 10432;      // "刚刚"
constexpr std::int32_t kOnlineText = 10433;       // "[00FF00]在线[-]"
constexpr std::int32_t kYearsText = 10434;        // "年前"
constexpr std::int32_t kMonthsText = 10435;       // "月前"
constexpr std::int32_t kFollowLimitText = 10436;  // "关注数量已达上限"
constexpr std::int32_t kFollowText = 10412;       // "关注"
constexpr std::int32_t kGreetText = 10424;        // "问候"
constexpr std::int32_t kNotBuiltText = 10425;     // "未实装"
constexpr std::int32_t kFollowedText = 10426;     // "已关注"
constexpr std::int32_t kGreetedText = 10427;      // "你表达了问候"
constexpr std::int32_t kGreetedYouText = 10428;   // "问候了你"

constexpr double kTicksPerSecond = 10000000.0;

// Stays in double so that two large clock values can be subtracted before anything is narrowed to
// float.
double Seconds(const platform::DateTime& t) {
    return static_cast<double>(t.Ticks()) / kTicksPerSecond;
}

void SetSprite(GameObject* root, const char* child, const std::string& name) {
    if (GameObject* go = root->Find(child))
        if (auto* sprite = go->GetComponent<platform::ui::UiSprite>())
            sprite->SetSpriteName(name);
}

// LastSend is cut to its midnight, so a greeting at any hour of today matches; a stamp later than
// today also counts as sent.
bool SentToday(const FriendData& f) {
    return f.LastSend().Date() >= Flint::ClientTime::Today();
}

// Compares the whole value, unlike SetFollowLook, which tests only the Follow bit.
bool IsFollowOrFriend(std::uint32_t relation) {
    return relation == FriendData::Follow || relation == FriendData::Friend;
}

}  // namespace

// Tries the units from the largest down and returns the number apart from its unit's text id,
// because they go into two labels. The number is empty where the text stands alone. 90000 seconds
// is 1 whole day, so it gives "1" and kDaysText. Online wins whatever the elapsed time is.
std::pair<std::string, std::int32_t> FriendMenuItem::LeaveTime(bool online, float elapsed) {
    if (online)
        return {std::string(), kOnlineText};
    const auto days = static_cast<std::int64_t>(std::floor(elapsed / 86400.0f));
    if (days > 360)
        return {"1", kYearsText};
    // A month is 30 days, rounded down: 31 to 59 days give 1, 60 give 2, and 360, the largest
    // count that gets here, gives 12. Exactly 30 days still reads as days.
    if (days >= 31)
        return {std::to_string(days / 30), kMonthsText};
    if (days >= 1)
        return {std::to_string(days), kDaysText};
    const auto hours = static_cast<std::int64_t>(std::floor(elapsed / 3600.0f));
    if (hours >= 1)
        return {std::to_string(hours), kHoursText};
    const auto minutes = static_cast<std::int64_t>(std::floor(elapsed / 60.0f));
    // 359 seconds is 5 whole minutes and reads as just now; 360 is the first to show a number. A
    // negative time, from a login stamped ahead of the clock, fails every test and also ends as
    // just now.
    if (minutes >= 6)
        return {std::to_string(minutes), kMinutesText};
    return {std::string(), kJustNowText};
}

// Joins number and unit for a single label. Days are the largest unit here, so 40 days reads as 40
// days, where LeaveTime would say 1 month. Below 360 seconds, negatives included, it is just now.
std::string FriendMenuItem::MessageTime(std::int64_t seconds) {
    if (seconds >= 86400)
        return std::to_string(seconds / 86400) + TranslationManager::GetTransResultById(kDaysText);
    if (seconds >= 3600)
        return std::to_string(seconds / 3600) + TranslationManager::GetTransResultById(kHoursText);
    if (seconds >= 360)
        return std::to_string(seconds / 60) + TranslationManager::GetTransResultById(kMinutesText);
    return TranslationManager::GetTransResultById(kJustNowText);
}

// Only interaction id 2 has a text, worded by which side sent it; other ids leave the label blank.
std::string FriendMenuItem::ParseActionParam(const Data::FriendInteractionData& a) {
    if (a.ID() != 2)
        return {};
    return TranslationManager::GetTransResultById(a.FromMe() ? kGreetedText : kGreetedYouText);
}

// Init may have wired the buttons before Start runs; a filled _btns shows that.
void FriendMenuItem::Start() {
    if (_btns.empty())
        AddClickEvent();
}

void FriendMenuItem::OnDestroy() {
    _disposable.Dispose();
}

// Caches only labels that were found, so a missing child is searched for again at each call. The
// cache matters because the leave timer writes its labels every frame.
platform::ui::UiLabel* FriendMenuItem::LabelOf(const std::string& child) {
    if (const auto it = _labelCache.find(child); it != _labelCache.end())
        return it->second;
    GameObject* go = GetGameObject()->Find(child);
    auto* label = go != nullptr ? go->GetComponent<platform::ui::UiLabel>() : nullptr;
    if (label != nullptr)
        _labelCache[child] = label;
    return label;
}

void FriendMenuItem::SetText(const std::map<std::string, std::string>& values) {
    for (const auto& [child, value] : values) {
        if (auto* label = LabelOf(child))
            label->SetText(value);
    }
}

void FriendMenuItem::AddClickEvent() {
    platform::WeakRef<FriendMenuItem> self = this;
    for (const char* name : {BTNGREETING, BTNSEND, BTNFOLLOW, BTNGET, "icon"}) {
        GameObject* child = GetGameObject()->Find(name);
        if (child == nullptr)
            continue;
        _btns[name] = child;
        // The handler keeps the name the button had when it was wired. Renaming the object later
        // does not change what a click does until AddClickEvent runs again.
        const std::string which = name;
        platform::ui::UiEventListener::Get(child)->onClick.Replace([self, which](GameObject*) {
            if (!self)
                return;
            Flint::FlintLog::Log("btn " + which + " Clicked");
            FriendMenuItem* cell = self.Get();
            if (which == BTNGREETING) {
                if (cell->BtnGreetingClickedEvent)
                    cell->BtnGreetingClickedEvent(cell);
            } else if (which == BTNSEND) {
                if (cell->BtnSendClickedEvent)
                    cell->BtnSendClickedEvent(cell);
            } else if (which == BTNFOLLOW) {
                cell->OnBtnFollowClicked();
            } else if (which == "icon") {
                if (cell->BtnIconClickedEvent)
                    cell->BtnIconClickedEvent(cell);
            }
        });
    }
}

// The follow limit is checked before sending, so at the limit the player gets a message and no
// request goes out. The callback runs only after a successful reply, and only if the row still
// exists by then.
void FriendMenuItem::OnBtnFollowClicked() {
    if (UserData::Instance().TotalFollowers()->Value() >= FriendMenuLogic::FollowerLimitTotal) {
        UI::KZExtensions::PopFloatingBar(TranslationManager::GetTransResultById(kFollowLimitText));
        return;
    }
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        return;
    platform::WeakRef<FriendMenuItem> self = this;
    Friends::Get(*rest, _simpleUserData.id(), FriendRecords::ActFollow, "1",
                 [self](const Message::CommonMsg& reply) {
                     if (self && reply.success() && self->BtnFollowClickedEvent)
                         self->BtnFollowClickedEvent(self.Get());
                 });
}

// Works through _btns, so it does nothing until AddClickEvent has run.
void FriendMenuItem::DisableBtnGreet() {
    if (const auto it = _btns.find(BTNGREETING); it != _btns.end())
        FriendButtons::Gray(it->second);
}

void FriendMenuItem::EnableBtnGreet() {
    if (const auto it = _btns.find(BTNGREETING); it != _btns.end())
        FriendButtons::Big(it->second);
}

// Stops the routine held in the handle first, so one handle never drives two loops. An inactive
// row starts nothing; Enable restarts the message timer later.
void FriendMenuItem::Restart(platform::Coroutine& handle, platform::Routine routine) {
    if (handle)
        StopCoroutine(handle);
    if (GetGameObject()->ActiveInHierarchy())
        handle = StartCoroutine(std::move(routine));
}

// The "lv" label and the badge come from level(), while "lv2" shows rank(): level 3 picks sprite
// "lv3". The name is player text, so it is escaped to keep its brackets from acting as label
// markup.
void FriendMenuItem::ShowCommon(const Data::SimpleUserData& d) {
    SetText({{"name", UI::NewUIText::EscapeMarkup(d.name())},
             {"lv", std::to_string(d.level())},
             {"lv2", std::to_string(d.rank())}});
    SetSprite(GetGameObject(), "rankIcon", "lv" + std::to_string(d.level()));
    if (!d.avatar().empty())
        SetSprite(GetGameObject(), "icon", d.avatar());
}

void FriendMenuItem::Init(std::shared_ptr<Data::FriendData> f) {
    GetGameObject()->SetActive(true);
    // The same record again keeps its labels and subscriptions. The other two Init overloads reset
    // FriendData, so a row that showed something else in between is filled afresh.
    if (!f || f == FriendData)
        return;
    FriendData = f;
    _interactionData.reset();
    // Clear ends the previous record's subscriptions but leaves the container usable; Dispose,
    // used in OnDestroy, is final.
    _disposable.Clear();
    const auto& all = Data::GameManager::AllFriendData();
    const auto found = all.find(f->ID());
    // A copy, so later changes to the shared entry appear only at the next Init. Without an entry
    // the blank summary replaces the previous player's data.
    _simpleUserData = found != all.end() && found->second ? *found->second : Data::SimpleUserData{};
    const auto& d = _simpleUserData;
    _lastLoginTime =
        d.has_lastlogintime() ? Seconds(Flint::ClientTime::FromServer(d.lastlogintime())) : 0;
    ShowCommon(d);
    SetText({{"atk", std::to_string(d.combatpoint())}});
    platform::WeakRef<FriendMenuItem> self = this;
    if (auto* longing = LabelOf("longing")) {
        platform::WeakRef<platform::ui::UiLabel> label = longing;
        _disposable.Add(f->Intimacy()->Subscribe([label](std::int32_t v) {
            if (label)
                label->SetText(std::to_string(v));
        }));
    }
    // Before "::" the compiler skips the member called FriendData and finds the class, so this
    // reads the enum value and not the held record.
    const bool friendOf = f->Relation() == FriendData::Friend;
    if (GameObject* heart = GetGameObject()->Find("heart"))
        heart->SetActive(friendOf);
    // The intimacy reads by its heart: beside no heart (a follow's row, a fan's) the bare number
    // says nothing, so it shows with the heart.
    if (GameObject* longing = GetGameObject()->Find("longing"))
        longing->SetActive(friendOf);
    UserData& user = UserData::Instance();
    // Grayed through a direct lookup because DisableBtnGreet needs _btns, which may still be empty
    // here.
    GameObject* greet = GetGameObject()->Find(BTNGREETING);
    if (greet != nullptr && ((IsFollowOrFriend(f->Relation()) &&
                              user.GreetCount()->Value() >= FriendMenuLogic::GreetingTotal) ||
                             SentToday(*f)))
        FriendButtons::Gray(greet);
    std::weak_ptr<Data::FriendData> record = f;
    _disposable.Add(user.GreetCount()->Subscribe([self, record](std::int32_t count) {
        const auto held = record.lock();
        if (!self || !held)
            return;
        // LastSend is read at the moment the count changes. Code that records a greeting must
        // therefore stamp the record before raising the count, or the button stays lit until the
        // next change.
        if (count < FriendMenuLogic::GreetingTotal && held->LastSend() < Flint::ClientTime::Today())
            self->EnableBtnGreet();
        else
            self->DisableBtnGreet();
    }));
    // Started last, since the routine reads _simpleUserData and _lastLoginTime set above.
    Restart(_leaveTimer, CountLeaveTime());
}

// Writes the unit into "status2" itself and returns only the number, which the caller puts into
// "status". Only the difference is narrowed to float, as whole clock values would lose seconds
// there.
std::string FriendMenuItem::GetLeaveTime() {
    const double now = Seconds(Flint::ClientTime::Now());
    const auto [number, unit] =
        LeaveTime(_simpleUserData.isonline(), static_cast<float>(now - _lastLoginTime));
    SetText({{"status2", TranslationManager::GetTransResultById(unit)}});
    return number;
}

// The weak reference is tested again after each wait, so the loop ends once the row is gone.
platform::Routine FriendMenuItem::CountLeaveTime() {
    platform::WeakRef<FriendMenuItem> self = this;
    while (self) {
        self->SetText({{"status", self->GetLeaveTime()}});
        co_await platform::NextFrame{};
    }
}

std::string FriendMenuItem::GetMessageTime() const {
    const double seconds = Seconds(Flint::ClientTime::Now()) - Seconds(_actionTime);
    return MessageTime(static_cast<std::int64_t>(std::floor(seconds)));
}

platform::Routine FriendMenuItem::CountTime() {
    platform::WeakRef<FriendMenuItem> self = this;
    while (self) {
        self->SetText({{"time", self->GetMessageTime()}});
        co_await platform::WaitForSeconds{1.0f};
    }
}

// Only a row still holding an interaction resumes its timer; the other Init overloads reset that
// field.
void FriendMenuItem::Enable() {
    if (_interactionData)
        Restart(_messageTimer, CountTime());
}

void FriendMenuItem::Init(std::shared_ptr<Data::FriendInteractionData> a) {
    if (!a)
        return;
    _interactionData = a;
    FriendData.reset();
    _actionTime = a->Time();
    const auto& all = Data::GameManager::AllFriendData();
    const auto found = all.find(a->FriendId());
    _simpleUserData = found != all.end() && found->second ? *found->second : Data::SimpleUserData{};
    ShowCommon(_simpleUserData);
    SetText({{"act", ParseActionParam(*a)}, {"time", GetMessageTime()}});
    auto* act = LabelOf("act");
    auto* time = LabelOf("time");
    if (act != nullptr && time != nullptr) {
        platform::Vector3 p = act->GetTransform()->LocalPosition();
        // Puts the time 40 units past the action text's width, on the same line: a label at x -60
        // and 100 wide puts it at 80. The text is set first, in case the width follows it.
        p.x += static_cast<float>(act->Width() + 40);
        time->GetTransform()->SetLocalPosition(p);
    }
    Restart(_messageTimer, CountTime());
    if (a->FromMe())
        return;
    // The rename below removes the BTNGET name, so a row bound before falls back to BTNGREETING.
    GameObject* button = GetGameObject()->Find(BTNGET);
    if (button == nullptr)
        button = GetGameObject()->Find(BTNGREETING);
    if (button == nullptr)
        return;
    FriendButtons::SetTxt(button, TranslationManager::GetTransResultById(kGreetText));
    button->SetName(BTNGREETING);
    button->SetActive(true);
    // A cell wired already answers the renamed button as a greeting from now on.
    if (!_btns.empty()) {
        _btns.clear();
        AddClickEvent();
    }
    _disposable.Clear();
    platform::WeakRef<GameObject> weak = button;
    const std::uint32_t friendId = a->FriendId();
    _disposable.Add(UserData::Instance().GreetCount()->Subscribe([weak, friendId](std::int32_t n) {
        if (!weak)
            return;
        // Looked up by id at each change, because the relation may begin or end while the row is
        // shown. No record, a mere fan, a spent count or a greeting already sent today all gray
        // the button.
        const auto record = FriendRecords::Find(UserData::Instance(), friendId);
        if (record && IsFollowOrFriend(record->Relation()) && n < FriendMenuLogic::GreetingTotal &&
            record->LastSend() < Flint::ClientTime::Today())
            FriendButtons::Big(weak.Get());
        else
            FriendButtons::Gray(weak.Get());
    }));
}

void FriendMenuItem::SetFollowLook(std::uint32_t relation) {
    GameObject* button = GetGameObject()->Find(BTNFOLLOW);
    if (button == nullptr)
        return;
    // A bit test: any relation containing Follow shows as already followed, and 0 shows the plain
    // follow button.
    if ((relation & FriendData::Follow) != 0) {
        FriendButtons::Gray(button);
        FriendButtons::SetTxt(button, TranslationManager::GetTransResultById(kFollowedText));
    } else {
        FriendButtons::Normal(button);
        FriendButtons::SetTxt(button, TranslationManager::GetTransResultById(kFollowText));
    }
}

void FriendMenuItem::Init(const Data::SimpleUserData& d) {
    _simpleUserData = d;
    FriendData.reset();
    _interactionData.reset();
    _disposable.Clear();
    ShowCommon(d);
    SetText({{"atk", std::to_string(d.combatpoint())},
             {"signature", UI::NewUIText::EscapeMarkup(d.mood())},
             {"cause", TranslationManager::GetTransResultById(kNotBuiltText)}});
    if (_btns.empty())
        AddClickEvent();
    platform::WeakRef<FriendMenuItem> self = this;
    // Returns the subscription for the caller to store, so both paths below can use it.
    const auto watch = [self](const std::shared_ptr<Data::FriendData>& record) {
        return record->ReactiveRelation()->Subscribe([self](std::uint32_t relation) {
            if (self)
                self->SetFollowLook(relation);
        });
    };
    UserData& user = UserData::Instance();
    if (auto record = FriendRecords::Find(user, d.id())) {
        _disposable.Add(watch(record));
        return;
    }
    SetFollowLook(0);
    const std::uint32_t wanted = d.id();
    // Only additions made from now on are reported, hence the Find first. When the wanted player
    // is added, the relation watch joins the same container, so the next Init drops both.
    _disposable.Add(
        user.Friends()->ObserveAdd().Subscribe([self, watch, wanted](const auto& added) {
            if (self && added.Value && added.Value->ID() == wanted)
                self->_disposable.Add(watch(added.Value));
        }));
}

}  // namespace Orvex::Friends
