// The change subscriptions of the signed-in player's model: display copies, list caches, skill and
// team slots, friends' relations, daily tasks, the guild record, boss fights and the treasure map.
#include "data/core/CharacterDataTables.h"
#include "framework/FlintLog.h"
#include "platform/base/StringFormat.h"
#include "platform/rx/SingleAssignmentDisposable.h"
#include "platform/rx/SerialDisposable.h"
#include "state/model/UserDataIncludes.h"
#include "state/model/UserDataServices.h"

namespace Orvex::Data {
namespace {

constexpr std::int32_t RareArtifactLevel1 = 15;
constexpr std::int32_t SkillEquipRune1 = 1231;
constexpr std::uint32_t LastEnteredBoss = 999;

// Ties a subscription to the lifetime of a group, which ends it when the group is cleared. The
// group must not be null.
void Keep(const UserData::GroupPtr& group, platform::rx::Disposable subscription) {
    group->Add(subscription);
}

}  // namespace

// Wires the model's derived state to its source properties. Subscribing to a property delivers its
// present value at once, so most callbacks below also set up the initial state. List observers
// report only later changes, so the loops over existing entries have to fill the caches
// themselves. The callbacks capture this, so the model must outlive the subscription groups.
void UserData::SubscribeDataChange() {
    UserDataServices& services = UserDataServices::Current();
    // Display values.
    Keep(CharacterDisposables_, Exp_->Subscribe([this](double v) { ShowedExp_->SetValue(v); }));
    Keep(CharacterDisposables_,
         Gold_->Subscribe([this](std::int64_t v) { ShowedGold_->SetValue(v); }));
    // The shown level follows the shown experience rather than Exp_, so a step of the display
    // value alone moves it. Level_ is only read here; its own change does not trigger a new
    // calculation.
    Keep(CharacterDisposables_, ShowedExp_->Subscribe([this](double v) {
        ShowedCurrentLevel_->SetValue(
            CharacterDataTables::Current().GetHeroRankByTotalExp(Level_->Value(), v));
    }));

    // List caches.
    for (const auto& piece : *SupporterArtifacts_) {
        if (piece && !CachedSupporterArtifacts_.contains(piece->ID()))
            CachedSupporterArtifacts_[piece->ID()] =
                std::make_shared<SupporterArtifactDataForUI>(piece);
    }
    // Keyed by Eid, unlike the view cache, and a later entry with the same Eid replaces an earlier
    // one.
    for (const auto& entry : *SupporterArtifactHandBook_) {
        if (entry)
            CachedSupporterArtifactHandBooks_[entry->Eid()] = entry;
    }
    // The first wrapper of an id stays; an entry of a kind the table lacks is logged and left out.
    const auto cacheMarked = [this](const std::shared_ptr<ArtifactBuildInfo>& info) {
        if (!info || CachedMarkedBuildInfos_.contains(info->id()))
            return;
        try {
            // The right side is evaluated before the map's operator[], so a constructor that
            // throws leaves no null entry behind.
            CachedMarkedBuildInfos_[info->id()] = std::make_shared<ArtifactBuildInfoData>(info);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("marked build entry: ") + e.what());
        }
    };
    for (const auto& info : *MarkedBuildInfos_)
        cacheMarked(info);
    Keep(SupporterDisposables_,
         SupporterArtifacts_->ObserveAdd().Subscribe([this](const auto& added) {
             const auto& piece = added.Value;
             if (!piece)
                 return;
             UserDataServices& s = UserDataServices::Current();
             // The view goes into the cache before the services run, so that they can find it. A
             // piece whose id is already cached triggers no refresh and no red point.
             if (!CachedSupporterArtifacts_.contains(piece->ID())) {
                 CachedSupporterArtifacts_[piece->ID()] =
                     std::make_shared<SupporterArtifactDataForUI>(piece);
                 s.RefreshActivityPointState(RareArtifactLevel1);
                 if (piece->IsNew())
                     s.AddNewSupporterArtifactRedPoint(*this, piece->EID());
                 s.RecalculateAllSupporterArtifacts(*this);
             }
             // The first piece of an EID also opens its hand-book entry. Two pieces with ids 71
             // and 72 that share EID 5 get two views but one entry, which sits in both the cache
             // and the model's list.
             if (!CachedSupporterArtifactHandBooks_.contains(piece->EID())) {
                 auto entry = std::make_shared<ArtifactBookData>();
                 entry->SetEid(piece->EID());
                 entry->SetIsGet(true);
                 CachedSupporterArtifactHandBooks_[piece->EID()] = entry;
                 SupporterArtifactHandBook_->Add(entry);
             }
         }));
    // Removing a piece drops its view only; the hand-book entry stays, as it records that the
    // artifact was once obtained.
    Keep(_supportDisposables_,
         SupporterArtifacts_->ObserveRemove().Subscribe([this](const auto& removed) {
             if (removed.Value)
                 CachedSupporterArtifacts_.erase(removed.Value->ID());
         }));
    Keep(_supportDisposables_, SupporterArtifacts_->ObserveReset().Subscribe(
                                   [this](auto) { CachedSupporterArtifacts_.clear(); }));
    Keep(CharacterDisposables_,
         MarkedBuildInfos_->ObserveAdd().Subscribe(
             [cacheMarked](const auto& added) { cacheMarked(added.Value); }));
    Keep(CharacterDisposables_,
         MarkedBuildInfos_->ObserveRemove().Subscribe([this](const auto& removed) {
             if (removed.Value)
                 CachedMarkedBuildInfos_.erase(removed.Value->id());
         }));
    Keep(CharacterDisposables_, MarkedBuildInfos_->ObserveReset().Subscribe(
                                    [this](auto) { CachedMarkedBuildInfos_.clear(); }));
    for (const auto& friendEntry : *Friends_) {
        if (friendEntry && !CachedFriendDataForUIs_.contains(friendEntry->ID()))
            CachedFriendDataForUIs_[friendEntry->ID()] =
                std::make_shared<FriendDataForUI>(friendEntry);
    }
    // Keeps one display wrapper for each friend id. An entry added again under a cached id leaves
    // the existing wrapper in place.
    Keep(CharacterDisposables_, Friends_->ObserveAdd().Subscribe([this](const auto& added) {
        const auto& f = added.Value;
        if (f && !CachedFriendDataForUIs_.contains(f->ID()))
            CachedFriendDataForUIs_[f->ID()] = std::make_shared<FriendDataForUI>(f);
    }));
    Keep(CharacterDisposables_, Friends_->ObserveRemove().Subscribe([this](const auto& removed) {
        if (removed.Value)
            CachedFriendDataForUIs_.erase(removed.Value->ID());
    }));
    Keep(CharacterDisposables_,
         Friends_->ObserveReset().Subscribe([this](auto) { CachedFriendDataForUIs_.clear(); }));
    // Has to come after the loop that fills the view cache, since it flags only the views it finds
    // there.
    MarkSupporterArtifactCache();

    // Skill slots: the slot group follows the skill now in the slot.
    for (int i = 0; i < 3; ++i) {
        // SkillDisposables counts slots from 1 while Skill_ counts from 0, hence the i + 1.
        const GroupPtr slotGroup = *SkillDisposables(i + 1);
        Keep(CharacterDisposables_,
             Skill_[static_cast<std::size_t>(i)]->Subscribe([this, i,
                                                             slotGroup](const SkillRef& skill) {
                 // Drops the callbacks of the skill that was in the slot before; otherwise its
                 // level or rune changes would still be reported for this slot.
                 slotGroup->Clear();
                 UserDataServices& s = UserDataServices::Current();
                 if (skill) {
                     // The skill's own properties hold these callbacks: they point at the skill
                     // weakly, so skill and subscription form no cycle.
                     const std::weak_ptr<typename SkillRef::element_type> weak = skill;
                     const auto changed = [this, weak, i](std::uint32_t) {
                         if (const auto held = weak.lock())
                             UserDataServices::Current().SkillChange(*this, held, i);
                     };
                     // Both subscriptions fire at once with the present value, so merely placing a
                     // skill reports it through SkillChange, with no separate call needed in this
                     // branch.
                     Keep(slotGroup, skill->Level()->Subscribe(changed));
                     Keep(slotGroup, skill->Rune()->Subscribe(changed));
                     return;
                 }
                 // An empty slot has no properties to subscribe to, so the change is reported
                 // directly with a null skill.
                 s.SkillChange(*this, nullptr, i);
                 // The slot index is added to the first condition, giving 1231, 1232 and 1233 for
                 // slots 0 to 2. A condition without a subject is skipped, not created.
                 auto flag =
                     RedPointSubjects_.find(static_cast<RedPointCondition>(SkillEquipRune1 + i));
                 if (flag != RedPointSubjects_.end() && flag->second)
                     flag->second->SetValue(false);
             }));
    }
    // The slot's value is ignored because both services get the whole model. They also run for
    // each slot while subscribing, empty ones included.
    for (const auto& slot : Supporter_) {
        Keep(SupporterDisposables_, slot->Subscribe([this](const SupporterRef&) {
            UserDataServices::Current().RecalculateAllSupportersRedPoint(*this);
            UserDataServices::Current().CalculateElement(*this);
        }));
    }

    SubscribeBlackList();
    SubscribeFollowersCount();

    // Daily tasks present now.
    for (const auto& task : *DailyTasks_) {
        if (!task)
            continue;
        // Sums over all tasks again instead of adding this one's points, so a repeated signal
        // cannot count a task twice. With tasks worth 10 and 20 already taken, taking one worth 30
        // sets 60. While no reward is taken, the total is not written here.
        Keep(CharacterDisposables_, task->Reward()->Subscribe([this](bool taken) {
            if (!taken)
                return;
            std::uint32_t total = 0;
            for (const auto& t : *DailyTasks_) {
                if (t && t->Reward()->Value())
                    total += UserDataServices::Current().DailyTaskActive(t->ID());
            }
            DailyTaskTotalActive_->SetValue(total);
        }));
        if (!task->Reward()->Value()) {
            // The task's own property stores this callback, so a shared pointer would make a cycle
            // and keep the task alive.
            std::weak_ptr<TaskData> weak = task;
            // Skipping the present value means that only progress made from now on is uploaded,
            // not the state of each task at the time of subscribing.
            Keep(CharacterDisposables_,
                 task->Value()->SkipLatestValueOnSubscribe().Subscribe([weak](
                                                                           std::int32_t progress) {
                     auto t = weak.lock();
                     // The reward can be taken after subscribing, and from then on progress is no
                     // longer reported.
                     if (!t || t->Reward()->Value())
                         return;
                     UserDataServices& s = UserDataServices::Current();
                     s.SetDailyTaskShouldReloadProgress();
                     const std::uint32_t id = t->ID();
                     // The text is the task id and the progress, such as "12,3" for task 12 at
                     // progress 3. The reply callback holds only the id, so it does not depend on
                     // the task still existing, and it does nothing but log.
                     s.DailyTaskUpdate(platform::Format("{0},{1}", id, progress), [id](bool ok) {
                         Flint::FlintLog::Log(
                             platform::Format(" 任务{0},上传{1}", id, ok ? "成功" : "失败"));
                     });
                 }));
        }
    }

    // Guild.
    if (!GuildData_->Value())
        GuildData_->SetValue(std::make_shared<::Orvex::Data::GuildData>());
    services.GuildStartCountDown(*GuildData_->Value());
    // Holds the id subscription of the current guild record. Setting a new one disposes the
    // previous, so a replaced record can no longer trigger a fetch or an upload.
    auto inner = std::make_shared<platform::rx::SerialDisposable>();
    Keep(CharacterDisposables_,
         GuildData_->Subscribe(
             [this, inner](const std::shared_ptr<::Orvex::Data::GuildData>& guild) {
                 if (!guild) {
                     inner->SetDisposable(platform::rx::Disposable());
                     UserDataServices::Current().UploadUserData();
                     return;
                 }
                 inner->SetDisposable(guild->ID()->Subscribe([this](std::uint32_t id) {
                     UserDataServices& s = UserDataServices::Current();
                     if (id != 0) {
                         // A non-zero id uploads only after the guild record has arrived; a failed
                         // fetch uploads nothing.
                         s.GetGuildInfo([](bool ok) {
                             if (ok)
                                 UserDataServices::Current().UploadUserData();
                         });
                         return;
                     }
                     // An id of 0 means no guild, so the guild data is cleared first and the
                     // upload follows without waiting for a fetch.
                     s.ClearGuildData(*this);
                     s.UploadUserData();
                 }));
             }));

    // Boss fights and the treasure map.
    if (!BossFightData_)
        BossFightData_ = std::make_shared<::Orvex::Data::BossFightData>();
    // Gives each boss id up to and including 999 a counter starting at 0; an id of 1000 gets none.
    // The ContainsKey test keeps counters that already hold a value.
    for (std::uint32_t boss : services.BossFightIds()) {
        if (boss <= LastEnteredBoss && !BossFightData_->Contents()->ContainsKey(boss))
            BossFightData_->Contents()->Add(boss, MakeReactive<std::int32_t>(0));
    }
    services.SearchMapSubscribeDataChange(*this);
}

// Mirrors the blacklist bit of each friend's relation into a map keyed by friend id. Leaving the
// blacklist writes false rather than erasing the key, so readers must look at the value and not
// only at whether the key exists.
void UserData::SubscribeBlackList() {
    auto watch = [this](const std::shared_ptr<FriendData>& f) {
        if (!f)
            return;
        // The callback takes the id, not the friend, because it is stored in the friend's own
        // property and would otherwise keep that friend alive.
        const std::uint32_t id = f->ID();
        Keep(CharacterDisposables_,
             f->ReactiveRelation()->Subscribe([this, id](std::uint32_t relation) {
                 BlackList_[id] = (relation & FriendData::BlackList) != 0;
             }));
    };
    for (const auto& f : *Friends_)
        watch(f);
    Keep(CharacterDisposables_,
         Friends_->ObserveAdd().Subscribe([watch](const auto& added) { watch(added.Value); }));
}

// Keeps the number of entries that carry the follow or the friend bit; an entry with both counts
// once. Each event recounts the whole list, so the number cannot drift as one adjusted by plus or
// minus 1 could.
void UserData::SubscribeFollowersCount() {
    auto recount = [this] {
        std::int32_t count = 0;
        for (const auto& f : *Friends_) {
            if (f && (f->Relation() & (FriendData::Follow | FriendData::Friend)) != 0)
                ++count;
        }
        TotalFollowers_->SetValue(count);
    };
    for (const auto& f : *Friends_) {
        // The present value is skipped because the single recount at the end covers the friends
        // already listed; without that, each of them would cause a full pass.
        if (f)
            Keep(CharacterDisposables_,
                 f->ReactiveRelation()->SkipLatestValueOnSubscribe().Subscribe(
                     [recount](std::uint32_t) { recount(); }));
    }
    Keep(CharacterDisposables_,
         Friends_->ObserveAdd().Subscribe([this, recount](const auto& added) {
             // Here the present value is not skipped: its immediate delivery is what makes the
             // recount run for a newly added friend.
             if (added.Value)
                 Keep(CharacterDisposables_, added.Value->ReactiveRelation()->Subscribe(
                                                 [recount](std::uint32_t) { recount(); }));
         }));
    Keep(CharacterDisposables_,
         Friends_->ObserveRemove().Subscribe([recount](const auto&) { recount(); }));
    recount();
}

}  // namespace Orvex::Data
