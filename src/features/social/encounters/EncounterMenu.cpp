/*
 * Runs the encounter menu from opening to the start of the battle. Init makes sure UserData holds
 * an opponent, draws it, then has InitFriends fill the grid with one cell per possible ally.
 * Clicking a cell stores its ally in one of two selection fields and clears the other, so
 * StartBattle finds at most one set and otherwise fights without an ally. Requests may answer
 * after the menu is gone, so their callbacks hold it by weak reference or capture just the values
 * they need.
 */
#include "features/social/encounters/EncounterMenu.h"

#include <algorithm>
#include <string>

#include "DataStructs/SimpleUserData.pb.h"
#include "Messages/EncounterMsg.pb.h"
#include "battle/flow/GameManager.h"
#include "battle/monsters/MonsterManager.h"
#include "data/core/ConfigsExtensions.h"
#include "data/core/ConfigsExtensionsFakeFriend.h"
#include "data/hero/BattlePointRules.h"
#include "data/hero/BuffsManagerBase.h"
#include "features/social/encounters/EncounterMenuItem.h"
#include "features/social/encounters/EncounterRequests.h"
#include "ui/widgets/FindPart.h"
#include "features/social/friends/FriendRequests.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/FriendData.h"
#include "ui/localization/TranslationManager.h"
#include "state/updates/StateTargets.h"
#include "ui/text/NewUIText.h"

namespace Orvex::Encounters {
namespace {

using Data::FriendData;

void Pop(std::int32_t text) {
    Data::StateTargets::Current().PopFloatingBar(UI::TranslationManager::GetTransResultById(text));
}

bool IsFriend(const FriendData& f) {
    return f.Relation() == FriendData::Friend;
}

// Keeps just the entries whose relation is Friend, skipping null ones, and gives an empty list
// when UserData has no friend list. The pointers are copied, so the result can be sorted and
// captured without touching the stored list.
std::vector<std::shared_ptr<FriendData>> Friends() {
    std::vector<std::shared_ptr<FriendData>> friends;
    if (const auto& all = Data::UserData::Instance().Friends()) {
        for (const auto& entry : *all) {
            if (entry != nullptr && IsFriend(*entry))
                friends.push_back(entry);
        }
    }
    return friends;
}

}  // namespace

// The starter lives in a function-local static and is returned by reference, so assigning to the
// result replaces it for every later call. The default one does nothing while there is no
// GameManager.
EncounterMenu::Fight& EncounterMenu::StartFight() {
    static Fight fight = [](std::shared_ptr<Data::UserData> vs,
                            std::shared_ptr<Data::UserData> ally) {
        if (auto* game = Data::GameManager::Instance())
            game->FightWithEncounter(std::move(vs), std::move(ally), 0);
    };
    return fight;
}

bool EncounterMenu::IsAvailable(const platform::DateTime& lastSupport,
                                const platform::DateTime& now) {
    // The boundary is 05:00 of the current day, or of the day before while the hour is still 0 to
    // 4. At 03:30 on the 10th it is 05:00 on the 9th, so a support at 06:00 on the 9th still
    // blocks the friend; at 05:00 on the 10th it moves to that moment and the friend is free
    // again. A support exactly on the boundary counts as available.
    platform::DateTime boundary = now.Date().AddHours(DayStartHour);
    if (now.Hour() <= DayStartHour - 1)
        boundary = boundary.AddDays(-1);
    return lastSupport <= boundary;
}

// Builds the ally by filling a player summary from the config row and loading a UserData from it,
// the same way a fetched opponent is loaded. An index past the end or a null row gives nullptr,
// which InitFriends skips.
std::shared_ptr<Data::UserData> EncounterMenu::PresetAlly(std::size_t index) {
    const auto& fakes = Config::ConfigsExtensions::FAKE_FRIENDS();
    if (index >= fakes.size() || fakes[index] == nullptr)
        return nullptr;
    const auto& fake = *fakes[index];
    Data::SimpleUserData summary;
    summary.set_id(fake.ID);
    summary.set_avatar(fake.Avatar);
    summary.set_gender(fake.Gender);
    summary.set_name(fake.Name);
    summary.set_level(fake.Level);
    summary.set_rank(fake.CurrentLevel);
    summary.set_exp(fake.Exp);
    summary.set_combatpoint(fake.CombatPoint);
    summary.set_internallevel(1);  // the first stage of its promotion level
    // Generic in the config side, so it accepts whatever type the skill fields have as long as it
    // offers ID and Level.
    const auto skill = [](Data::SkillProto* proto, const auto& data) {
        proto->set_id(data.ID);
        proto->set_level(data.Level);
    };
    skill(summary.mutable_skill1(), fake.Skill1);
    skill(summary.mutable_skill2(), fake.Skill2);
    skill(summary.mutable_skill3(), fake.Skill3);
    auto ally = std::make_shared<Data::UserData>();
    ally->InitWithSimpleData(summary);
    return ally;
}

void EncounterMenu::OnAwake() {
    MenuBase::OnAwake();
    platform::GameObject* root = GetGameObject();
    UI::FindNamedPart(root, Icon, "Vs/Icon");
    UI::FindNamedPart(root, Name, "Name");
    UI::FindNamedPart(root, Lv, "Lv");
    UI::FindNamedPart(root, Rank, "Rank");
    UI::FindNamedPart(root, ATK, "ATK");
    UI::FindNamedPart(root, FriendPref, "FriendPref");
    UI::FindNamedPart(root, FriendInfoLayer, "FriendInfoLayer");
    UI::FindNamedPart(root, AwardLayer, "AwardLayer");
    UI::FindNamedPart(root, Grid, "Grid");
    // The nested path is tried first; the bare name is a fallback for a layout without it.
    if (!Icon)
        UI::FindNamedPart(root, Icon, "Icon");
    // The template stays hidden because it is only a source for clones; AddCell switches each
    // clone on.
    if (auto* templ = FriendPref.Get())
        templ->SetActive(false);
}

platform::Routine EncounterMenu::Init() {
    // This coroutine can be suspended for many frames and the menu may be destroyed meanwhile, so
    // after the wait members are reached through this weak reference and only once it has been
    // tested.
    platform::WeakRef<EncounterMenu> self = this;
    auto& user = Data::UserData::Instance();
    if (user.EncounterOpponent() == nullptr) {
        auto* rest = Net::OXRestClient::Instance();
        if (rest == nullptr) {
            Flint::FlintLog::LogError("EncounterMenu: no request client");
            unpopMe();
            co_return;
        }
        // The flags are shared with the reply callback, so a reply arriving after the coroutine
        // has ended still writes to live memory.
        auto answered = std::make_shared<bool>(false);
        auto refused = std::make_shared<bool>(false);
        Encounters::GetEncounter(*rest, [answered, refused](const Message::EncounterMsg& reply) {
            *answered = true;
            *refused = !reply.success();
        });
        while (!*answered)
            co_await platform::NextFrame{};
        if (!self)
            co_return;
        if (*refused) {
            Pop(FetchFailedText);
            self->unpopMe();
            co_return;
        }
    }
    // Read again from UserData rather than from the reply: GetEncounter stores the opponent there,
    // and an opponent kept from earlier takes the same path without a request.
    if (const auto opponent = user.EncounterOpponent()) {
        self->_vsPlayer = opponent;
        self->ShowOpponent(*opponent);
    }
    const auto& summaries = Data::GameManager::AllFriendData();
    const auto friends = Friends();
    // Cells are drawn from the summaries, so one friend without a summary is enough to ask for
    // them before the list is built. With none missing, or with no request client, the list is
    // built at once from what is known.
    const bool missing = std::any_of(friends.begin(), friends.end(),
                                     [&](const auto& f) { return !summaries.contains(f->ID()); });
    auto* rest = Net::OXRestClient::Instance();
    if (missing && rest != nullptr) {
        Friends::GetAllFriendDataSimple(*rest, 0, [self](const Message::SeveralPlayerMsg&) {
            if (self)
                self->InitFriends();
        });
    } else {
        self->InitFriends();
    }
    co_await MenuBase::Init();
}

// Missing widgets are skipped one by one. An empty avatar leaves the icon's present sprite, and
// the name is escaped because it is player text that could contain label markup.
void EncounterMenu::ShowOpponent(const Data::UserData& opponent) {
    const std::string avatar = opponent.Avatar()->Value().value_or("");
    if (auto* icon = Icon.Get(); icon != nullptr && !avatar.empty())
        icon->SetSpriteName(avatar);
    if (auto* l = Name.Get())
        l->SetText(UI::NewUIText::EscapeMarkup(opponent.Name()->Value().value_or("")));
    if (auto* l = Lv.Get())
        l->SetText(std::to_string(opponent.Level()->Value()));
    if (auto* l = Rank.Get())
        l->SetText(std::to_string(opponent.CurrentLevel()->Value()));
    if (auto* l = ATK.Get())
        l->SetText(std::to_string(opponent.CombatPoint()->Value()));
}

// Clones the hidden template under the grid and lets the caller fill it. The `init` function is
// called before AddCell returns, so it may capture the caller's locals by reference; a handler it
// stores on the cell may not.
void EncounterMenu::AddCell(std::uint32_t id, const std::function<void(EncounterMenuItem&)>& init) {
    platform::GameObject* templ = FriendPref.Get();
    platform::ui::UiGrid* grid = Grid.Get();
    if (templ == nullptr || grid == nullptr)
        return;
    platform::GameObject* cell = platform::GameObject::Instantiate(templ, grid->GetGameObject());
    cell->SetActive(true);
    cell->SetName(std::to_string(id));
    cell->GetTransform()->SetLocalScale({1, 1, 1});
    if (auto* item = cell->GetComponent<EncounterMenuItem>())
        init(*item);
}

// Adds the cells in display order: available friends, preset allies, then friends already used
// since the boundary. Nothing here removes earlier cells, so a second call on the same menu would
// list everybody twice.
void EncounterMenu::InitFriends() {
    const auto& summaries = Data::GameManager::AllFriendData();
    const std::uint32_t opponent = _vsPlayer != nullptr ? _vsPlayer->ID()->Value() : 0;
    std::vector<std::shared_ptr<FriendData>> candidates;
    for (const auto& f : Friends()) {
        const auto it = summaries.find(f->ID());
        // A friend needs a summary to be listed, and the opponent is left out so that nobody is
        // taken along against themselves. The lookups by `at` in the sort rely on this filter.
        if (it != summaries.end() && it->second != nullptr && f->ID() != opponent)
            candidates.push_back(f);
    }
    // Strongest first, with ties kept in friend-list order: 300, 500, 300 becomes 500 and then
    // both 300s as they stood.
    std::stable_sort(candidates.begin(), candidates.end(), [&](const auto& a, const auto& b) {
        return summaries.at(a->ID())->combatpoint() > summaries.at(b->ID())->combatpoint();
    });
    // One time is used for both passes over the candidates. Were the clock read again and 05:00
    // passed in between, a friend could fail the first test and then the second, and get no cell.
    const platform::DateTime now = Flint::ClientTime::Now();
    platform::WeakRef<EncounterMenu> self = this;
    const auto addFriend = [&](const std::shared_ptr<FriendData>& f, bool available) {
        AddCell(f->ID(), [&](EncounterMenuItem& item) {
            item.Init(*f, available);
            // The handler outlives this function, so it owns a copy of the friend pointer and
            // holds the menu weakly.
            item.OnItemClicked = [self, f] {
                if (!self)
                    return;
                self->_selectedFriend = f;
                self->_selectedFakeFriend = nullptr;
            };
        });
    };
    for (const auto& f : candidates) {
        if (IsAvailable(f->LastSupportTime(), now))
            addFriend(f, true);
    }
    for (std::size_t i = 0; i < Config::ConfigsExtensions::FAKE_FRIENDS().size(); ++i) {
        std::shared_ptr<Data::UserData> ally;
        // Caught per preset, so a bad config row costs one cell and not the rest of the list.
        try {
            ally = PresetAlly(i);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("EncounterMenu: preset ally: ") + e.what());
        }
        if (ally == nullptr)
            continue;
        AddCell(ally->ID()->Value(), [&](EncounterMenuItem& item) {
            item.Init(*ally);
            item.OnItemClicked = [self, ally] {
                if (!self)
                    return;
                self->_selectedFakeFriend = ally;
                self->_selectedFriend = nullptr;
            };
        });
    }
    for (const auto& f : candidates) {
        if (!IsAvailable(f->LastSupportTime(), now))
            addFriend(f, false);
    }
    if (auto* grid = Grid.Get())
        grid->Reposition();
}

void EncounterMenu::OnBtnClick(platform::GameObject* btn) {
    MenuBase::OnBtnClick(btn);
    if (btn == nullptr)
        return;
    if (btn->Name() == "btnStart")
        StartBattle();
    else if (btn->Name() == "btnClose")
        unpopMe();
}

// Closes the menu on every path. A running boss fight or an opponent cleared since the menu opened
// ends it before anything is started.
void EncounterMenu::StartBattle() {
    auto* monsters = Data::MonsterManager::Instance();
    if (monsters != nullptr && monsters->Boss() != nullptr) {
        Pop(BossFightingText);
        unpopMe();
        return;
    }
    if (Data::UserData::Instance().EncounterOpponent() == nullptr) {
        unpopMe();
        return;
    }
    const auto vs = _vsPlayer;
    if (_selectedFriend != nullptr) {
        if (auto* rest = Net::OXRestClient::Instance()) {
            // The friend's full model has to be fetched first, and the menu closes without waiting
            // for it. The callback therefore captures the opponent by value and never touches the
            // menu.
            Friends::GetBattleData(
                *rest, _selectedFriend->ID(),
                [vs](const std::shared_ptr<Data::UserData>& model) { StartFight()(vs, model); });
        }
    } else if (_selectedFakeFriend != nullptr) {
        try {
            // A preset ally is built from a summary alone, so its buffs are worked out here and
            // written into its model before the fight receives it. If that throws, the error is
            // logged and no fight starts.
            Config::BattlePointRules::BuffDictionary buffs;
            Config::BattlePointRules::CalculateBattlePoint(*_selectedFakeFriend, &buffs);
            Data::BuffsManagerBase::Convert(buffs, *_selectedFakeFriend->AllBuff());
            StartFight()(vs, _selectedFakeFriend);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("EncounterMenu: preset ally: ") + e.what());
        }
    } else {
        StartFight()(vs, nullptr);
    }
    unpopMe();
}

}  // namespace Orvex::Encounters
