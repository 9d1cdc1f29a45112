// The mode table: which process and generator each mode gets, the sub-story look-ups and the map
// style of the mode on the field.
#include <stdexcept>

#include "battle/flow/GameManager.h"
#include "battle/flow/GameModeRegistry.h"
#include "battle/flow/RaidManagers.h"
#include "battle/modes/IGameModePro.h"
#include "battle/modes/IMonsterManager.h"
#include "data/activities/MainActivityTable.h"
#include "data/idle/TowerStageTable.h"
#include "data/modes/MapStyleConfigTable.h"
#include "data/modes/StageTable.h"
#include "data/modes/TrialConfigTable.h"
#include "data/progression/SublineTable.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/PlotData.h"
#include "state/tower/TowerUserData.h"

namespace Orvex::Data {

// Builds the long-lived processes and generators that mode switches reuse. SetIGameModeProByMode
// only borrows bare pointers from these slots, so they must be filled before a switch to their
// modes, and refilling a slot whose object is on the field could leave a dangling pointer. The
// tutorials, FirstInUlmarch and the submit sub-story get their processes at the switch instead.
void GameManager::MakeModeSlots() {
    // The strings below are the keys the registry makes objects by, so a name changed here must
    // change where it is registered too.
    const auto process = [](const char* name) { return GameModeRegistry::MakeProcess(name); };
    const auto generator = [](const char* name) { return GameModeRegistry::MakeGenerator(name); };
    _iMonsterVsBoss = generator("IMonsterVSBoss");
    _iMonsterUlmarch = generator("IMonsterUlmarch");
    _iMonsterMystery = generator("IMonsterMystery");
    _iMonsterRaid = generator("IMonsterRaid");
    _iMonsterRaidSolo = generator("IMonsterRaidSolo");
    _iMonsterResourceRaid = generator("IMonsterResourceRaid");
    _iMonsterSubStory = generator("IMonsterSubStory");
    _iMonsterActivity = generator("IMonsterActivity");
    _iMonsterGuildBoss = generator("IMonsterGuildBoss");
    _iMonsterWorldBoss = generator("IMonsterWorldBoss");
    _iModeUlmarch = process("IGameModeProUlmarch");
    _iModeVsBoss = process("IGameModeProVsBoss");
    _iModeVsPlayer = process("IGameModeProVsPlayer");
    _iModeMystery = process("IGameModeProMystery");
    _iModeRaid = process("IGameModeProRaid");
    _iModeEncounter = process("IGameModeProEncounter");
    _iModeHunter = process("IGameModeProHunter");
    _iModeActivity = process("IGameModeProActivity");
    _iModeRaidSolo = process("IGameModeProRaidSolo");
    _iModeResourceRaid = process("IGameModeProResourceRaid");
    _iModeSubStoryKillMonster = process("IGameModeSubStoryKillMonster");
    _iModeSubStoryKillBoss = process("IGameModeSubStoryKillBoss");
    _iModeSubStoryKillMonsterInTime = process("IGameModeSubStoryKillMonsterInTime");
    _iModeSubStoryKeepHp = process("IGameModeSubStoryKeepHp");
    _iModeSubStoryGetItem = process("IGameModeSubStoryGetItem");
    _iModeSubStoryTripleKill = process("IGameModeSubStoryTripleKill");
    _iModeSubStoryQuadrupleKill = process("IGameModeSubStoryQuadrupleKill");
    _iModeSubStoryKillBossInTime = process("IGameModeSubStoryKillBossInTime");
}

// Retires the current pair while the pointers still name it, then points them at the new one. Slot
// objects come back on later switches, even at once when the same mode is set again, so they must
// be able to start anew after Destroy and Dispose. _currentMode is not changed here.
void GameManager::SetIGameModeProByMode(GameMode mode) {
    if (_iMonsterGenerator != nullptr)
        _iMonsterGenerator->Destroy();
    if (_iGameModeProcess != nullptr)
        _iGameModeProcess->Dispose();
    // For pairs owned by the slots: only the bare pointers move. The fresh members are left alone,
    // so a retired fresh pair stays in memory until a later switch replaces it.
    const auto install = [this](const std::shared_ptr<IGameModePro>& process,
                                const std::shared_ptr<IMonsterManager>& generator) {
        _iGameModeProcess = process.get();
        _iMonsterGenerator = generator.get();
    };
    const auto fresh = [this](std::shared_ptr<IGameModePro> process,
                              std::shared_ptr<IMonsterManager> generator) {
        // The bare pointers are taken before the moves, since a moved-from shared_ptr is empty and
        // get() would give null. Assigning the fresh members then lets go of the previous fresh
        // pair, which the bare pointers no longer name.
        _iGameModeProcess = process.get();
        _iMonsterGenerator = generator.get();
        _freshProcess = std::move(process);
        _freshGenerator = std::move(generator);
    };
    const auto n = static_cast<std::int32_t>(mode);
    switch (mode) {
        case GameMode::Ulmarch:
            install(_iModeUlmarch, _iMonsterUlmarch);
            break;
        case GameMode::FightWithPlayer:
            // This mode has no generator, so _iMonsterGenerator becomes null and its users must
            // check it.
            install(_iModeVsPlayer, nullptr);
            break;
        case GameMode::FightWithBoss:
            install(_iModeVsBoss, _iMonsterVsBoss);
            break;
        case GameMode::Mystery:
            install(_iModeMystery, _iMonsterMystery);
            break;
        case GameMode::Raid:
            install(_iModeRaid, _iMonsterRaid);
            break;
        case GameMode::RaidSolo:
            install(_iModeRaidSolo, _iMonsterRaidSolo);
            break;
        case GameMode::Tutorial2:
            // Both tutorials are built anew at each entry, so their objects carry no state over
            // from an earlier run.
            fresh(GameModeRegistry::MakeProcess("IGameModeProTutorial2"),
                  GameModeRegistry::MakeGenerator("IMonsterTutorial2"));
            break;
        case GameMode::Tutorial:
            fresh(GameModeRegistry::MakeProcess("IGameModeProTutorial"),
                  GameModeRegistry::MakeGenerator("IMonsterTutorial"));
            break;
        case GameMode::FirstInUlmarch:
            fresh(GameModeRegistry::MakeProcess("IGameModeFirstInUlmarch"), nullptr);
            // Must follow fresh, which has just set the generator pointer to null. The process is
            // new, but the generator is the shared one, still owned by its slot.
            _iMonsterGenerator = _iMonsterUlmarch.get();
            break;
        case GameMode::Activity:
            install(_iModeActivity, _iMonsterActivity);
            break;
        case GameMode::GuildBoss:
            install(_iModeGuildBoss, _iMonsterGuildBoss);
            break;
        case GameMode::TowerUlmarch:
            install(_iModeTowerUlmarch, _iMonsterTowerUlmarch);
            break;
        case GameMode::ResourceRaid:
            install(_iModeResourceRaid, _iMonsterResourceRaid);
            break;
        case GameMode::WorldBoss:
            install(_iModeWorldBoss, _iMonsterWorldBoss);
            break;
        case GameMode::WorldBossSingle:
            install(_iModeWorldBossSingle, _iMonsterWorldBossSingle);
            break;
        default:
            // Sub-story modes are recognised by number: 12 and 15 pass, 14 does not. MapStyleOf
            // tests the same ranges, so the two must change together.
            if ((n >= 10 && n <= 13) || (n >= 15 && n <= 20)) {
                // The submit process is new at each call; it lives as the fresh one until the next switch.
                auto process = GetSubStoryIModeBySublineId(mode);
                // Taken before the move below empties process. It is null for a mode in these
                // ranges that has no process; the generator is set even then.
                _iGameModeProcess = process.get();
                _iMonsterGenerator = _iMonsterSubStory.get();
                // Only the submit process needs an owner here, as the others belong to their
                // slots. Storing null lets go of an earlier fresh process.
                _freshProcess = mode == GameMode::SubStorySubmit ? std::move(process) : nullptr;
                _freshGenerator = nullptr;
            }
            // No row: the retired pair stays named.
            return;
    }
}

// Chooses by mode, not by a branch id. The slot modes return the same shared object at each call,
// while SubStorySubmit returns a new one, so that caller must keep the result alive.
std::shared_ptr<IGameModePro> GameManager::GetSubStoryIModeBySublineId(GameMode mode) const {
    switch (mode) {
        case GameMode::SubStoryKillMonster:
            return _iModeSubStoryKillMonster;
        case GameMode::SubStoryKillBoss:
            return _iModeSubStoryKillBoss;
        case GameMode::SubStoryKillMonsterInTime:
            return _iModeSubStoryKillMonsterInTime;
        case GameMode::SubStoryKeepHp:
            return _iModeSubStoryKeepHp;
        case GameMode::SubStoryGetItem:
            return _iModeSubStoryGetItem;
        case GameMode::SubStoryTripleKill:
            return _iModeSubStoryTripleKill;
        case GameMode::SubStoryQuadrupleKill:
            return _iModeSubStoryQuadrupleKill;
        case GameMode::SubStoryKillBossInTime:
            return _iModeSubStoryKillBossInTime;
        case GameMode::SubStorySubmit:
            return GameModeRegistry::MakeProcess("IGameModeProSubStory");
        default:
            return nullptr;  // Encounter, SubStoryCatchFruit (no process) and the rest
    }
}

// Turns a branch's task type into its mode: type 5 gives SubStoryCatchFruit, while 1 or an
// unlisted number falls to SubStoryKillMonster instead of failing. An unloaded table throws, and
// nothing here catches it, unlike in MapStyleOf.
GameMode GameManager::GetSubStoryModeBySublineId(std::uint32_t sublineId) const {
    const auto sublines = Config::SublineTable::Instance();
    if (sublines == nullptr)
        throw std::runtime_error("no sub-story table for branch " + std::to_string(sublineId));
    const auto& task = sublines->GetBranchTaskEntryById(sublineId);
    const auto type = static_cast<std::int32_t>(Config::SublineTable::TaskType(task));
    switch (type) {
        case 2:
            return GameMode::SubStoryKillBoss;
        case 3:
            return GameMode::SubStoryKillMonsterInTime;
        case 4:
            return GameMode::SubStoryKeepHp;
        case 5:
            return GameMode::SubStoryCatchFruit;
        case 6:
            return GameMode::SubStoryGetItem;
        case 7:
            return GameMode::SubStoryTripleKill;
        case 8:
            return GameMode::SubStoryQuadrupleKill;
        case 9:
            return GameMode::SubStoryKillBossInTime;
        default:
            return GameMode::SubStoryKillMonster;
    }
}

const Config::OneMapStyleConfig* GameManager::GetCurrentMapStyle() const {
    return MapStyleOf(_currentMode());
}

namespace {

// A table that did not load (an unreadable cache) fails the look-up like a missing row: the mode
// gets no map style and does not start, rather than reading through a null table.
template <class T>
std::shared_ptr<const T> Loaded(std::shared_ptr<const T> table) {
    if (!table)
        throw std::runtime_error("the table " + T::TableName() + " is not loaded");
    return table;
}

}  // namespace

// Finds a map id by mode, then its style row. Failure ends in null either way: quietly through a
// plain return, or with a log line through an exception. The mode need not be the current one, but
// the floor, _activityIndex and the raid managers are read as they stand now, so they must be set
// first.
const Config::OneMapStyleConfig* GameManager::MapStyleOf(GameMode mode) const {
    const auto n = static_cast<std::int32_t>(mode);
    try {
        std::uint32_t mapId = 0;
        switch (mode) {
            case GameMode::Ulmarch:
            case GameMode::FirstInUlmarch:
                mapId =
                    Loaded(Config::StageTable::Instance())->GetStageByFloor(CurrentFloor()).map();
                break;
            case GameMode::FightWithPlayer:
                mapId = VS_PLAYER_MAP_ID;
                break;
            case GameMode::FightWithBoss:
                mapId = VS_BOSS_MAP_ID;
                break;
            case GameMode::Mystery: {
                const auto trials = Loaded(Config::TrialConfigTable::Instance());
                mapId = trials
                            ->GetTrialConfig(Config::TrialConfigTable::ParseTrialId(
                                UserData::Instance().Trial()->Value()))
                            .map();
                break;
            }
            case GameMode::Activity: {
                const auto activities = Config::MainActivityTable::Instance();
                // The row depends on the time of the call, so the same _activityIndex can give
                // another map later. An unloaded table counts as no activity and gives null
                // without a log line.
                const auto* row =
                    activities != nullptr ? activities->RowAt(Flint::ClientTime::Now()) : nullptr;
                if (row == nullptr)
                    return nullptr;
                const auto& raids = row->raid();
                // The index is a position in this row's raids: with three raids, 0 to 2 pass,
                // while -1 and 3 give null.
                if (_activityIndex < 0 || _activityIndex >= raids.size())
                    return nullptr;
                mapId = raids.Get(_activityIndex).map();
                break;
            }
            case GameMode::GuildBoss:
            case GameMode::WorldBoss:
            case GameMode::WorldBossSingle:
                mapId = GUILD_BOSS_MAP_ID;
                break;
            case GameMode::Raid:
            case GameMode::RaidSolo:
            case GameMode::ResourceRaid: {
                // The casts bring the managers to one pointer type, which ?: needs for its
                // branches.
                const IRaidFinish* raid =
                    mode == GameMode::Raid ? static_cast<const IRaidFinish*>(RaidManager.get())
                    : mode == GameMode::RaidSolo
                        ? static_cast<const IRaidFinish*>(RaidManagerSolo.get())
                        : ResourceRaidManager.get();
                if (raid == nullptr)
                    return nullptr;
                mapId = raid->MapStyleId();
                break;
            }
            case GameMode::TowerUlmarch: {
                const auto& tower = TowerUserData::Instance();
                if (tower == nullptr)
                    return nullptr;
                // The floor comes from the tower's own record, not from CurrentFloor() as in the
                // Ulmarch case.
                const auto* stage = Loaded(Config::TowerStageTable::Instance())
                                        ->GetStageByFloor(tower->Floor()->Value());
                if (stage == nullptr)
                    return nullptr;
                mapId = stage->map();
                break;
            }
            default:
                if ((n >= 10 && n <= 13) || (n >= 15 && n <= 20)) {
                    const auto sublines = Config::SublineTable::Instance();
                    const auto plot = UserData::Instance().PlotData();
                    // Thrown instead of returning null, so that the catch below logs the cause.
                    if (sublines == nullptr || plot == nullptr)
                        throw std::runtime_error("no sub-story table or plot data for the map");
                    // The map follows the player's active branch, not the mode, so that branch
                    // must be set before the map is asked for.
                    mapId = sublines->GetBranchTaskEntryById(plot->BranchActive()->Value()).scene();
                    break;
                }
                return nullptr;
        }
        // The caller only borrows this row: the shared pointer taken here is released on return,
        // so the row lasts no longer than the table someone else holds.
        return &Loaded(Config::MapStyleConfigTable::Published())->GetScene(mapId);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
        return nullptr;
    }
}

void GameManager::onMonsterDie(Monster& monster) {
    // With no process, as before the first switch or in a sub-story mode without one, the death
    // has no effect here.
    if (_iGameModeProcess != nullptr)
        _iGameModeProcess->onMonsterDie(monster);
}

}  // namespace Orvex::Data
