/*
 * Runs the raid selection page of one series, from picking a raid to entering it. Init loads the
 * series and selects the hardest open raid; from then on the level and difficulty tabs change the
 * selection, and ShowMap redraws the page for it. Creating a room and playing solo both check the
 * attempts first and then open the same loadout chooser. Its choice goes to the socket for a room,
 * or to the REST client and then the battle manager for a solo raid. Callbacks that need the page
 * hold it weakly, as it can be destroyed while they wait.
 */
#include "features/modes/raid/screens/DefaultRaid.h"

#include <exception>
#include <string>
#include <utility>

#include "Configs/TeamWork.pb.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/GameMode.h"
#include "features/modes/raid/RaidBattleRequests.h"
#include "data/core/SystemLimitManager.h"
#include "data/modes/MapStyleConfigTable.h"
#include "data/modes/TeamWorkTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "data/shop/TicketType.h"
#include "features/hero/ConfigSelectMenu.h"
#include "features/modes/raid/RaidRoomRequests.h"
#include "features/modes/raid/screens/PossibleRewards.h"
#include "features/modes/raid/screens/RaidScreenRules.h"
#include "features/modes/raid/screens/RaidStart.h"
#include "features/modes/raid/screens/RaidWidgets.h"
#include "features/modes/raid/screens/ShowRaidMonster.h"
#include "framework/FlintLog.h"
#include "framework/ReactiveResourceLoader.h"
#include "framework/Recycle2DSprite.h"
#include "net/OXRestClient.h"
#include "net/OXTCPManager.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/Texture2D.h"
#include "platform/io/SafeName.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiWidget.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"
#include "ui/popups/MenuBaseExtensionsRoutes.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/KZExtensions.h"
#include "ui/widgets/UIJointCenter.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Raid {

using Rules = RaidScreenRules;

void DefaultRaid::Awake() {
    Bind();
}

// Ends the background load and the attempt subscriptions before the base class tears down, so
// neither calls back into a page that is going away.
void DefaultRaid::OnDestroy() {
    _bgLoader.Dispose();
    _attempts.Dispose();
    FlintBehaviour::OnDestroy();
}

// Called from both Awake and Init, so the parts are ready whichever comes first.
void DefaultRaid::Bind() {
    // A second pass would subscribe to the tabs again, and each change would then be handled
    // twice.
    if (_bound)
        return;
    _bound = true;
    platform::GameObject* root = GetGameObject();
    _btnCreate = root->Find("BtnCreate");
    _btnAdd = root->Find("BtnAdd");
    _btnMore = root->Find("BtnMore");
    _btnDetail = root->Find("BtnDetail");
    _detail = root->Find("Detail");
    _btnDetailClose = root->Find("Detail/BtnClose");
    _btnSolo = root->Find("BtnSolo");
    _mapBg = UI::PartAt<platform::ui::Ui2DSprite>(root, "MapBg");
    _ticketName = UI::PartAt<platform::ui::UiLabel>(root, "TicketName");
    _ticketCount = UI::PartAt<platform::ui::UiLabel>(root, "TicketCount");
    _recommendTeam = UI::PartAt<platform::ui::UiLabel>(root, "Detail/RecommendTeam");
    _raidName = UI::PartAt<platform::ui::UiLabel>(root, "RaidName");
    _raidRank = UI::PartAt<platform::ui::UiLabel>(root, "RaidRank");
    _raidUnlock = UI::PartAt<platform::ui::UiLabel>(root, "RaidUnlock");
    // Children are named by index from 0, here and for the monsters, levels and difficulties
    // below, so the names in the layout have to match the array positions.
    for (int i = 0; i < kRewardBoxes; ++i)
        _possibleRewards[i] = UI::PartAt<UI::ItemBox>(root, "Rewards/" + std::to_string(i));
    _rewards = UI::PartAt<PossibleRewards>(root, "PossibleRewards");
    for (int i = 0; i < kBossSlots; ++i)
        _monsters[i] = root->Find("Monsters/" + std::to_string(i));
    _monsterCenter = UI::PartAt<UI::UIJointCenter>(root, "Monsters");
    if (UI::UIJointCenter* center = _monsterCenter.Get())
        RaidWidgets::CenterChildren(*center);
    _allMonsters = UI::PartAt<ShowRaidMonster>(root, "BossPreview");
    for (int i = 0; i < kLevelTabs; ++i) {
        const std::string path = "Levels/" + std::to_string(i);
        _tabLevels[i] = UI::PartAt<UI::UITab>(root, path);
        // The caption the tab's button prints: a level not reached reads in the locked colour.
        _unselectedLevelLabels[i] = UI::PartAt<platform::ui::UiLabel>(root, path + "/Button/Label");
    }
    for (int i = 0; i < kDifficulties; ++i) {
        const std::string path = "Difficulties/" + std::to_string(i);
        _tabDifficulties[i] = UI::PartAt<UI::UITab>(root, path);
        _images[i] = root->Find(path + "/Image");
        _locks[i] = root->Find(path + "/Lock");
    }

    // Each handler captures this reference and tests it before use, so a click or tab change that
    // arrives after the page is gone does nothing.
    platform::WeakRef<DefaultRaid> self = this;
    const auto bind = [self](const platform::WeakRef<platform::GameObject>& button,
                             void (DefaultRaid::*action)()) {
        RaidWidgets::OnClick(button, [self, action] {
            if (self)
                (self.Get()->*action)();
        });
    };
    bind(_btnAdd, &DefaultRaid::PopAddRaidChanceMenu);
    bind(_btnCreate, &DefaultRaid::OnCreateClicked);
    bind(_btnSolo, &DefaultRaid::OnSoloClicked);
    RaidWidgets::OnClick(_btnMore, [self] {
        if (self && self->_rewards)
            self->_rewards->Show();
    });
    RaidWidgets::OnClick(_btnDetail, [self] {
        if (self)
            UI::Show(self->_detail, true);
    });
    RaidWidgets::OnClick(_btnDetailClose, [self] {
        if (self)
            UI::Show(self->_detail, false);
    });
    for (int i = 0; i < kBossSlots; ++i) {
        // The slot number is also the boss's index in the list that ShowMap gives to the preview,
        // so the two orders must stay the same.
        RaidWidgets::OnClick(_monsters[i], [self, i] {
            if (self && self->_allMonsters)
                self->_allMonsters->Show(i);
        });
    }
    for (int i = 0; i < kLevelTabs; ++i) {
        if (UI::UITab* tab = _tabLevels[i].Get())
            RaidWidgets::BindTab(*tab);
        if (UI::UITab* tab = _tabLevels[i].Get())
            tab->OnValueChange.Subscribe([self, i](bool on) {
                // A tab also reports being switched off, and only the one switched on may act.
                // Tabs start at level 2: tab 0 is level 2, tab 3 is level 5.
                if (on && self)
                    self->OnLevelTabChange(static_cast<std::uint32_t>(i) + 2);
            });
    }
    for (int i = 0; i < kDifficulties; ++i) {
        if (UI::UITab* tab = _tabDifficulties[i].Get())
            RaidWidgets::BindTab(*tab);
        if (UI::UITab* tab = _tabDifficulties[i].Get())
            tab->OnValueChange.Subscribe([self, i](bool on) {
                if (on && self)
                    self->OnDifficultTabChange(i);
            });
    }
}

// Points into the table's own row, not at a copy. Null when the table is not there or has no row
// for _seriesId, and callers have to test for it.
const Config::OneRaidStageConfig* DefaultRaid::Series() const {
    const auto table = Config::TeamWorkTable::Instance();
    const auto* row = table ? table->Contents().Find(_seriesId) : nullptr;
    return row != nullptr ? &row->value() : nullptr;
}

// Built from the current selection at each call, so a caller that waits for something has to keep
// the value it started with.
std::int32_t DefaultRaid::SelectedCode() const {
    return Config::TeamWorkTable::GetCode(_seriesId, _selectedLevel, _selectedDifficult);
}

// Whether the player may enter this raid of the series. Without the series or the conditions table
// the raid counts as locked.
bool DefaultRaid::CanUnlock(std::uint32_t level, std::int32_t difficulty) const {
    const Config::OneRaidStageConfig* series = Series();
    const auto conditions = Config::UnlockConditionsTable::Instance();
    if (series == nullptr || !conditions)
        return false;
    // Raids are numbered in one run, three to a level from level 2: level 2 with difficulty 0
    // gives 6 + 0 - 6 = 0, and level 3 with difficulty 1 gives 9 + 1 - 6 = 4.
    return Config::TeamWorkTable::CanUnlock(*series,
                                            static_cast<std::int32_t>(level * 3) + difficulty - 6,
                                            Data::UserData::Instance(), *conditions);
}

// Can be called again for another series on the same page. The order matters: _mostLevel and
// _mostDifficulty must be set before a tab is selected, because OnLevelTabChange reads them.
void DefaultRaid::Init(std::uint32_t seriesId) {
    Bind();
    _seriesId = seriesId;
    const Config::OneRaidStageConfig* series = Series();
    if (series == nullptr) {
        Flint::FlintLog::LogError("raid selection: no series " + std::to_string(seriesId));
        return;
    }
    LoadBackground(*series);
    ShowAttempts();

    auto& user = Data::UserData::Instance();
    const auto table = Config::TeamWorkTable::Instance();
    const auto conditions = Config::UnlockConditionsTable::Instance();
    _mostDifficult =
        conditions ? Config::TeamWorkTable::GetMostDifficult(*series, user, *conditions) : nullptr;
    // Nothing open in the series: the first raid is shown, locked.
    _mostLevel = _mostDifficult != nullptr ? table->RequireLevel(*_mostDifficult) : 2;
    _mostDifficulty = _mostDifficult != nullptr ? table->Difficulty(*_mostDifficult) : 0;

    const std::uint32_t level = user.Level()->Value();
    const std::uint32_t maxLevel = Config::SystemLimitManager::GetMaxPlayerLevel();
    for (int i = 0; i < kLevelTabs; ++i) {
        // Tab i stands for level i + 2, so this means the player's level is at least the tab's. At
        // player level 4, tab 2 (level 4) is reached and tab 3 (level 5) is not.
        const bool reached = static_cast<std::uint32_t>(i) + 1 < level;
        if (auto* label = _unselectedLevelLabels[i].Get())
            label->SetColor(reached ? _normalColor : _lockedColor);
        if (UI::UITab* tab = _tabLevels[i].Get()) {
            if (tab->TabButton)
                tab->TabButton->SetIsEnabled(reached);
            // The same comparison against the level cap: a tab above the cap is hidden altogether,
            // while one that is only above the player's level stays visible but disabled.
            tab->GetGameObject()->SetActive(static_cast<std::uint32_t>(i) + 1 < maxLevel);
        }
    }
    // A level tab already active from the previous series raises no change: its locks and raid
    // are redrawn here.
    const bool levelShown = _mostLevel >= 2 &&
                            _mostLevel - 2 < static_cast<std::uint32_t>(kLevelTabs) &&
                            _tabLevels[_mostLevel - 2] && _tabLevels[_mostLevel - 2]->Active();
    SelectLevel(_mostLevel);
    if (levelShown)
        OnLevelTabChange(_mostLevel);
    // Comes after the level, because OnLevelTabChange may replace a difficulty that is locked at
    // the new level; this call then sets the intended one.
    SelectDifficuly(_mostDifficulty);
}

// A failure here is logged and leaves the picture as it is; Init goes on with the rest of the
// page.
void DefaultRaid::LoadBackground(const Config::OneRaidStageConfig& series) {
    // Drops a load still running for the previous series, which could otherwise finish late and
    // cover the new background.
    _bgLoader.Dispose();
    std::string scene;
    try {
        scene = Config::TeamWorkTable::GetScene(series).scene();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("raid selection background: ") + e.what());
        return;
    }
    // The scene name comes from config and is used as a resource name, so only a plain name
    // reaches the loader.
    if (!platform::SafeName::IsPlainName(scene)) {
        Flint::FlintLog::LogError("raid selection background name refused: " + scene);
        return;
    }
    platform::WeakRef<platform::ui::Ui2DSprite> picture = _mapBg;
    _bgLoader = Flint::ReactiveResourceLoader::LoadResObservable<platform::Texture2D>(this, scene)
                    .Subscribe(
                        [picture, scene](const std::shared_ptr<platform::Texture2D>& texture) {
                            if (!picture || !texture)
                                return;
                            // The old frame is kept in a local across the swap, so that
                            // ChangeSprite can still be given both the old and the new one.
                            const auto previous = picture->Sprite2D();
                            auto frame = platform::ui::SpriteFrame::WholeTexture(
                                platform::ui::UiImage::FromTexture(*texture), scene);
                            picture->SetSprite2D(frame);
                            Flint::Recycle2DSprite::ChangeSprite(previous.get(), frame.get());
                        },
                        [](std::exception_ptr error) {
                            Flint::FlintLog::LogWarning("raid selection background: " +
                                                        platform::EngineLog::Describe(error));
                        });
}

void DefaultRaid::ShowAttempts() {
    // Init runs once per series; without this the earlier subscriptions would pile up and redraw
    // the same labels several times.
    _attempts.Clear();
    auto& user = Data::UserData::Instance();
    platform::WeakRef<DefaultRaid> self = this;
    // Ignores the value that triggered it and reads both the attempts and the tickets afresh,
    // because the text, the count and the add button depend on the two together.
    const auto redraw = [self] {
        if (!self)
            return;
        auto& u = Data::UserData::Instance();
        const Rules::Attempts a =
            Rules::AttemptsOf(u.RaidChance()->Value(), u.GetItemCount(Rules::kRaidTicket));
        UI::SetText(self->_ticketName, UI::TranslationManager::GetTransResultById(a.TextId));
        UI::SetText(self->_ticketCount, a.Count);
        UI::Show(self->_btnAdd, a.ShowAdd);
    };
    // Either number can change alone, for example when a ticket is bought or an attempt is used,
    // so both are watched.
    user.RaidChance()->Subscribe([redraw](std::int32_t) { redraw(); }).AddTo(_attempts);
    user.GetItemCountObservable(Rules::kRaidTicket)
        .Subscribe([redraw](std::int64_t) { redraw(); })
        .AddTo(_attempts);
}

// Levels without a tab are ignored. The lower bound is tested first, because level - 2 is unsigned
// and would wrap for 0 and 1.
void DefaultRaid::SelectLevel(std::uint32_t level) {
    if (level < 2 || level - 2 >= static_cast<std::uint32_t>(kLevelTabs))
        return;
    if (UI::UITab* tab = _tabLevels[level - 2].Get())
        tab->SetState(true, false);
}

// An index without a tab is ignored. Init relies on the tab's change to reach
// OnDifficultTabChange, which stores the difficulty and redraws the raid.
void DefaultRaid::SelectDifficuly(std::int32_t difficulty) {
    if (difficulty < 0 || difficulty >= kDifficulties)
        return;
    if (UI::UITab* tab = _tabDifficulties[difficulty].Get())
        tab->SetState(true, true);
}

void DefaultRaid::OnLevelTabChange(std::uint32_t level) {
    // Stored first: switching the difficulty tab below can call OnDifficultTabChange, which builds
    // its raid code from this level.
    _selectedLevel = level;
    if (!CanUnlock(level, _selectedDifficult)) {
        // If the chosen difficulty is locked here, the level of the hardest open raid falls back
        // to that raid's difficulty and any other level to 0. With level 5, difficulty 1 as the
        // hardest, moving from difficulty 2 to level 5 gives 1.
        const std::int32_t fallback = level == _mostLevel ? _mostDifficulty : 0;
        if (UI::UITab* tab = _tabDifficulties[fallback].Get())
            tab->SetState(true, false);
        // Set by hand as well, so the selection is right even if the tab is missing or was already
        // active and reports no change.
        _selectedDifficult = fallback;
    }
    for (int d = 0; d < kDifficulties; ++d) {
        const bool open = CanUnlock(level, d);
        UI::Show(_images[d], open);
        UI::Show(_locks[d], !open);
    }
    ShowMap(SelectedCode());
}

void DefaultRaid::OnDifficultTabChange(std::int32_t difficulty) {
    _selectedDifficult = difficulty;
    ShowMap(SelectedCode());
}

// Redraws everything that depends on the raid. The lock state is taken from the current selection
// and not from mapCode, so mapCode has to be the result of SelectedCode. A code without a config
// shows as locked, with no rewards and no bosses.
void DefaultRaid::ShowMap(std::int32_t mapCode) {
    const Config::DifficultyConfig* config = Rules::DifficultyOf(mapCode);
    const bool open = config != nullptr && CanUnlock(_selectedLevel, _selectedDifficult);
    if (const Config::OneRaidStageConfig* series = Series())
        UI::SetText(_raidName, Config::TeamWorkTable::GetName(*series));
    // One parameter feeds both the rank and the unlock text, of which only one is visible at a
    // time. Without a config it is 0.
    const std::uint32_t param = config != nullptr ? config->unlock().param() : 0;
    UI::SetText(_raidRank, UI::TranslationManager::FormatById(Rules::kRankText, param));
    UI::SetText(_raidUnlock, UI::TranslationManager::FormatById(Rules::kUnlockText, param));
    UI::Show(_raidRank, open);
    UI::Show(_raidUnlock, !open);

    const std::vector<std::uint32_t> ids =
        config != nullptr ? Rules::RewardIds(*config) : std::vector<std::uint32_t>{};
    for (std::size_t i = 0; i < _possibleRewards.size(); ++i) {
        UI::ItemBox* box = _possibleRewards[i].Get();
        if (box == nullptr)
            continue;
        // Boxes past the last reward are hidden. Rewards past the last box are not lost: the
        // PossibleRewards window below gets the whole list, so 6 rewards on 4 boxes still show all
        // 6 there.
        if (i < ids.size())
            RaidWidgets::ShowItem(*box, ids[i]);
        else
            box->GetGameObject()->SetActive(false);
    }
    if (PossibleRewards* rewards = _rewards.Get())
        rewards->Init(ids);
    UI::SetText(_recommendTeam, config != nullptr ? config->recommendteam() : std::string());

    // Never null, only possibly empty, so the size can be read without a test.
    auto bosses = config != nullptr ? Rules::Bosses(*config) : std::make_shared<Rules::BossList>();
    for (std::size_t i = 0; i < _monsters.size(); ++i)
        UI::Show(_monsters[i], i < bosses->size());
    // The list is moved away here, so the loop that reads its size has to come first.
    if (ShowRaidMonster* preview = _allMonsters.Get())
        preview->Init(std::move(bosses));
    // Runs after the slots are shown or hidden, so the row is placed with their final visibility.
    if (UI::UIJointCenter* center = _monsterCenter.Get())
        center->Reposition();

    const auto* game = Data::GameManager::Instance();
    const bool soloCurrent = game != nullptr && game->CurrentMode() == Data::GameMode::RaidSolo;
    // An open raid is not enough: no room can be created while a solo raid is the current mode,
    // and no solo raid started while the player is in a group room.
    RaidWidgets::SetEnabled(_btnCreate, open && !soloCurrent);
    RaidWidgets::SetEnabled(_btnSolo, open && !Data::UserData::Instance().GroupRoom());
}

// With neither attempts nor tickets to cover the raid, as CreateMustBuy decides, the click opens
// the purchase instead of the chooser.
void DefaultRaid::OnCreateClicked() {
    auto& user = Data::UserData::Instance();
    if (Rules::CreateMustBuy(user.RaidChance()->Value(), user.GetItemCount(Rules::kRaidTicket))) {
        PopAddRaidChanceMenu();
        return;
    }
    OpenChooser(false);
}

void DefaultRaid::OnSoloClicked() {
    if (!UI::MenuBaseExtensions::CanEnterPlayMode(
            static_cast<std::int32_t>(Data::GameMode::RaidSolo)))
        return;
    if (auto* game = Data::GameManager::Instance()) {
        // A solo raid left running in the background is resumed before the attempts are checked,
        // so going back to it never leads to the purchase menu.
        if (game->isRunBackGround() && game->CurrentMode() == Data::GameMode::RaidSolo) {
            game->restoreGame();
            return;
        }
    }
    auto& user = Data::UserData::Instance();
    // Solo raids also count the assistant attempts, which creating a room does not consider.
    if (Rules::SoloMustBuy(user.RaidAssistantChance()->Value(), user.RaidChance()->Value(),
                           user.GetItemCount(Rules::kRaidTicket))) {
        PopAddRaidChanceMenu();
        return;
    }
    OpenChooser(true);
}

// One chooser serves both ways in, and solo decides where the chosen id goes. The page is tested
// again when the choice is made, as the menu may outlast it.
void DefaultRaid::OpenChooser(bool solo) {
    auto* main = UI::MainMenuUIGroupManager::Instance();
    if (main == nullptr)
        return;
    platform::WeakRef<DefaultRaid> self = this;
    main->popMenu<Hero::ConfigSelectMenu>(Hero::ConfigSelectMenu::MenuName,
                                          [self, solo](Hero::ConfigSelectMenu* chooser) {
                                              if (chooser == nullptr)
                                                  return;
                                              chooser->InitMenu(
                                                  0,
                                                  [self, solo](std::uint32_t id) {
                                                      if (!self)
                                                          return;
                                                      if (solo)
                                                          self->OnSoloCfgSelect(id);
                                                      else
                                                          self->OnCfgSelect(id);
                                                  },
                                                  &UI::KZExtensions::IsConfigDistantSupport);
                                          });
}

// The room path tests the supporter again after the choice. Only a loadout that is found and fails
// the test is stopped with a message; one that is not found goes on to the request.
void DefaultRaid::OnCfgSelect(std::uint32_t battleConfigId) {
    const auto loadout = RaidStart::Loadout(battleConfigId);
    if (loadout != nullptr && !UI::KZExtensions::IsConfigDistantSupport(*loadout)) {
        UI::KZExtensions::PopFloatingBar(
            UI::TranslationManager::GetTransResultById(Rules::kMeleeSupporterText));
        return;
    }
    SendCreateTcp(battleConfigId);
}

void DefaultRaid::SendCreateTcp(std::uint32_t battleConfigId) {
    auto* socket = Net::OXTCPManager::Instance();
    if (socket == nullptr)
        return;
    // The answer's handler captures nothing from the page, so it can run after the page is closed.
    // An answer without a room is reported to the player in the same way as no answer.
    Raid::CreateRoom(*socket, battleConfigId, SelectedCode(),
                     [](bool answered, const std::shared_ptr<const Message::GroupRoomInfo>& room) {
                         if (answered && room != nullptr) {
                             Flint::FlintLog::Log("[RPC] group raid room created: " +
                                                  std::to_string(room->id()));
                             return;
                         }
                         UI::KZExtensions::PopFloatingBar(
                             UI::TranslationManager::GetTransResultById(Rules::kCreateFailedText));
                     });
}

void DefaultRaid::OnSoloCfgSelect(std::uint32_t battleConfigId) {
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        return;
    // Fixed before the request goes out: if the player changes tabs during the wait, the battle
    // still starts on the raid that was requested.
    const std::int32_t mapCode = SelectedCode();
    Raid::EnterRaidBattle(*rest, mapCode, [mapCode, battleConfigId] {
        // Only the code and the loadout id are captured, so the start does not depend on this
        // page. The battle manager is looked up when the loading menu runs the step, not earlier.
        RaidStart::Run(RaidStart::WithLoadingMenu([mapCode, battleConfigId](RaidStart::Progress p) {
            if (auto* game = Data::GameManager::Instance())
                game->StartGameRaidSolo(static_cast<std::uint32_t>(mapCode), battleConfigId,
                                        std::move(p));
        }));
    });
}

// Starts the purchase and returns at once; callers must not expect new attempts afterwards. The
// counter on the page follows through the subscriptions made in ShowAttempts.
void DefaultRaid::PopAddRaidChanceMenu() {
    // The lambda must stay without captures: it is a temporary destroyed at the end of this
    // statement, while its coroutine may still be waiting and would then read captures that are
    // gone.
    RaidStart::Run([]() -> platform::Routine {
        auto* main = UI::MainMenuUIGroupManager::Instance();
        if (main == nullptr)
            co_return;
        platform::Task<bool> asked = UI::MenuBaseExtensions::ShowBuyTicket(
            *main, static_cast<std::int32_t>(Config::TicketType::Raid),
            static_cast<std::int32_t>(Data::UserData::Instance().RaidBuyDaily()->Value()));
        // False ends the routine, with no purchase sent.
        if (!co_await std::move(asked))
            co_return;
        // Looked up after the wait, because the client may have gone while the menu was open.
        if (auto* rest = Net::OXRestClient::Instance())
            Raid::BuyRaidTimes(*rest);
    }());
}

}  // namespace Orvex::Raid
