/*
 * Shows the ranking of one floor at a time, with the recommended power and loadout. Init wires the
 * buttons and starts ShowFloor for the user's floor, and the arrows start it again for a
 * neighbour. ShowFloor asks the server only for floors not yet in _rank, then fills the header,
 * the rows and the line-up from that cache and the config tables. RememberMessage edits the same
 * cache, so a new message survives paging between floors.
 */
#include "features/modes/floorrank/FloorTimeRankMenu.h"

#include <exception>
#include <string>

#include "Configs/BossRankingList.pb.h"
#include "Configs/MapStyleConfig.pb.h"
#include "Configs/SkillUnlock.pb.h"
#include "Configs/Stage.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "data/gear/ArtifactTable.h"
#include "data/hero/SkillUnlockTable.h"
#include "data/modes/BossRankingListTable.h"
#include "data/modes/MapStyleConfigTable.h"
#include "data/modes/StageTable.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "features/gear/artifacts/ArtifactBox.h"
#include "features/modes/floorrank/FloorPlayerBox.h"
#include "features/progression/guide/GuideManager2.h"
#include "features/hero/SkillBox.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "features/modes/floorrank/FloorRankRequests.h"
#include "net/OXTCPManager.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/UIManager.h"
#include "ui/text/AdvancedUILabel.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::FloorRank {

namespace {

constexpr std::int32_t kTitleText = 10748;
constexpr std::int32_t kHelpOpenText = 10746;
constexpr std::int32_t kHelpLockedText = 10747;

// Takes the mask as a parameter, so it serves both the value pushed by the subscription and the
// one read when the menu opens.
bool HelpUnlocked(std::int64_t mask) {
    return Config::SystemUnlockConfigTable::IsSystemUnlocked(mask,
                                                             Config::SystemUnlockType::FloorHelp);
}

// A skill that cannot be looked up yields an empty string, so the other two descriptions still
// appear.
std::string SkillDescription(const Config::SkillUnlockTable& table, std::uint32_t skill) {
    try {
        return Flint::FlintExtensions::ToLocalization(
            table.GetOneSkillUnlockConfigById(skill).des());
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("floor ranking: ") + e.what());
        return {};
    }
}

}  // namespace

// The base runs first, then the parts are found by the names BuildFloorMenu gave them. References
// to absent parts stay empty, which is why later code tests them before use.
void FloorTimeRankMenu::OnAwake() {
    UI::MenuBase::OnAwake();
    platform::GameObject* root = GetGameObject();
    _title = UI::PartAt<platform::ui::UiLabel>(root, "Title");
    _standardBattlePoint = UI::PartAt<platform::ui::UiLabel>(root, "StandardBattlePoint");
    _tip = UI::PartAt<platform::ui::UiLabel>(root, "Tip");
    _tips = UI::PartAt<UI::AdvancedUILabel>(root, "Tips");
    _btnArrowLeft = root->Find("BtnArrowLeft");
    _btnArrowRight = root->Find("BtnArrowRight");
    _btnReturn = root->Find("BtnReturn");
    _noItemGo = root->Find("NoItem");
    // Index 0 holds "StandardSkill1" and index 2 holds "StandardSkill3".
    for (int i = 0; i < 3; ++i)
        _standardSkills[i] =
            UI::PartAt<Hero::SkillBox>(root, "StandardSkill" + std::to_string(i + 1));
    for (int i = 0; i < kRows; ++i)
        _boxes[i] = UI::PartAt<FloorPlayerBox>(root, "Rows/" + std::to_string(i));
    _standardArtifact = UI::PartAt<Artifacts::ArtifactBox>(root, "StandardArtifact");
}

// Starts the first fetch without waiting for it, so a slow reply does not hold up the menu's
// opening.
platform::Routine FloorTimeRankMenu::Init() {
    platform::WeakRef<FloorTimeRankMenu> self = this;
    const auto click = [](const platform::WeakRef<platform::GameObject>& go,
                          std::function<void()> action) {
        if (platform::GameObject* g = go.Get())
            platform::ui::UiEventListener::Get(g)->onClick.Replace(
                [action = std::move(action)](platform::GameObject*) { action(); });
    };
    click(_btnReturn, [self] {
        if (self)
            self->unpopMe();
    });
    // _floor is read at the click, not captured here, so each step starts from the floor then
    // shown. It is unsigned, and ShowFloor's hiding of this arrow when there is no lower entry is
    // what keeps the step within the configured floors.
    click(_btnArrowLeft, [self] {
        if (self)
            self->StartCoroutine(self->ShowFloor(self->_floor - 1));
    });
    click(_btnArrowRight, [self] {
        if (self)
            self->StartCoroutine(self->ShowFloor(self->_floor + 1));
    });
    auto& user = Data::UserData::Instance();
    // The menu's object is not active yet while it initialises: the base manager runs the fetch.
    if (UI::UIManager* base = UI::UIManager::BaseInstance())
        base->StartCoroutine(ShowFloor(user.Floor()->Value()));
    else
        StartCoroutine(ShowFloor(user.Floor()->Value()));
    // Keeps the tip in step if the unlock changes while the menu is open. AddTo(this) ties the
    // subscription to the menu.
    user.SystemUnlock()
        ->Subscribe([self](std::int64_t mask) {
            if (!self)
                return;
            if (platform::ui::UiLabel* tip = self->_tip.Get())
                tip->SetText(UI::TranslationManager::GetTransResultById(
                    HelpUnlocked(mask) ? kHelpOpenText : kHelpLockedText));
        })
        .AddTo(this);
    // The guide is tested once, at opening; an unlock that comes later changes the tip but does
    // not trigger it here.
    if (HelpUnlocked(user.SystemUnlock()->Value())) {
        if (auto* guides = Guide::GuideManager2::Instance())
            guides->TriggerGuide(kFloorHelpGuide);
    }
    co_await UI::MenuBase::Init();
}

// The whole object is switched off while the menu lacks focus and back on when focus returns.
void FloorTimeRankMenu::OnMenuFocusChange(bool isCurrentFocus) {
    UI::MenuBase::OnMenuFocusChange(isCurrentFocus);
    GetGameObject()->SetActive(isCurrentFocus);
}

// Also supplies the title of the rows' message panel, with another text id. If the tables or the
// entry are missing, the scene name stays empty and the title still carries the floor number.
std::string FloorTimeRankMenu::FloorTitle(std::int32_t textId, std::uint32_t floor) {
    std::string scene;
    const auto stages = Config::StageTable::Instance();
    const auto styles = Config::MapStyleConfigTable::Instance();
    if (stages && styles) {
        try {
            const auto& stage = stages->GetStageByFloor(static_cast<std::int32_t>(floor));
            scene = Flint::FlintExtensions::ToLocalization(styles->GetScene(stage.map()).name());
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("floor ranking: ") + e.what());
        }
    }
    return UI::TranslationManager::FormatById(textId, scene, floor);
}

// Runs straight through for a cached floor. Otherwise it clears the view, waits for the reply and
// then goes on along the same path.
platform::Routine FloorTimeRankMenu::ShowFloor(std::uint32_t floor) {
    platform::WeakRef<FloorTimeRankMenu> self = this;
    if (platform::ui::UiLabel* title = _title.Get())
        title->SetText(FloorTitle(kTitleText, floor));
    if (!_rank.contains(floor)) {
        // With the arrows hidden, the user cannot page on while this floor's request is under way.
        UI::Show(_btnArrowLeft.Get(), false);
        UI::Show(_btnArrowRight.Get(), false);
        if (_standardBattlePoint)
            UI::Show(_standardBattlePoint->GetGameObject(), false);
        for (const auto& skill : _standardSkills)
            UI::Show(skill ? skill->GetGameObject() : nullptr, false);
        UI::Show(_standardArtifact ? _standardArtifact->GetGameObject() : nullptr, false);
        // The rows of the floor shown before, or the templates, go until this floor's come.
        ShowRows(floor);
        auto* socket = Net::OXTCPManager::Instance();
        if (socket == nullptr)
            co_return;
        // Declared outside the try block because the reply is read after it.
        std::shared_ptr<Message::FloorTimeRankMsg> reply;
        try {
            // An error set on GetFloor's task is rethrown at this await and handled by the catch
            // below.
            reply = co_await GetFloor(*socket, floor);
        } catch (const std::exception& e) {
            // Not cached: the next visit asks again.
            Flint::FlintLog::LogError(std::string("GetFloorTimeRank: ") + e.what());
            co_return;
        }
        // The menu may have been closed and destroyed during the wait, so this test precedes any
        // use of its members.
        if (!self)
            co_return;
        if (reply != nullptr) {
            // Every floor in the reply is cached, not just the one asked for. If a request for 12
            // brings 11, 12 and 13, the arrows reach both neighbours without another request. A
            // floor missing from the reply stays uncached and is asked for again next time.
            for (const auto& entry : reply->players())
                _rank[entry.key()] = entry.value();
        }
    }
    // Moved only after the fetch, so a request that failed does not change where the arrows count
    // from.
    _floor = floor;
    const auto ranking = Config::BossRankingListTable::Instance();
    // An arrow shows only if the neighbouring floor has a ranking entry. With entries for 1 to 3,
    // floor 1 has just the right arrow and floor 3 just the left.
    UI::Show(_btnArrowLeft.Get(), ranking && ranking->GetFloorRank(floor - 1) != nullptr);
    UI::Show(_btnArrowRight.Get(), ranking && ranking->GetFloorRank(floor + 1) != nullptr);
    auto& user = Data::UserData::Instance();
    if (const auto stages = Config::StageTable::Instance()) {
        try {
            // The recommended power depends on the user's level as well as the floor. It is
            // rounded to the nearest whole number, halves away from zero, so 1234.5 reads 1235. A
            // failed lookup is logged and the rows are still drawn.
            const auto& level = Config::StageTable::GetStageConfigByLevel(
                stages->GetStageByFloor(static_cast<std::int32_t>(floor)), user.Level()->Value());
            if (platform::ui::UiLabel* point = _standardBattlePoint.Get()) {
                point->GetGameObject()->SetActive(true);
                point->SetText(std::to_string(
                    static_cast<std::int64_t>(std::llround(level.battlepointrequirement()))));
            }
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("floor ranking: ") + e.what());
        }
    }
    // The records show whether or not the floor names a line-up to follow.
    ShowRows(floor);
    const Config::OneFloorRank* entry = ranking ? ranking->GetFloorRank(floor) : nullptr;
    if (entry == nullptr)
        co_return;
    const std::uint32_t skills[] = {entry->skill1(), entry->skill2(), entry->skill3()};
    for (int i = 0; i < 3; ++i) {
        if (Hero::SkillBox* box = _standardSkills[i].Get()) {
            // The boxes were hidden if this floor had to be fetched, so each is switched on again
            // before it is filled.
            box->GetGameObject()->SetActive(true);
            box->SetDescription(skills[i], {}, 1);
        }
    }
    if (Artifacts::ArtifactBox* box = _standardArtifact.Get()) {
        const auto artifacts = Config::ArtifactTable::Instance();
        try {
            if (artifacts) {
                box->GetGameObject()->SetActive(true);
                box->SetDescription(&artifacts->GetOneArtifactConfig(entry->artifact()));
            }
        } catch (const std::exception& e) {
            // The box was switched on before the lookup; if that throws, it is hidden again so no
            // unfilled artifact is shown.
            box->GetGameObject()->SetActive(false);
            Flint::FlintLog::LogError(std::string("floor ranking: ") + e.what());
        }
    }
    if (UI::AdvancedUILabel* tips = _tips.Get()) {
        const auto unlocks = Config::SkillUnlockTable::Instance();
        // Joins the three descriptions with two spaces. Without the table the text is cleared, so
        // the previous floor's tips do not remain.
        tips->SetText(unlocks ? SkillDescription(*unlocks, skills[0]) + "  " +
                                    SkillDescription(*unlocks, skills[1]) + "  " +
                                    SkillDescription(*unlocks, skills[2])
                              : std::string());
    }
}

// Changes the cached entry in place and leaves the drawn rows to the caller. A floor that is not
// cached needs nothing, since its next fetch brings the message from the server.
void FloorTimeRankMenu::RememberMessage(std::uint32_t floor, std::uint32_t playerId,
                                        const std::string& text) {
    const auto found = _rank.find(floor);
    if (found == _rank.end())
        return;
    for (auto& player : *found->second.mutable_players()) {
        if (player.data().id() == playerId)
            player.set_message(text);
    }
}

// Draws only from the cache and never fetches. Called before a fetch, it finds no entry and clears
// the rows; called afterwards, it fills them.
void FloorTimeRankMenu::ShowRows(std::uint32_t floor) {
    const auto found = _rank.find(floor);
    if (found == _rank.end()) {
        for (const auto& box : _boxes)
            UI::Show(box ? box->GetGameObject() : nullptr, false);
        UI::Show(_noItemGo.Get(), true);
        return;
    }
    const auto& players = found->second.players();
    for (int i = 0; i < kRows; ++i) {
        FloorPlayerBox* box = _boxes[i].Get();
        if (box == nullptr)
            continue;
        // With 2 players, rows 0 and 1 are filled and the rest switched off. Players from index
        // kRows on are not drawn.
        const bool shown = i < players.size();
        box->GetGameObject()->SetActive(shown);
        if (shown)
            box->SetDescription(players[i], floor);
    }
    // A cached floor with an empty list shows the same notice as one that is not cached.
    UI::Show(_noItemGo.Get(), players.empty());
}

}  // namespace Orvex::FloorRank
