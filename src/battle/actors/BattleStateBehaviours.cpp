/*
 * Builds state-machine behaviours from the JSON of an animator controller asset and implements
 * them; while a state plays, they send messages up the object hierarchy or set animator
 * parameters. One table maps a kind name to a factory and to setters for its designer fields.
 * Loading sets the controller first, then reads every "battleBehaviours" list against that table,
 * and hands the finished objects to the animator only when the whole document has proved valid.
 * Controllers and parsed documents are cached per asset path and tied to the text they came from.
 * The behaviours keep progress flags between frames, and most clear them on state exit so that the
 * next visit starts fresh.
 */
#include "battle/actors/BattleStateBehaviours.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/monsters/BossAppearBehaviour.h"
#include "platform/base/Random.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TextAsset.h"
#include "platform/engine/Time.h"

namespace Orvex::Data {

namespace {

using Json = nlohmann::json;

void Upward(platform::Animator& animator, std::string_view message, const std::any& argument = {}) {
    animator.GetGameObject()->SendMessageUpwards(message, argument);
}

// Fraction of the current pass through the clip: a normalizedTime of 2.3 gives 0.3. It drops back
// at each loop, so thresholds are compared within one pass.
float Phase(const platform::AnimatorStateInfo& state) {
    return state.normalizedTime - std::floor(state.normalizedTime);
}

// Number of completed passes: 2.3 gives 2. Callers compare it with the value of the last frame to
// notice a new loop.
int Loop(const platform::AnimatorStateInfo& state) {
    return static_cast<int>(std::floor(state.normalizedTime));
}

// min..max, both included, from the engine's shared generator.
int Between(int minCount, int maxCount) {
    // The integer Range excludes its upper bound, hence the + 1: Between(6, 11) can return 11. A
    // reversed pair returns minCount without drawing from the generator.
    return maxCount < minCount ? minCount : platform::Random::Range(minCount, maxCount + 1);
}

// One designer field: reads a JSON value into the behaviour, false when the value has another type.
using FieldSetter = std::function<bool(platform::StateMachineBehaviour&, const Json&)>;

// Binds one float member into a setter that accepts any JSON number, integers included. The cast
// to T is unchecked, so a setter may only be given a behaviour made by the Kind it is listed
// under.
template <class T>
FieldSetter FloatField(float T::*member) {
    return [member](platform::StateMachineBehaviour& b, const Json& v) {
        if (!v.is_number())
            return false;
        static_cast<T&>(b).*member = v.get<float>();
        // A number too large for a float, such as 1e39, ends up infinite and is refused. The
        // member is already written by then, but Attach throws on false and drops the behaviour.
        return std::isfinite(static_cast<T&>(b).*member);
    };
}

// Like FloatField, but the JSON value must be written as an integer: 3 is accepted, 3.0 is not.
template <class T>
FieldSetter IntField(int T::*member) {
    return [member](platform::StateMachineBehaviour& b, const Json& v) {
        if (!v.is_number_integer())
            return false;
        static_cast<T&>(b).*member = v.get<int>();
        return true;
    };
}

// What the table knows of one kind: how to make it and which JSON fields it takes. The std::less<>
// comparator lets find work with a string_view without building a string.
struct Kind {
    std::function<std::unique_ptr<platform::StateMachineBehaviour>()> make;
    std::map<std::string, FieldSetter, std::less<>> fields;
};

// The factory default-constructs T, so a field the asset leaves out keeps the value the class
// gives it.
template <class T>
Kind KindOf(std::map<std::string, FieldSetter, std::less<>> fields) {
    return {[] { return std::make_unique<T>(); }, std::move(fields)};
}

// The table is built on the first call and then shared, so it is ready even when another static
// initialiser asks for it before `registered` is set up.
const std::map<std::string, Kind, std::less<>>& Kinds() {
    static const std::map<std::string, Kind, std::less<>> kinds = [] {
        std::map<std::string, Kind, std::less<>> k;
        using P = PlayerAttackBehaviour;
        k["PlayerAttackBehaviour"] = KindOf<P>({{"AttackBegin1", FloatField(&P::AttackBegin1)},
                                                {"AttackEnd1", FloatField(&P::AttackEnd1)},
                                                {"ActiveDamage1", FloatField(&P::ActiveDamage1)}});
        using M = MeleeAttackAttachBehaviour;
        k["MeleeAttackAttachBehaviour"] = KindOf<M>(
            {{"DamageTime", FloatField(&M::DamageTime)}, {"AttIndex", IntField(&M::AttIndex)}});
        using D = DistantAttackBehaviour;
        // Field names are matched with their case: this kind takes "damageTime", while
        // MeleeAttackAttachBehaviour takes "DamageTime".
        k["DistantAttackBehaviour"] = KindOf<D>(
            {{"damageTime", FloatField(&D::damageTime)}, {"AttIndex", IntField(&D::AttIndex)}});
        using A = AttackChanceBehaviour;
        k["AttackChanceBehaviour"] = KindOf<A>({{"startChance", FloatField(&A::startChance)}});
        using V = AvgAttackChanceBehaviour;
        k["AvgAttackChanceBehaviour"] = KindOf<V>({{"startChance", FloatField(&V::startChance)}});
        using R = RandomAttackChanceBehaviour;
        // startCount is also the running counter, so the asset's value sets where the first cycle
        // begins.
        k["RandomAttackChanceBehaviour"] = KindOf<R>({{"startCount", IntField(&R::startCount)},
                                                      {"minCount", IntField(&R::minCount)},
                                                      {"maxCount", IntField(&R::maxCount)}});
        using T = TripleRandomAttackChanceBehaviour;
        k["TripleRandomAttackChanceBehaviour"] =
            KindOf<T>({{"startCount", IntField(&T::startCount)},
                       {"minCount", IntField(&T::minCount)},
                       {"maxCount", IntField(&T::maxCount)}});
        // An empty field map means the asset may give nothing but "kind"; any other key makes
        // Attach fail.
        k["StateEnterBehaviour"] = KindOf<StateEnterBehaviour>({});
        k["PlayerRunBehaviour"] = KindOf<PlayerRunBehaviour>({});
        k["AniExitBehaviour"] = KindOf<AniExitBehaviour>({});
        using S = SkillAttackBehaviour;
        k["SkillAttackBehaviour"] = KindOf<S>({{"preTime", FloatField(&S::preTime)},
                                               {"damageTime", FloatField(&S::damageTime)},
                                               {"postBegineTime", FloatField(&S::postBegineTime)},
                                               {"soundTime", FloatField(&S::soundTime)}});
        using U = SupportSkillBehaviour;
        k["SupportSkillBehaviour"] = KindOf<U>(
            {{"damageTime", FloatField(&U::damageTime)}, {"ExitTime", FloatField(&U::ExitTime)}});
        using B = BossAppearBehaviour;
        k["BossAppearBehaviour"] = KindOf<B>({{"tagAppearTime", FloatField(&B::tagAppearTime)},
                                              {"nameAppearTime", FloatField(&B::nameAppearTime)}});
        // Plain names in the engine's "behaviours" list get the designer defaults.
        for (const auto& [name, kind] : k)
            platform::KindRegistry<platform::StateMachineBehaviour>::Register(name, kind.make);
        return k;
    }();
    return kinds;
}

// Registers them with the engine at start-up.
const bool registered = (Kinds(), true);

// Never returns, which lets callers go on without a null or type check after it.
[[noreturn]] void Fail(const std::string& asset, const std::string& what) {
    throw std::invalid_argument("Animator controller \"" + asset + "\": " + what);
}

}  // namespace

namespace {

// A controller asset's text as read: the controller and the document its behaviours come from.
struct ParsedAsset {
    // The key for both members below: they are valid only for exactly this text. Either may still
    // be null, since Load fills the controller and ParsedText the document.
    std::string text;
    std::shared_ptr<platform::AnimatorController> controller;
    std::shared_ptr<const Json> doc;
};

// Creates an empty entry on first use. References into a std::map survive later insertions, so
// callers may hold one while other assets are loaded.
ParsedAsset& Parsed(const std::string& path) {
    static std::map<std::string, ParsedAsset, std::less<>> assets;
    return assets[path];
}

// The asset's document, parsed once for as long as its text stays the same.
const Json& ParsedText(const std::string& asset, std::string_view json) {
    ParsedAsset& parsed = Parsed(asset);
    // The text alone is not enough: Load may have stored it with a controller before any document
    // was parsed.
    if (parsed.doc && parsed.text == json)
        return *parsed.doc;
    // Parsed into a separate object, so malformed JSON throws with the cached entry unchanged.
    auto doc = std::make_shared<Json>();
    try {
        *doc = Json::parse(json);
    } catch (const Json::exception& e) {
        Fail(asset, e.what());
    }
    // New text drops the old controller together with the old document, so the two never come from
    // different texts. With equal text the entry stays, and with it the controller Load has just
    // stored.
    if (parsed.text != json)
        parsed = ParsedAsset{std::string(json), nullptr, nullptr};
    parsed.doc = std::move(doc);
    return *parsed.doc;
}

}  // namespace

// --- the registry -----------------------------------------------------------------------------

std::unique_ptr<platform::StateMachineBehaviour> BattleStateBehaviours::Create(
    std::string_view kind) {
    // An unknown kind gives null here, whereas Attach throws for it. The result carries class
    // defaults, as no asset fields are applied.
    const auto it = Kinds().find(kind);
    return it == Kinds().end() ? nullptr : it->second.make();
}

// Works in two passes: it builds and checks all behaviours first, then adds them. A faulty entry
// anywhere throws before the animator has received a single one.
void BattleStateBehaviours::Attach(platform::Animator& animator, const std::string& asset,
                                   std::string_view json) {
    (void)registered;
    // Owns a finished behaviour until the second pass; if Fail throws, the vector destroys what
    // was built so far.
    struct Pending {
        int layer;
        std::string state;
        std::unique_ptr<platform::StateMachineBehaviour> behaviour;
    };
    std::vector<Pending> pending;
    const Json& doc = ParsedText(asset, json);
    // The contains test must come first: operator[] on a const document requires the key to exist.
    // It is also false when the document is not an object.
    if (!doc.contains("layers") || !doc["layers"].is_array())
        Fail(asset, "missing field \"layers\"");
    int layer = 0;
    for (const Json& l : doc["layers"]) {
        if (l.contains("states") && l["states"].is_array()) {
            for (const Json& s : l["states"]) {
                if (!s.contains("battleBehaviours"))
                    continue;
                const std::string state = s.value("name", std::string());
                const Json& list = s["battleBehaviours"];
                if (!list.is_array())
                    Fail(asset,
                         "state \"" + state + "\": field \"battleBehaviours\" is not a list");
                for (const Json& b : list) {
                    if (!b.is_object() || !b.contains("kind") || !b["kind"].is_string())
                        Fail(asset, "state \"" + state + "\": a behaviour without field \"kind\"");
                    const std::string kindName = b["kind"].get<std::string>();
                    const auto kind = Kinds().find(kindName);
                    if (kind == Kinds().end())
                        Fail(asset, "state \"" + state + "\": unknown behaviour \"" + kindName +
                                        "\" in field \"kind\"");
                    // Each list entry gets its own object, so a kind listed twice in a state keeps
                    // separate flags.
                    auto behaviour = kind->second.make();
                    // Every key except "kind" must be a known field, so a misspelt name fails
                    // instead of silently leaving the default. For example, {"kind":
                    // "DistantAttackBehaviour", "damageTime": 0.4, "AttIndex": 2} sends index 2
                    // once the phase reaches 0.4.
                    for (const auto& [field, value] : b.items()) {
                        if (field == "kind")
                            continue;
                        const auto setter = kind->second.fields.find(field);
                        if (setter == kind->second.fields.end())
                            Fail(asset, "state \"" + state + "\": " + kindName +
                                            " has no field \"" + field + "\"");
                        if (!setter->second(*behaviour, value))
                            Fail(asset, "state \"" + state + "\": bad value of field \"" +
                                            kindName + "." + field + "\"");
                    }
                    pending.push_back({layer, state, std::move(behaviour)});
                }
            }
        }
        // Counts layers without states too, because the index is the position in "layers": if only
        // the second layer has states, its behaviours go to layer 1.
        ++layer;
    }
    for (auto& p : pending)
        animator.AddStateBehaviour(p.layer, p.state, std::move(p.behaviour));
}

void BattleStateBehaviours::Load(platform::Animator& animator, const std::string& path) {
    const auto text = platform::Resources::Load<platform::TextAsset>(path);
    // Thrown before the animator or the cache is touched.
    if (!text)
        Fail(path, "not found");
    // A new controller starts the behaviours afresh, so ours are added after it; a faulty asset
    // leaves the animator as it was.
    auto previous = animator.runtimeAnimatorController();
    // Read once per text: every monster of a kind loads the same one as it spawns. Controllers
    // are never changed once read, so animators share them.
    ParsedAsset& parsed = Parsed(path);
    // The controller can be missing although the text matches, when Attach was called directly for
    // this asset and cached only the document.
    if (!parsed.controller || parsed.text != text->Text()) {
        // Built before the cache entry changes, so an exception here leaves both the entry and the
        // animator as they were.
        auto controller = platform::AnimatorController::FromJson(path, text->Text());
        if (parsed.text != text->Text())
            parsed = ParsedAsset{text->Text(), nullptr, nullptr};
        parsed.controller = std::move(controller);
    }
    animator.SetRuntimeAnimatorController(parsed.controller);
    try {
        Attach(animator, path, text->Text());
    } catch (...) {
        // The parsed controller stays cached, so loading the same faulty text again skips FromJson
        // and fails in Attach once more.
        animator.SetRuntimeAnimatorController(previous);
        throw;
    }
}

// --- the behaviours ---------------------------------------------------------------------------

void PlayerAttackBehaviour::OnStateUpdate(platform::Animator& animator,
                                          const platform::AnimatorStateInfo& state, int) {
    const float phase = Phase(state);
    const int loop = Loop(state);
    // A higher loop number than in the last frame re-arms all three messages for the new pass.
    if (loop > repeatcount) {
        isBegine1 = isDamage1 = isEnd1 = false;
        repeatcount = 0;
    }
    // The three steps form a chain, each needing the flag of the one before. With times 0.2, 0.5
    // and 0.8, a jump from phase 0.1 to 0.6 sends begin and damage in the same frame. A jump from
    // 0.1 to 0.9 sends none of the three in that pass, since begin is refused once AttackEnd1 is
    // reached.
    if (phase >= AttackBegin1 && !isBegine1 && phase < AttackEnd1) {
        isBegine1 = true;
        Upward(animator, "AnimMsgAttackBegine", 1);
    }
    if (phase >= ActiveDamage1 && !isDamage1 && isBegine1) {
        isDamage1 = true;
        Upward(animator, "AnimMsgEnableDamage", 1);
    }
    if (phase >= AttackEnd1 && !isEnd1 && isDamage1) {
        isEnd1 = true;
        Upward(animator, "AnimMsgAttackFinish", 1);
    }
    repeatcount = loop;
}

void PlayerAttackBehaviour::OnStateExit(platform::Animator& animator,
                                        const platform::AnimatorStateInfo&, int) {
    isBegine1 = isDamage1 = isEnd1 = false;
    repeatcount = 0;
    // Sent on every exit, even after the finish with 1, so an attack cut short is still closed.
    // The argument 2 tells the two apart.
    Upward(animator, "AnimMsgAttackFinish", 2);
}

void MeleeAttackAttachBehaviour::OnStateUpdate(platform::Animator& animator,
                                               const platform::AnimatorStateInfo& state, int) {
    // isActive is cleared only on exit, so a looping state sends this once per visit, unlike
    // DistantAttackBehaviour, which sends once per loop.
    if (isActive || Phase(state) < DamageTime)
        return;
    isActive = true;
    Upward(animator, "AnimMsgEnableAttachDamage", AttIndex);
}

void MeleeAttackAttachBehaviour::OnStateExit(platform::Animator&,
                                             const platform::AnimatorStateInfo&, int) {
    isActive = false;
}

void DistantAttackBehaviour::OnStateUpdate(platform::Animator& animator,
                                           const platform::AnimatorStateInfo& state, int) {
    const int loop = Loop(state);
    // Re-arms for each pass. With damageTime 0.4, a normalizedTime of 0.5 sends, 0.9 does not, 1.1
    // clears the flag and 1.45 sends again.
    if (loop > repeatcount)
        isDamageActive = false;
    if (Phase(state) >= damageTime && !isDamageActive) {
        isDamageActive = true;
        Upward(animator, "AnimMsgEnableDistantAttack", AttIndex);
    }
    repeatcount = loop;
}

void DistantAttackBehaviour::OnStateExit(platform::Animator&, const platform::AnimatorStateInfo&,
                                         int) {
    repeatcount = 0;
    isDamageActive = false;
}

void AttackChanceBehaviour::OnStateEnter(platform::Animator& animator,
                                         const platform::AnimatorStateInfo&, int) {
    startChance = platform::Random::Value();
    animator.SetFloat("AttackChance", startChance);
}

void AvgAttackChanceBehaviour::OnStateEnter(platform::Animator& animator,
                                            const platform::AnimatorStateInfo&, int) {
    // Sends the current value, then flips it for the next entry: a start of 0 gives 0, 1, 0, 1,
    // and 0.3 gives 0.3, 1, 0, 1. Nothing resets it on exit, so the alternation runs on across
    // visits.
    animator.SetFloat("AttackChance", startChance);
    startChance = startChance < 0.5f ? 1.0f : 0.0f;
}

void RandomAttackChanceBehaviour::OnStateEnter(platform::Animator& animator,
                                               const platform::AnimatorStateInfo&, int) {
    // The limit is drawn anew on every entry and compared with the zeros sent so far. Counting
    // from 0, limits of 2 and 2 give 0, 0, 1 repeatedly; 1 and 3 give one to three zeros before
    // each 1.
    const int n = Between(minCount, maxCount);
    if (startCount < n) {
        ++startCount;
        animator.SetFloat("AttackChance", 0);
    } else {
        startCount = 0;
        animator.SetFloat("AttackChance", 1);
    }
}

void TripleRandomAttackChanceBehaviour::OnStateEnter(platform::Animator& animator,
                                                     const platform::AnimatorStateInfo&, int) {
    // Same counting as RandomAttackChanceBehaviour, but the entries below the limit alternate
    // between 1 and 0, and 0.5 closes the cycle. Counting from 0 with both limits 3, the values
    // are 1, 0, 1, 0.5.
    const int n = Between(minCount, maxCount);
    if (startCount < n) {
        animator.SetFloat("AttackChance", startCount % 2 == 0 ? 1.0f : 0.0f);
        ++startCount;
    } else {
        startCount = 0;
        animator.SetFloat("AttackChance", 0.5f);
    }
}

void StateEnterBehaviour::OnStateEnter(platform::Animator& animator,
                                       const platform::AnimatorStateInfo&, int) {
    Upward(animator, "AnimMsgIdleEnter");
    enterTime = platform::Time::time();
    // A whole number of seconds from 6 to 11, drawn again at each entry.
    _randomNextTime = static_cast<float>(Between(6, 11));
    _hasTriged = false;
}

void StateEnterBehaviour::OnStateUpdate(platform::Animator& animator,
                                        const platform::AnimatorStateInfo&, int) {
    // Fires once per visit: entered at time 20 with a wait of 7, the trigger is set in the first
    // frame at 27 or later, and staying longer sets no second one.
    if (_hasTriged || platform::Time::time() - enterTime < _randomNextTime)
        return;
    animator.SetTrigger("RandomNext");
    _hasTriged = true;
}

void StateEnterBehaviour::OnStateExit(platform::Animator& animator,
                                      const platform::AnimatorStateInfo&, int) {
    Upward(animator, "AnimMsgIdleExit");
}

void PlayerRunBehaviour::OnStateUpdate(platform::Animator& animator,
                                       const platform::AnimatorStateInfo& state, int) {
    const int loop = Loop(state);
    if (loop > repeatcount)
        Upward(animator, "AnimMsgOnEnterRun");
    repeatcount = loop;
}

void PlayerRunBehaviour::OnStateExit(platform::Animator&, const platform::AnimatorStateInfo&, int) {
    // With -1, loop 0 of the next visit already counts as new, so its first update sends the
    // message; a reset to 0 would delay it until the second pass.
    repeatcount = -1;
}

void AniExitBehaviour::OnStateExit(platform::Animator& animator, const platform::AnimatorStateInfo&,
                                   int) {
    // SupportSkillBehaviour sends the same message once per visit, so a state carrying both sends
    // it twice.
    Upward(animator, "AnimMsgOnSupportExitSkill");
}

}  // namespace Orvex::Data

namespace Orvex::Data {

void SkillAttackBehaviour::OnStateUpdate(platform::Animator& animator,
                                         const platform::AnimatorStateInfo& state, int) {
    const float t = Phase(state);
    struct Moment {
        float at;
        // A reference to the member flag, so marking a moment as sent lasts beyond this call
        // although the table is rebuilt every frame.
        bool& sent;
        const char* message;
    };
    const Moment moments[] = {{preTime, isPreActive, "AnimMsgSkilingBegine"},
                              {soundTime, isSoundActive, "AnimMsgPlaySound"},
                              {damageTime, isDamageActive, "AnimMsgEnableSkillDamage"},
                              {postBegineTime, isPostActive, "AnimMsgSkilExit"}};
    // At most one message goes out per frame, and overdue ones follow in table order. With times
    // 0.1, 0.3, 0.5 and 0.9, a first frame at phase 0.6 sends the begin message, the next frame
    // the sound and the one after it the damage. Loops do not clear the flags, so each is sent at
    // most once per visit.
    for (const auto& m : moments) {
        if (t >= m.at && !m.sent) {
            m.sent = true;
            Upward(animator, m.message);
            return;
        }
    }
}

void SkillAttackBehaviour::OnStateExit(platform::Animator& animator,
                                       const platform::AnimatorStateInfo&, int) {
    // Read before the flags are cleared. The exit message thus goes out once per visit, either at
    // postBegineTime or here when the state ends earlier; the other moments are not made up for.
    const bool exitSent = isPostActive;
    isPreActive = isDamageActive = isPostActive = isSoundActive = false;
    if (!exitSent)
        Upward(animator, "AnimMsgSkilExit");
}

void SupportSkillBehaviour::OnStateUpdate(platform::Animator& animator,
                                          const platform::AnimatorStateInfo& state, int) {
    const float t = Phase(state);
    // The else keeps both messages out of the same frame. With times 0.4 and 0.8, a first frame at
    // 0.85 sends the enter message, and the exit message waits for a later frame or for
    // OnStateExit.
    if (t >= damageTime && !isDamageActive) {
        isDamageActive = true;
        Upward(animator, "AnimMsgOnSupportEnterSkill");
    } else if (t >= ExitTime && !isExitActive) {
        isExitActive = true;
        Upward(animator, "AnimMsgOnSupportExitSkill");
    }
}

void SupportSkillBehaviour::OnStateExit(platform::Animator& animator,
                                        const platform::AnimatorStateInfo&, int) {
    // Saved before the reset, so the exit message is sent here only if ExitTime was not reported
    // during this visit.
    const bool exitSent = isExitActive;
    isDamageActive = isExitActive = false;
    if (!exitSent)
        Upward(animator, "AnimMsgOnSupportExitSkill");
}

}  // namespace Orvex::Data
