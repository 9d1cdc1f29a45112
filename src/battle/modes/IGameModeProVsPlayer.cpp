/*
 * Runs a duel between the controlled hero and an opponent built from another player's data, each
 * with up to four supporters and a queue of assisters. The start phases create and set up the
 * opponent, fill the queues, place and pair the fighters, and subscribe to deaths. From then on
 * deaths drive the duel: a fallen fighter's side gets its next assister a frame later, and then
 * both sides are checked for defeat. The first side found down ends the subscription and starts
 * the finish, which reports the result, shows it and hands control back to the battle flow. Work
 * that waits across frames holds a weak reference to _alive, to notice that the mode is gone.
 */
#include "battle/modes/IGameModeProVsPlayer.h"

#include <exception>
#include <string>
#include <utility>

#include "DataStructs/BattleInfo.pb.h"
#include "Messages/PVPMsg.pb.h"
#include "app/bridges/GameLogManager.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/camera/PlayerCamera.h"
#include "battle/flow/BattleFieldTargets.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/BattleFlowSeams.h"
#include "battle/flow/BattleGuideSeam.h"
#include "battle/flow/BattleAnswers.h"
#include "battle/flow/BattleDuelTargets.h"
#include "battle/flow/BattleDriverTargets.h"
#include "battle/flow/BattleHubTargets.h"
#include "battle/flow/BattleHudTargets.h"
#include "battle/flow/BattleResultTargets.h"
#include "battle/flow/GameManager.h"
#include "battle/maps/IMapManager.h"
#include "battle/maps/Room.h"
#include "battle/team/Player.h"
#include "battle/team/PlayerSupport.h"
#include "framework/AudioManager.h"
#include "framework/FlintLog.h"
#include "platform/engine/Animator.h"
#include "platform/engine/CameraFollow2D.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Task.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/rx/MessageBroker.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/text/NewUIText.h"

namespace Orvex::Data {
namespace {

using HpType = MessageParamShowPersonHpUpHead::HpType;
using TargetType = PersonAttack::TargetType;

GameManager* Game() {
    return GameManager::Instance();
}

PlayerCamera* Camera() {
    auto* game = Game();
    return game != nullptr ? dynamic_cast<PlayerCamera*>(game->LiveCamera()) : nullptr;
}

// A null person or a missing camera is ignored, so callers can pass the person of an empty
// supporter slot without a test.
void CameraTarget(Person* person, bool add) {
    PlayerCamera* camera = Camera();
    platform::CameraFollow2D* follow = camera != nullptr ? camera->FollowCamera() : nullptr;
    if (follow == nullptr || person == nullptr)
        return;
    if (add)
        follow->AddCameraTarget(person->GetTransform());
    else
        follow->RemoveCameraTarget(person->GetTransform());
}

void ShowHead(Person* person, HpType type) {
    if (person == nullptr)
        return;
    MessageParamShowPersonHpUpHead head;
    head.isShow = true;
    head.target = person;
    head.hpType = type;
    platform::rx::MessageBroker::Default().Publish(head);
}

// The duel's fixed combat settings of both heroes.
void DuelSettings(Player& hero, TargetType target) {
    // The caller passes the target type because it is the one setting that differs: each hero aims
    // at the opposite side. Everything else is equal, so neither hero gains from these settings.
    hero.AtkTargetType.SetValue(target);
    hero.GlobalHpAddRation = IGameModeProVsPlayer::HP_ADD_RATION_FOR_PLAYER;
    hero.GlobalHpAddRationForSupport = IGameModeProVsPlayer::HP_ADD_RATION_FOR_SUPPORT;
    hero.GlobalAttackRationForSupport = IGameModeProVsPlayer::ATT_ADD_RATION_FOR_SUPPORT;
    // The duel runs without input: lastProc hides the skill buttons, so skills must fire by
    // themselves.
    hero.IsAutoUseSkill = true;
    hero.IsSupportStandAlone = true;
    hero.UseSupportLeaderSkill = false;
    hero.DisableElementRestrain = true;
    hero.IsUseAssistSupport = false;
}

bool Alive(const Person* person) {
    // A missing person counts as fallen, which is what lets SideDown treat absent fighters as out
    // of the duel.
    return person != nullptr && !person->isDie();
}

void Place(Person* person, platform::Transform* at) {
    if (person != nullptr && at != nullptr)
        person->GetTransform()->SetPosition(at->Position());
}

}  // namespace

IGameModeProVsPlayer::IGameModeProVsPlayer() = default;

IGameModeProVsPlayer::~IGameModeProVsPlayer() {
    IDie.Dispose();
}

// Appends the filled assist slots in slot order and skips empty ones. With slots A, empty, B,
// empty the queue becomes A, B, and SpawnAssiter will send A first.
void IGameModeProVsPlayer::AddAssiter(std::deque<Assister>& queue, const UserData& model) {
    for (int i = 0; i < 4; ++i) {
        const auto& slot = model.AssistSupporter(i);
        if (slot != nullptr && slot->Value() != nullptr)
            queue.push_back(slot);
    }
}

platform::Routine IGameModeProVsPlayer::preLoad(Progress onProgress) {
    // Resets what an earlier run may have left: with finished still true, CheckGameIsFinish would
    // return at once and the duel could not end.
    finished = false;
    _playerAssiter.clear();
    _vsPlayerAssiter.clear();
    if (onProgress)
        onProgress(1);
    co_await platform::NextFrame{};
}

platform::Routine IGameModeProVsPlayer::postProc(Progress onProgress, int) {
    auto* game = Game();
    Player* hero = game != nullptr ? game->ControllPlayer() : nullptr;
    const auto& pvp = UserData::Instance().PVPInfo();
    const auto opponentData = pvp != nullptr ? pvp->CurrentOpponentData : nullptr;
    // Without the opponent's model there is no duel: the start fails, nothing is changed.
    if (hero == nullptr || opponentData == nullptr)
        throw std::runtime_error("the duel has no opponent model");
    DuelSettings(*hero, TargetType::vsPlayerAndSupport);

    // This random monster point merely gives the opponent somewhere to be created; lastProc moves
    // its person to the side's fixed point 0.
    Room* start = BattleServices::MapManager().StartRoom();
    platform::Transform* point = start != nullptr ? start->RandomMonsterPos() : nullptr;
    if (point == nullptr)
        throw std::runtime_error("the duel arena has no monster point");
    Player* opponent = game->TakeVsPlayer(point->Position(), point->Rotation(), opponentData);
    if (opponent == nullptr)
        throw std::runtime_error("no hero object \"Client/Characters/Player\" for the opponent");
    DuelSettings(*opponent, TargetType::playerAndSupport);

    co_await platform::NextFrame{};
    if (onProgress)
        onProgress(1);
    // Fetched again because the frame's wait may have changed the controlled hero. Settings were
    // applied before the wait, so both heroes have them when Init runs.
    hero = game->ControllPlayer();
    if (hero != nullptr)
        hero->Init();
    opponent->Init();
    if (Person* person = opponent->person())
        person->IsShowHpWhenSelected = true;
    game->EnterVsPlayer(opponent);
    // The two queues come from different models: the hero's own initial data and the opponent's
    // data. A hero without initial data just starts with an empty queue.
    if (hero != nullptr && hero->InitData != nullptr)
        AddAssiter(_playerAssiter, *hero->InitData);
    AddAssiter(_vsPlayerAssiter, *opponentData);
}

platform::Routine IGameModeProVsPlayer::lastProc(Progress onProgress) {
    BattleHudTargets::Current().ShowSkills(false);
    auto* game = Game();
    Room* start = BattleServices::MapManager().StartRoom();
    Player* hero = game != nullptr ? game->ControllPlayer() : nullptr;
    Player* opponent = game != nullptr ? game->VSPlayer : nullptr;
    const auto placeSide = [start](Player* side, bool playerSide) {
        if (side == nullptr || start == nullptr)
            return;
        // Point 0 belongs to the hero and supporter slot i stands on point i + 1, so the supporter
        // in slot 2 takes point 3. The same numbering serves both sides, which puts paired
        // fighters on matching points.
        const auto point = [&](int i) {
            return playerSide ? start->PlayerPos(i) : start->MonsterPos(i);
        };
        Place(side->person(), point(0));
        for (int i = 0; i < 4; ++i) {
            PlayerSupport* support = side->Supports()[static_cast<std::size_t>(i)].Get();
            if (support == nullptr)
                continue;
            Place(support->person(), point(i + 1));
            support->UseSelfAttackTarget = true;
            ShowHead(support->person(),
                     playerSide ? HpType::PlayerSupport : HpType::VsPlayerSupport);
        }
    };
    placeSide(hero, true);
    placeSide(opponent, false);
    if (hero != nullptr && opponent != nullptr) {
        // Fixes two fighters on each other, in both directions. Supporters are paired by slot
        // index, so one whose opposite slot is empty gets no fixed target here.
        const auto pair = [](Person* a, Person* b) {
            if (a == nullptr || b == nullptr)
                return;
            if (auto* attack = a->personAtk())
                attack->FixedTargetPerson = b;
            if (auto* attack = b->personAtk())
                attack->FixedTargetPerson = a;
        };
        pair(hero->person(), opponent->person());
        for (std::size_t i = 0; i < 4; ++i) {
            PlayerSupport* mine = hero->Supports()[i].Get();
            PlayerSupport* theirs = opponent->Supports()[i].Get();
            if (mine != nullptr && theirs != nullptr)
                pair(mine->person(), theirs->person());
        }
    }
    if (game != nullptr)
        game->ShowTimeScaleForVsMode();
    // The callback holds a plain pointer to this mode, so the subscription must end before the
    // mode does; IDie is disposed in Dispose, in the destructor and when the duel is decided. It
    // starts after placement, so deaths before this point trigger no replacement.
    IDie = platform::rx::MessageBroker::Default().Receive<MessageParamDie>().Subscribe(
        [this](const MessageParamDie& message) { OnPersonDie(message); });
    InitLevelSuppress();
    if (onProgress)
        onProgress(1);
    co_await platform::NextFrame{};
}

void IGameModeProVsPlayer::InitLevelSuppress() {
    auto* game = Game();
    if (game == nullptr || game->VsPlayerData == nullptr)
        return;
    game->InitLevelSupress();
    // Compares both combat points once, with the opponent's in the place of a recommended point.
    // Later changes of either value are not followed.
    game->CheckLevelSuppress(UserData::Instance().CombatPoint()->Value(),
                             game->VsPlayerData->CombatPoint()->Value());
}

platform::Routine IGameModeProVsPlayer::BeforeRunProc(Progress) {
    BattleHubTargets::Current().ShowMainMenuButton(false);
    if (PlayerCamera* camera = Camera())
        co_await camera->PlayAnimBeforeBattleVsPlayer();
    auto* game = Game();
    if (game == nullptr)
        co_return;
    game->AllPlayerRun();
    // Adds the opponent and both sides' supporters as camera targets. The controlled hero is left
    // out of the additions; OnPersonDie takes each fallen person off again.
    for (Player* side : {game->ControllPlayer(), game->VSPlayer}) {
        if (side == nullptr)
            continue;
        if (side == game->VSPlayer)
            CameraTarget(side->person(), true);
        for (const auto& slot : side->Supports())
            CameraTarget(slot ? slot->person() : nullptr, true);
    }
    game->InitTimeScaleForVsMode();
    App::GameLogManager::LogStartDuel();
}

// Works out which side lost a fighter and leaves the replacement and the finish check to the next
// frame. A death that belongs to neither a hero nor a supporter changes just the camera targets.
void IGameModeProVsPlayer::OnPersonDie(const MessageParamDie& message) {
    Person* fallen = message.target;
    if (fallen == nullptr)
        return;
    CameraTarget(fallen, false);
    Player* side = nullptr;
    // A hero's object also carries its assist supporter: the hero is told by its own actor.
    auto* hero = fallen->GetComponent<Player>();
    auto* support = hero != nullptr && hero->person() == fallen
                        ? nullptr
                        : fallen->GetComponent<PlayerSupport>();
    if (support != nullptr && support->person() == fallen) {
        BattleServices::PlayEffectAtPos("Client/Monsters/bossdie_effect", fallen->GetTransform(),
                                        1.5f, 1, true);
        // A supporter attached to another supporter ends here: it gets the death effect but frees
        // no slot, calls no assister and prompts no finish check.
        if (support->AttachSupport.Get() != nullptr)
            return;
        // The owner is read before the supporter is destroyed, since the link is reached through
        // it.
        side = support->AttachPlayer.Get();
        support->SafeDestroy();
    } else if (hero != nullptr && hero->person() == fallen) {
        // A fallen hero is not destroyed here, but its side still calls the next assister, so a
        // side can fight on without its hero.
        side = hero;
    }
    if (side == nullptr || Game() == nullptr)
        return;
    platform::WeakRef<Player> held(side);
    // The lambda captures nothing and takes its state as parameters, because a coroutine copies
    // its parameters into its own frame while captures would die with the lambda object at the end
    // of this function.
    auto delay = [](std::weak_ptr<int> alive, IGameModeProVsPlayer* mode,
                    platform::WeakRef<Player> held) -> platform::Routine {
        co_await platform::NextFrame{};
        // The mode may have been destroyed during the frame, so this test must come before the
        // plain pointer is used.
        if (alive.expired())
            co_return;
        // Spawning comes before the check. If the last living supporter falls with one assister
        // queued, the newcomer already stands in a slot when SideDown counts, and the duel goes
        // on; in the reverse order the side would be declared down with help still waiting.
        mode->SpawnAssiter(held.Get());
        mode->CheckGameIsFinish();
    };
    Game()->StartCoroutine(delay(_alive, this, held));
}

void IGameModeProVsPlayer::SpawnAssiter(Player* hero) {
    auto* game = Game();
    if (hero == nullptr || game == nullptr)
        return;
    const bool playerSide = hero == game->ControllPlayer();
    // A player object that is neither of the two duelists has no queue and is ignored.
    if (!playerSide && hero != game->VSPlayer)
        return;
    auto& queue = playerSide ? _playerAssiter : _vsPlayerAssiter;
    if (queue.empty())
        return;
    // Copied before the pop, because removing the front element would leave a reference to it
    // dangling.
    Assister next = queue.front();
    queue.pop_front();
    int slot = -1;
    for (int i = 0; i < 4; ++i) {
        // A supporter removed this frame has freed its slot already.
        const PlayerSupport* held = hero->Supports()[static_cast<std::size_t>(i)].Get();
        // A slot is free when its reference is empty or its object is already being destroyed; the
        // first such index is taken. With slots 0 and 1 held and slot 2's supporter being
        // destroyed, the newcomer goes to slot 2.
        if (held == nullptr || held->GetGameObject()->IsDestroying()) {
            slot = i;
            break;
        }
    }
    if (slot < 0) {
        Flint::FlintLog::LogError("SpawnAssiter Err: NO Free Pos,support.AttachPlayer=" +
                                  hero->GetGameObject()->Name());
        return;
    }
    hero->SpawnOneSupport(next, slot);
    PlayerSupport* support = hero->Supports()[static_cast<std::size_t>(slot)].Get();
    if (support == nullptr)
        return;
    support->UseSelfAttackTarget = true;
    Room* start = BattleServices::MapManager().StartRoom();
    // A replacement enters at its side's point 0, the hero's starting point, whichever slot it
    // fills. Unlike the starting supporters it is not paired with a fixed target here.
    if (start != nullptr)
        Place(support->person(), playerSide ? start->PlayerPos(0) : start->MonsterPos(0));
    ShowHead(support->person(), playerSide ? HpType::PlayerSupport : HpType::VsPlayerSupport);
    CameraTarget(support->person(), true);
    BattleServices::PlayEffectAtPos("Client/Characters/PlayerAppear", support->GetTransform(), 2, 1,
                                    true);
    BattleEventLog::Add("duel-assister", {playerSide ? "player" : "opponent"},
                        {static_cast<double>(slot)});
}

// A side is down when neither its hero nor any supporter in its slots is alive; a null hero counts
// as down at once. Waiting assisters are not counted, which is why SpawnAssiter runs first.
bool IGameModeProVsPlayer::SideDown(const Player* hero) {
    if (hero == nullptr)
        return true;
    if (Alive(hero->person()))
        return false;
    for (const auto& slot : hero->Supports()) {
        if (slot && Alive(slot->person()))
            return false;
    }
    return true;
}

void IGameModeProVsPlayer::CheckGameIsFinish() {
    // Several deaths in one frame each start their own delayed check. The first to find a side
    // down sets the flag, and the others stop here, so the result is handled once.
    if (finished)
        return;
    auto* game = Game();
    if (game == nullptr)
        return;
    Player* hero = game->ControllPlayer();
    Player* opponent = game->VSPlayer;
    const bool playerDown = SideDown(hero);
    const bool opponentDown = SideDown(opponent);
    finished = playerDown || opponentDown;
    if (!finished)
        return;
    // The winner's hero is locked in place so that the fight can't go on behind the result. If
    // just supporters are left on the winning side, nobody is locked.
    const auto stop = [](Player* winner) {
        if (winner == nullptr || !Alive(winner->person()))
            return;
        winner->person()->HitLessATime(2);
        winner->GotoLock(true);
    };
    // The player's side is checked first: a double knock-out is a defeat.
    const bool win = !playerDown;
    Flint::FlintLog::Log(win ? "挑战成功" : "挑战失败");
    stop(win ? hero : opponent);
    // Later deaths must not call assisters into a decided duel, so the subscription ends before
    // the finish starts.
    IDie.Dispose();
    game->StartCoroutine(OnDuelFinish(win, _alive));
}

// Takes the duel from its decision to the handover: victory scene, battle records, report to the
// server, result display, then the battle flow's own finish. The weak reference is tested after
// the waits for the scene and for the answer, since the mode may be gone by then.
platform::Routine IGameModeProVsPlayer::OnDuelFinish(bool win, std::weak_ptr<int> alive) {
    auto* game = Game();
    if (game == nullptr)
        co_return;
    game->OnBattleEnd();
    if (win)
        co_await game->SlowAfterKillBoss();
    if (win) {
        Player* hero = game->ControllPlayer();
        // A side can win through its supporters with its hero down; the victory animation and its
        // one-second wait are then skipped.
        if (hero != nullptr && Alive(hero->person())) {
            if (auto* animator = hero->playerAnim.Get())
                animator->Play("victory");
            co_await platform::WaitForSeconds{1.0f};
        }
    }
    if (alive.expired())
        co_return;
    // The opponent's total damage has to be recorded before the two records below are made, so
    // that they can include it.
    game->RecordVsTotalHurt(game->VSPlayer != nullptr ? game->VSPlayer->person() : nullptr);
    // Local copies live in the coroutine's frame, so the pointers to them handed over with
    // DuelFinished stay valid while the answer is awaited.
    const DataStructs::DetailPlayerBattleInfo record = *game->MakeBattleRecord();
    const DataStructs::DetailPlayerBattleInfo recordVs = *game->MakeBattleRecordVs();
    if (!win) {
        if (auto* audio = Flint::AudioManager::Instance())
            audio->PlaySound(Flint::AudioManager::SoundType::lose);
    }
    const auto& pvp = UserData::Instance().PVPInfo();
    const std::int32_t index = pvp != nullptr ? pvp->CurrentOpponentIndex : 0;
    Message::PVPMsg msg;
    bool reported = false;
    platform::Task<Message::PVPMsg> sent;
    // Whoever handles the question puts the request's task into sent. With nobody to answer, sent
    // stays invalid and the finish goes on as unreported.
    BattleAnswers::Ask(DuelFinished{win, index, &record, &recordVs, &sent});
    if (sent.Valid()) {
        try {
            msg = co_await std::move(sent);
            // Set after the answer has arrived; if the request throws, the error is logged, msg
            // keeps its defaults and the routine still runs to its end.
            reported = true;
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("FinishDuel: ") + e.what());
        }
    } else {
        Flint::FlintLog::LogError("FinishDuel: no request client");
    }
    if (alive.expired())
        co_return;
    // The flag is true for a reported win with a rank from 1 to 50: rank 50 passes, 51 does not,
    // and neither does 0, the value a default message holds.
    BattleDuelTargets::Current().RefreshDuelMenu(reported && win && msg.currentranking() >= 1 &&
                                                 msg.currentranking() <= 50);
    const auto startGuide = [] { BattleGuideSeam::StartGuide(WinGuide); };
    if (!reported) {
        // The error was shown by the request; no result without the server's answer.
    } else if (win) {
        // In the background a reward popup replaces the settlement menu. No menu is there to call
        // startGuide, so it is called directly.
        if (game->isRunBackGround()) {
            const std::vector<std::pair<std::uint32_t, std::int64_t>> fixed{{100005, 100}};
            UI::KZExtensions::PopReward(UI::TranslationManager::GetTransResultById(WinTitle),
                                        fixed);
            startGuide();
        } else {
            platform::Routine menu =
                BattleResultTargets::Current().DuelSettlement(true, msg, startGuide);
            co_await std::move(menu);
        }
        game->ReuseCamera();
    } else {
        // With the town menus active a defeat is told by a floating line. Otherwise the settlement
        // menu opens after two seconds, provided a result target is installed; without one neither
        // is shown.
        if (BattleFieldTargets::Current().TownMenusActive()) {
            UI::KZExtensions::PopFloatingBar(UI::TranslationManager::GetTransResultById(LossText));
        } else if (BattleResultTargets::Installed()) {
            co_await platform::WaitForSeconds{2.0f};
            platform::Routine menu =
                BattleResultTargets::Current().DuelSettlement(false, msg, startGuide);
            co_await std::move(menu);
        }
        game->ReuseCamera();
        // A message of nothing but blanks opens no popup. The server's text is escaped, so any
        // markup characters in it appear as plain text.
        if (msg.message().find_first_not_of(" \t\r\n") != std::string::npos)
            UI::KZExtensions::PopCommonMenu(UI::NewUIText::EscapeMarkup(msg.message()));
    }
    // All outcomes meet here, the unreported one too, so the battle flow and the driver learn that
    // the duel is over even when the request failed. The event then logs rank 0.
    co_await game->OnPlayLogicFinish();
    BattleEventLog::Add("duel", {win ? "won" : "lost"},
                        {static_cast<double>(msg.currentranking())});
    BattleDriverTargets::Current().ModeFinished(GameMode::FightWithPlayer, win);
}

void IGameModeProVsPlayer::Dispose() {
    // Undoes the hiding of the skill buttons in lastProc, so that they are back for whatever runs
    // next.
    BattleHudTargets::Current().ShowSkills(true);
    _playerAssiter.clear();
    _vsPlayerAssiter.clear();
    IDie.Dispose();
}

}  // namespace Orvex::Data
