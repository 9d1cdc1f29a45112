/*
 * Turns a guild mission record into what two pop-ups display. For the member list, the record's
 * members become sorted entries in the view's data, and a row shows an entry when Init binds it.
 * For the extra rewards, Init must have loaded the tiers before Show lays boxes over them, reusing
 * the boxes it has and making the rest frame by frame. Both views take their labels from the same
 * helper: a player's own figure comes from the record passed in, while the total is summed from
 * the current mission held in UserData.
 */
#include "features/social/guild/screens/GuildMissionMemberViews.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

#include "DataStructs/UserData.pb.h"
#include "data/social/GuildMissionRewardTable.h"
#include "features/gear/supporters/SupporterBoxBase.h"
#include "features/progression/tasks/MissionMenuLogic.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiWidget.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/SupporterData.h"
#include "state/updates/Proto2Local.h"
#include "ui/text/NewUIText.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::Guild {
namespace {

// A copied box holds no parts of its own: its target text, reached mark and reward cells
// ("Target", "Achieved", "Reward0", "Reward1", ...), when the template has them.
void BindRewardBox(Tasks::MissionExtraRewardBox* box) {
    // Cells are numbered without gaps: the search ends at the first missing number, so a template
    // with "Reward0", "Reward1" and "Reward3" yields two cells. The list is emptied first, so
    // binding a box again does not double its cells.
    platform::GameObject* root = box->GetGameObject();
    box->_target = UI::PartAt<platform::ui::UiLabel>(root, "Target");
    box->_achievedGo = root->Find("Achieved");
    box->_rewards.clear();
    for (int i = 0;; ++i) {
        auto* cell = UI::PartAt<UI::ItemBox>(root, "Reward" + std::to_string(i));
        if (cell == nullptr)
            break;
        box->_rewards.push_back(cell);
    }
}

void MissionHideOnPress(platform::GameObject* button, platform::GameObject* view) {
    if (button == nullptr)
        return;
    // The handler outlives this call and may run after the view is gone; the weak reference then
    // tests false and the click does nothing.
    platform::WeakRef<platform::GameObject> target = view;
    // Replace rather than add, so setting up the same button again leaves one handler on it.
    platform::ui::UiEventListener::Get(button)->onClick.Replace([target](platform::GameObject*) {
        if (target)
            target->SetActive(false);
    });
}

void MissionLabels(platform::ui::UiLabel* self, platform::ui::UiLabel* total,
                   const Data::GuildMissionProto& mission) {
    // Either label may be absent from the template; the other is still filled.
    if (self != nullptr)
        self->SetText(GuildMissionProgress::Format(
            GuildMissionProgress::Own(mission, Data::UserData::Instance().ID()->Value())));
    if (total != nullptr)
        total->SetText(GuildMissionProgress::Format(GuildMissionProgress::Total()));
}

}  // namespace

// ---- entries and values --------------------------------------------------------------------------

GuildMissionMemberData::GuildMissionMemberData(const Data::GuildMissionMemberProto& proto)
    : PlayerId(proto.playerid()),
      Name(proto.name()),
      Avatar(proto.avatar()),
      Progress(proto.progress()) {
    for (const auto& supporter : proto.supporters()) {
        // The try sits inside the loop, so a supporter that fails to convert or rank costs the
        // member that one card and not the whole entry. It joins the list after SetRank succeeds,
        // so a half-prepared one is not kept.
        try {
            auto local = Data::Proto2Local<Data::SupporterData>(&supporter);
            if (!local)
                continue;
            local->SetRank();
            Supporters.push_back(std::move(local));
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError("GuildMissionMemberData: supporter " +
                                      std::to_string(supporter.id()) + " of member " +
                                      std::to_string(PlayerId) + " left out: " + e.what());
        }
    }
}

std::string GuildMissionProgress::Format(float progress) {
    char text[64];
    // 12.34 gives "12.3%", and NaN or infinity gives "0.0%". Even the largest float needs 39
    // digits, a sign, ".0" and "%", which fits the 64 characters.
    std::snprintf(text, sizeof text, "%.1f%%", std::isfinite(progress) ? progress : 0.0f);
    return text;
}

float GuildMissionProgress::Total() {
    const auto mission = Data::UserData::Instance().GuildMission();
    float total = 0;
    if (mission)
        for (const auto& member : mission->members())
            if (std::isfinite(member.progress()))
                total += member.progress();
    return total;
}

float GuildMissionProgress::Own(const Data::GuildMissionProto& mission, std::uint32_t playerId) {
    // The first member with the id decides. Its value is returned unfiltered; Format deals with
    // one that is not finite.
    for (const auto& member : mission.members())
        if (member.playerid() == playerId)
            return member.progress();
    return 0;
}

std::vector<std::shared_ptr<GuildMissionMemberData>> GuildMissionProgress::Entries(
    const Data::GuildMissionProto& mission) {
    std::vector<std::shared_ptr<GuildMissionMemberData>> entries;
    for (const auto& member : mission.members())
        entries.push_back(std::make_shared<GuildMissionMemberData>(member));
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a->Progress > b->Progress; });
    return entries;
}

// ---- the member row ------------------------------------------------------------------------------

void GuildMissionMemberBox::Awake() {
    FindParts();
}

// Looks the parts up once, from Awake or the first Init, whichever comes sooner. The copy
// constructor copies the base alone, so a cloned row starts with the flag false and finds its own
// parts instead of pointing at the template's. A part that is not found stays null, and Init skips
// it.
void GuildMissionMemberBox::FindParts() {
    if (_partsFound)
        return;
    _partsFound = true;
    platform::GameObject* root = GetGameObject();
    _avatar = UI::PartAt<platform::ui::UiSprite>(root, "avatar");
    _name = UI::PartAt<platform::ui::UiLabel>(root, "name");
    _progress = UI::PartAt<platform::ui::UiLabel>(root, "progress");
    _supporters.clear();
    // The row's template sets how many cards there are; counting stops at the first missing
    // number.
    for (int i = 0;; ++i) {
        auto* card =
            UI::PartAt<Supporters::SupporterBoxBase>(root, "supporters/" + std::to_string(i));
        if (card == nullptr)
            break;
        _supporters.push_back(card);
    }
}

// Rebinds a recycled row. With null data the old texts and cards stay as they are, yet the row is
// still switched on.
void GuildMissionMemberBox::Init(std::shared_ptr<UI::IReusableData<GuildMissionMemberData>> data) {
    FindParts();
    // The row keeps shared ownership of its data, which UIData hands back later.
    _uiData = std::move(data);
    if (_uiData) {
        const GuildMissionMemberData& entry = _uiData->Data();
        if (_avatar != nullptr)
            _avatar->SetSpriteName(entry.Avatar);
        if (_name != nullptr)
            _name->SetText(UI::NewUIText::EscapeMarkup(entry.Name));
        if (_progress != nullptr)
            _progress->SetText(GuildMissionProgress::Format(entry.Progress));
        for (std::size_t i = 0; i < _supporters.size(); ++i) {
            Supporters::SupporterBoxBase* card = _supporters[i];
            // Cards and supporters are matched by index, and leftover cards are hidden because an
            // earlier entry may have used them. With four cards, two supporters fill cards 0 and 1
            // and hide 2 and 3; with six supporters the last two are not shown.
            const bool shown = i < entry.Supporters.size();
            card->GetGameObject()->SetActive(shown);
            if (shown)
                card->SetDescription(entry.Supporters[i], {});
        }
    }
    GetGameObject()->SetActive(true);
}

// Hides the row while it has no entry to show; the next Init switches it on again.
void GuildMissionMemberBox::OnReuse() {
    GetGameObject()->SetActive(false);
}

platform::ui::UiWidget* GuildMissionMemberBox::Widget() const {
    return GetGameObject()->GetComponent<platform::ui::UiWidget>();
}

// ---- the member list -----------------------------------------------------------------------------

void GuildMissionMembersView::TakeParts() {
    // The guild menu opens as a copy of its template, whose references point at the template's
    // parts: this copy's own, by name.
    platform::GameObject* root = GetGameObject();
    TakeOwnParts("panel/CellTemplate", "panel/NoItem", "panel");
    _btnClose = root->Find("btnClose");
    _selfProgress = UI::PartAt<platform::ui::UiLabel>(root, "SelfProgress");
    _totalProgress = UI::PartAt<platform::ui::UiLabel>(root, "TotalProgress");
    // The view hidden by the button is this whole object, not just its inner panel.
    MissionHideOnPress(_btnClose, root);
}

platform::Task<void> GuildMissionMembersView::InitAsync() {
    TakeParts();
    co_await UI::ReuseItemScrollView<GuildMissionMemberData>::InitAsync();
}

void GuildMissionMembersView::InitData(const Orvex::Data::GuildMissionProto& mission) {
    MissionLabels(_selfProgress, _totalProgress, mission);
    // The list is rebuilt from scratch for the new mission, and it is marked dirty after the last
    // entry is in place.
    _data.clear();
    for (auto& entry : GuildMissionProgress::Entries(mission))
        _data.push_back(std::move(entry));
    MarkDirty();
}

// ---- the extra rewards ---------------------------------------------------------------------------

void GuildMissionExtraRewardDetail::Init() {
    // As the members view: the copy's own parts.
    platform::GameObject* root = GetGameObject();
    _extraRewardPrefab = root->Find("BoxTemplate");
    _grid = UI::PartAt<platform::ui::UiGrid>(root, "Grid");
    _btnClose = root->Find("btnClose");
    _selfProgress = UI::PartAt<platform::ui::UiLabel>(root, "SelfProgress");
    _totalProgress = UI::PartAt<platform::ui::UiLabel>(root, "TotalProgress");
    MissionHideOnPress(_btnClose, root);
    // Running Init again rebuilds the tiers instead of appending a second set.
    _cfgRewards.clear();
    const auto table = Config::GuildMissionRewardTable::Instance();
    // Without the table the tiers stay empty; Show then still writes the labels and hides whatever
    // boxes exist.
    if (!table) {
        Flint::FlintLog::LogWarning("GuildMissionExtraRewardDetail: no guild mission reward table");
        return;
    }
    for (const auto& entry : table->Contents())
        _cfgRewards.emplace_back(entry.key(), entry.value());
}

// The index must be below the number of tiers, which the loops in Show ensure. It serves new and
// reused boxes alike, so a box hidden by an earlier Show is switched on first.
void GuildMissionExtraRewardDetail::Fill(Tasks::MissionExtraRewardBox* box, std::size_t index,
                                         float total) {
    box->GetGameObject()->SetActive(true);
    box->SetDescription(_cfgRewards[index].second, _cfgRewards[index].first);
    // The unrounded total is compared and the threshold itself counts: for a tier at 100, a total
    // of 100 reaches it, while 99.96 does not, though its label reads "100.0%".
    box->SetAchieved(total >= static_cast<float>(_cfgRewards[index].first));
}

// Runs over several frames when boxes are missing. The mission is taken by value as a shared
// pointer, so the record lives as long as the routine does.
platform::Routine GuildMissionExtraRewardDetail::Show(
    std::shared_ptr<const Data::GuildMissionProto> mission) {
    if (!mission)
        co_return;
    MissionLabels(_selfProgress, _totalProgress, *mission);
    // Read once, so boxes made in later frames are marked against the same total as the first
    // ones.
    const float total = GuildMissionProgress::Total();
    // Tiers and boxes pair up by index. With three boxes and five tiers, boxes 0 to 2 are refilled
    // and 3 and 4 are made below; with three boxes and two tiers, box 2 is hidden.
    const std::size_t shared = std::min(_cfgRewards.size(), _rewards.size());
    for (std::size_t i = 0; i < shared; ++i)
        Fill(_rewards[i], i, total);
    for (std::size_t i = _cfgRewards.size(); i < _rewards.size(); ++i)
        _rewards[i]->GetGameObject()->SetActive(false);
    // The view can be destroyed while the routine waits for a frame, so it is checked through this
    // reference before a member is touched again.
    platform::WeakRef<GuildMissionExtraRewardDetail> self = this;
    for (std::size_t i = _rewards.size(); i < _cfgRewards.size(); ++i) {
        if (_extraRewardPrefab == nullptr || _grid == nullptr)
            break;
        platform::GameObject* made = Flint::FlintExtensions::Clone(_extraRewardPrefab);
        made->GetTransform()->SetParent(_grid->GetGameObject()->GetTransform(), false);
        made->GetTransform()->SetLocalScale({1, 1, 1});
        auto* box = made->GetComponent<Tasks::MissionExtraRewardBox>();
        // Further clones would come from the same template and lack the component too, so this one
        // is destroyed and the loop ends.
        if (box == nullptr) {
            Flint::FlintLog::LogError("GuildMissionExtraRewardDetail: the box template has no box");
            platform::GameObject::Destroy(made);
            break;
        }
        // Binding comes before filling, so the box has its text, mark and cells when Fill
        // describes it.
        BindRewardBox(box);
        Fill(box, i, total);
        // Stored before the wait, so a box made just before the routine ends early is still there
        // for a later Show to reuse.
        _rewards.push_back(box);
        _grid->Reposition();
        co_await platform::NextFrame{};
        if (!self)
            co_return;
    }
    // No wait has happened since the last check, so the reference still holds. This pass also
    // closes up the grid when boxes were hidden and none were made.
    if (self->_grid != nullptr)
        self->_grid->Reposition();
}

}  // namespace Orvex::Guild
