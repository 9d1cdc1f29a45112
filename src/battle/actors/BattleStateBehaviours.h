// The state behaviours of the fighters' animator controllers: the marks of the attack clips (begin,
// hit, end, shot, attached hit), the choice between attack variants through "AttackChance", idle
// variations, run loops and skill exits, each told to the fighter by a message sent upwards.
//
// One registry holds these kinds (the skill-state relays and the boss appearance cues,
// BossAppearBehaviour, among them) and their designer fields. A controller asset names them per
// state beside the engine's plain names:
//   {"name": "Attack", ..., "battleBehaviours": [{"kind": "PlayerAttackBehaviour",
//                                                "AttackBegin1": 0.1, "ActiveDamage1": 0.5}]}
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/StateMachineBehaviour.h"

namespace platform {
class Animator;
}

namespace Orvex::Data {

class PlayerAttackBehaviour final : public platform::StateMachineBehaviour {
public:
    void OnStateUpdate(platform::Animator& animator, const platform::AnimatorStateInfo& state,
                       int layerIndex) override;
    void OnStateExit(platform::Animator& animator, const platform::AnimatorStateInfo& state,
                     int layerIndex) override;

    float AttackBegin1 = 0;
    float AttackEnd1 = 0;
    float ActiveDamage1 = 0;
    bool isBegine1 = false, isDamage1 = false, isEnd1 = false;
    int repeatcount = 0;
};

class MeleeAttackAttachBehaviour final : public platform::StateMachineBehaviour {
public:
    void OnStateUpdate(platform::Animator& animator, const platform::AnimatorStateInfo& state,
                       int layerIndex) override;
    void OnStateExit(platform::Animator& animator, const platform::AnimatorStateInfo& state,
                     int layerIndex) override;

    float DamageTime = 0;
    int AttIndex = 0;
    bool isActive = false;
};

class DistantAttackBehaviour final : public platform::StateMachineBehaviour {
public:
    void OnStateUpdate(platform::Animator& animator, const platform::AnimatorStateInfo& state,
                       int layerIndex) override;
    void OnStateExit(platform::Animator& animator, const platform::AnimatorStateInfo& state,
                     int layerIndex) override;

    float damageTime = 0;
    int AttIndex = 0;
    bool isDamageActive = false;
    int repeatcount = 0;
};

class AttackChanceBehaviour final : public platform::StateMachineBehaviour {
public:
    void OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo& state,
                      int layerIndex) override;
    float startChance = 0;
};

class AvgAttackChanceBehaviour final : public platform::StateMachineBehaviour {
public:
    void OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo& state,
                      int layerIndex) override;
    float startChance = 0;
};

class RandomAttackChanceBehaviour final : public platform::StateMachineBehaviour {
public:
    void OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo& state,
                      int layerIndex) override;
    int startCount = 0, minCount = 0, maxCount = 0;
};

class TripleRandomAttackChanceBehaviour final : public platform::StateMachineBehaviour {
public:
    void OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo& state,
                      int layerIndex) override;
    int startCount = 0, minCount = 0, maxCount = 0;
};

class StateEnterBehaviour final : public platform::StateMachineBehaviour {
public:
    void OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo& state,
                      int layerIndex) override;
    void OnStateUpdate(platform::Animator& animator, const platform::AnimatorStateInfo& state,
                       int layerIndex) override;
    void OnStateExit(platform::Animator& animator, const platform::AnimatorStateInfo& state,
                     int layerIndex) override;

    float enterTime = 0;
    float _randomNextTime = 0;
    bool _hasTriged = false;
};

class PlayerRunBehaviour final : public platform::StateMachineBehaviour {
public:
    void OnStateUpdate(platform::Animator& animator, const platform::AnimatorStateInfo& state,
                       int layerIndex) override;
    void OnStateExit(platform::Animator& animator, const platform::AnimatorStateInfo& state,
                     int layerIndex) override;
    int repeatcount = -1;
};

class AniExitBehaviour final : public platform::StateMachineBehaviour {
public:
    void OnStateExit(platform::Animator& animator, const platform::AnimatorStateInfo& state,
                     int layerIndex) override;
};

// A skill state's moments as fractions of one pass: begin, sound, damage and exit, at most one
// message per frame in that order, each once per visit; the exit is always sent once per visit, at
// the latest when the state is left.
class SkillAttackBehaviour final : public platform::StateMachineBehaviour {
public:
    void OnStateUpdate(platform::Animator& animator, const platform::AnimatorStateInfo& state,
                       int layerIndex) override;
    void OnStateExit(platform::Animator& animator, const platform::AnimatorStateInfo& state,
                     int layerIndex) override;

    float preTime = 0;
    float damageTime = 0;
    float postBegineTime = 0;
    float soundTime = 0;

private:
    bool isPreActive = false, isDamageActive = false, isPostActive = false, isSoundActive = false;
};

// A supporter-style skill state: the enter message at `damageTime`, the exit at `ExitTime` (or when
// the state is left), one per frame, once per visit.
class SupportSkillBehaviour final : public platform::StateMachineBehaviour {
public:
    void OnStateUpdate(platform::Animator& animator, const platform::AnimatorStateInfo& state,
                       int layerIndex) override;
    void OnStateExit(platform::Animator& animator, const platform::AnimatorStateInfo& state,
                     int layerIndex) override;

    float damageTime = 0;
    float ExitTime = 0;

private:
    bool isDamageActive = false, isExitActive = false;
};

class BattleStateBehaviours {
public:
    // A new behaviour of `kind` with its designer defaults; null for a kind the registry lacks.
    static std::unique_ptr<platform::StateMachineBehaviour> Create(std::string_view kind);
    // Adds the "battleBehaviours" of every state of the controller text `json` (asset `asset`) to
    // `animator`, which already plays that controller (a new controller drops them). An unknown kind or field, or a value of the wrong type, throws
    // std::invalid_argument naming the asset and the field, and adds nothing.
    static void Attach(platform::Animator& animator, const std::string& asset,
                       std::string_view json);
    // The same for a controller at a resource path, loaded on `animator` first.
    static void Load(platform::Animator& animator, const std::string& path);
};

}  // namespace Orvex::Data
