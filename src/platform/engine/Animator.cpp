/*
 * Runs a controller's state machine, one LayerRun per layer, each with a current play and, during
 * a fade, a next one. The animation pass calls Advance, which takes the layers in order through
 * AdvanceLayer: queued exits, enters, time and clip events, transitions, updates, then the end of
 * a fade. Play and CrossFade only rewrite the run and queue exits, so behaviours hear of the
 * change on a later advance. Behaviours and event receivers are outside code that may destroy the
 * animator, so the helpers that call them return false to end the whole advance at once.
 */
#include "platform/engine/Animator.h"

#include <algorithm>

#include "platform/engine/EngineLog.h"
#include "platform/engine/EnginePasses.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"

namespace platform {

namespace {

enum Moment { MomentEnter, MomentUpdate };

// More loops than this in one frame are skipped for events (a frame far longer than the clip).
constexpr int MaxLoopsPerFrame = 1000;
// Frame deltas summed in single precision fall short of round durations (5 x 0.02 < 0.1).
constexpr float TimeEpsilon = 1e-5f;

// Each animator picks its clock on every tick, so a change of update mode takes effect at the next
// one.
ComponentList<Animator>& LiveAnimators() {
    return TickedList<Animator>(EnginePass::Animation, PassRank::Animators, [](Animator& a) {
        a.Advance(a.updateMode() == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime()
                                                                     : Time::deltaTime());
    });
}

}  // namespace

Animator::Animator() = default;

Animator::Animator(std::shared_ptr<AnimatorController> controller)
    : controller_(std::move(controller)) {
    Build();
}

// Build makes new behaviours from the controller's kinds and sets parameters to their defaults, so
// the other animator's values must be copied after it. The copy starts in the default states with
// default layer weights, and behaviours added through AddStateBehaviour do not come along.
Animator::Animator(const Animator& other)
    : Behaviour(other),
      controller_(other.controller_),
      speed_(other.speed_),
      updateMode_(other.updateMode_) {
    Build();
    values_ = other.values_;
    ++valuesStamp_;
}

Animator::~Animator() {
    LiveAnimators().Remove(this);
}

void Animator::OnEnable() {
    LiveAnimators().Add(this);
}

void Animator::OnDisable() {
    LiveAnimators().Remove(this);
}

void Animator::SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    Build();
}

// Everything cleared here is indexed by the controller's layers, states, clips or parameters, so
// none of it can outlive a change of controller. Without a controller the animator is left with no
// layers, and calls that take a layer find nothing.
void Animator::Build() {
    behaviours_.clear();
    listened_.clear();
    values_.clear();
    layers_.clear();
    unanswered_.clear();
    if (!controller_) {
        return;
    }
    const auto& layers = controller_->layers();
    for (size_t l = 0; l < layers.size(); ++l) {
        for (size_t s = 0; s < layers[l].states.size(); ++s) {
            for (const auto& kind : layers[l].states[s].behaviours) {
                // An unknown kind costs only that behaviour: it is logged and the state works
                // without it.
                if (auto b = KindRegistry<StateMachineBehaviour>::Create(kind)) {
                    behaviours_.push_back({static_cast<int>(l), static_cast<int>(s), std::move(b)});
                } else {
                    EngineLog::Warning("Animator: no state behaviour kind \"" + kind + "\" (" +
                                       controller_->Name() + ")");
                }
            }
        }
    }
    // layers_ must have its final size before Rebind, as ResetLayers fills the entries that exist
    // and adds none.
    layers_.resize(layers.size());
    for (const auto& layer : layers)
        listened_.emplace_back(layer.states.size(), false);
    // One flag per state lets Notify skip the search through behaviours_ for states nobody listens
    // to.
    for (const auto& owned : behaviours_)
        listened_[static_cast<size_t>(owned.layer)][static_cast<size_t>(owned.state)] = true;
    Rebind();
}

// Returns parameters and layers to their defaults but keeps the behaviours, including added ones.
// The old runs are dropped along with their queued exits, so no OnStateExit is reported for them.
void Animator::Rebind() {
    if (!controller_) {
        return;
    }
    ++valuesStamp_;
    values_.assign(controller_->parameters().size(), Value{});
    for (size_t i = 0; i < values_.size(); ++i) {
        const auto& p = controller_->parameters()[i];
        values_[i] = Value{p.defaultFloat, p.defaultInt, p.defaultBool};
    }
    ResetLayers();
}

void Animator::ResetLayers() {
    const auto& layers = controller_->layers();
    for (size_t l = 0; l < layers_.size(); ++l) {
        LayerRun run;
        // -1 marks a layer without states, which AdvanceLayer passes over. Layer 0 has full weight
        // whatever its default says.
        run.current.state = layers[l].states.empty() ? -1 : layers[l].defaultState;
        run.weight = l == 0 ? 1.0f : layers[l].defaultWeight;
        layers_[l] = std::move(run);
    }
}

// A negative layer searches them all and the first one holding the name wins; otherwise only the
// given layer is searched. Returns -1 when nothing matches, and *state is written only on success.
int Animator::ResolveLayer(std::string_view stateName, int layer, int* state) const {
    if (!controller_) {
        return -1;
    }
    const auto& layers = controller_->layers();
    const std::string name(stateName);
    for (int l = 0; l < static_cast<int>(layers.size()); ++l) {
        if (layer >= 0 && l != layer) {
            continue;
        }
        if (const int s = layers[static_cast<size_t>(l)].FindState(name); s >= 0) {
            *state = s;
            return l;
        }
    }
    return -1;
}

float Animator::Length(int layer, int state) const {
    if (state < 0) {
        return 0;
    }
    const int clip =
        controller_->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(state)].clip;
    // A state without a clip has length 0, so callers test the length before dividing by it.
    return clip < 0 ? 0.0f : controller_->animationClips()[static_cast<size_t>(clip)].length;
}

// Builds a snapshot that stays correct after the run moves on, which is why exits are queued as
// these reports. A state of -1 gives a default report. The normalized time is not wrapped: 5 s
// into a 2 s clip reads 2.5, the whole part counting finished loops.
AnimatorStateInfo Animator::Info(int layer, const Play_& play) const {
    AnimatorStateInfo info;
    if (play.state < 0) {
        return info;
    }
    const auto& state =
        controller_->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(play.state)];
    info.name = state.name;
    info.length = Length(layer, play.state);
    info.speed = StateSpeed(layer, play.state);
    info.loop =
        state.clip >= 0 && controller_->animationClips()[static_cast<size_t>(state.clip)].loop;
    // An empty clip has played to its end once any time has passed in it.
    info.normalizedTime = info.length > 0 ? play.time / info.length : (play.fresh ? 0.0f : 1.0f);
    return info;
}

float Animator::StateSpeed(int layer, int state) const {
    const auto& s =
        controller_->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
    float result = s.speed;
    // A state speed of 2 with its parameter at 0.5 plays at 1; a parameter at 0 holds the state
    // still.
    if (s.speedParameterIndex >= 0) {
        result *= values_[static_cast<size_t>(s.speedParameterIndex)].f;
    }
    return result;
}

// Queues exits for the plays about to be replaced, so it must run before the caller overwrites
// run.current. A play whose enter was never reported is dropped silently, which keeps enters and
// exits paired. The fade's target is queued ahead of the state it was fading from.
void Animator::LeaveCurrent(int layer) {
    LayerRun& run = layers_[static_cast<size_t>(layer)];
    if (run.next.state >= 0) {
        if (run.next.entered) {
            run.pendingExits.push_back(Info(layer, run.next));
            run.pendingExitStates.push_back(run.next.state);
        }
        run.next = Play_{};
    }
    if (run.current.entered) {
        run.pendingExits.push_back(Info(layer, run.current));
        run.pendingExitStates.push_back(run.current.state);
    }
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    int state = -1;
    const int l = ResolveLayer(stateName, layer, &state);
    if (l < 0) {
        EngineLog::Warning("Animator.Play: state \"" + std::string(stateName) +
                           "\" could not be found");
        return;
    }
    LayerRun& run = layers_[static_cast<size_t>(l)];
    // NaN stands for no start time given: a state already playing outside a fade is left alone,
    // and any other starts at 0. An actual number restarts the state even if it is the current
    // one.
    const bool keep = std::isnan(normalizedTime);
    if (keep && run.current.state == state && run.next.state < 0) {
        return;
    }
    LeaveCurrent(l);
    // The time is stored in seconds, so 0.5 of a 2 s clip becomes 1. The play is marked as not yet
    // entered and fresh: the next advance reports the enter, and an event exactly at the start
    // time can still fire.
    run.current = Play_{state, (keep ? 0.0f : normalizedTime) * Length(l, state), false, true};
    run.next = Play_{};
}

void Animator::CrossFade(std::string_view stateName, float duration, int layer,
                         float normalizedTime) {
    // A fade without length is a plain switch, and Play also queues the exits that go with it.
    if (duration <= 0) {
        Play(stateName, layer, normalizedTime);
        return;
    }
    int state = -1;
    const int l = ResolveLayer(stateName, layer, &state);
    if (l < 0) {
        EngineLog::Warning("Animator.CrossFade: state \"" + std::string(stateName) +
                           "\" could not be found");
        return;
    }
    LayerRun& run = layers_[static_cast<size_t>(l)];
    const bool keep = std::isnan(normalizedTime);
    if (keep && run.current.state == state && run.next.state < 0) {
        return;
    }
    if (run.next.state >= 0) {
        // The fade under way completes: its target becomes the state faded from.
        if (run.current.entered) {
            run.pendingExits.push_back(Info(l, run.current));
            run.pendingExitStates.push_back(run.current.state);
        }
        // The promoted play keeps its time and entered flag. During a fade from A to B, a
        // CrossFade to C exits A at once and then fades from B, wherever B had got to.
        run.current = run.next;
    }
    run.next = Play_{state, (keep ? 0.0f : normalizedTime) * Length(l, state), false, true};
    // Measured against fadeElapsed, which grows by the animator's scaled time but not by the
    // state's speed: at animator speed 2, a fade of 1 takes half a second of its clock.
    run.fade = duration;
    run.fadeElapsed = 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) {
        return {};
    }
    return Info(layer, layers_[static_cast<size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) {
        return {};
    }
    return Info(layer, layers_[static_cast<size_t>(layer)].next);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() &&
           layers_[static_cast<size_t>(layer)].next.state >= 0;
}

bool Animator::HasState(int layer, std::string_view stateName) const {
    int state = -1;
    // The check on layer comes first because a negative one would make ResolveLayer search every
    // layer.
    return layer >= 0 && ResolveLayer(stateName, layer, &state) == layer;
}

// During a fade both clips are listed, the current one first; states without a clip are left out.
// The pointers lead into the controller's own clip list, so they must not be kept beyond the
// controller.
std::vector<const AnimationClip*> Animator::GetCurrentAnimatorClipInfo(int layer) const {
    std::vector<const AnimationClip*> clips;
    if (layer < 0 || layer >= layerCount()) {
        return clips;
    }
    const auto& states = controller_->layers()[static_cast<size_t>(layer)].states;
    for (const Play_* play : {&layers_[static_cast<size_t>(layer)].current,
                              &layers_[static_cast<size_t>(layer)].next}) {
        if (play->state >= 0 && states[static_cast<size_t>(play->state)].clip >= 0) {
            clips.push_back(&controller_->animationClips()[static_cast<size_t>(
                states[static_cast<size_t>(play->state)].clip)]);
        }
    }
    return clips;
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < layerCount() ? layers_[static_cast<size_t>(layer)].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer >= 0 && layer < layerCount()) {
        layers_[static_cast<size_t>(layer)].weight = weight;
    }
}

// The type must match as well as the name: SetBool on a trigger is refused with a warning, though
// both are stored in the same bool. Callers treat -1 as do nothing or return zero.
int Animator::Parameter(std::string_view name, AnimatorControllerParameterType type) const {
    const int p = controller_ ? controller_->FindParameter(name) : -1;
    if (p < 0 || controller_->parameters()[static_cast<size_t>(p)].type != type) {
        EngineLog::Warning("Animator: no parameter \"" + std::string(name) + "\" of that type");
        return -1;
    }
    return p;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (const int p = Parameter(name, AnimatorControllerParameterType::Float); p >= 0) {
        values_[static_cast<size_t>(p)].f = value;
        // Every write moves the stamp, even one of an equal value. Without this, FindTransition
        // would go on trusting its remembered answer that no transition is open and miss the
        // change.
        ++valuesStamp_;
    }
}

void Animator::SetInteger(std::string_view name, int value) {
    if (const int p = Parameter(name, AnimatorControllerParameterType::Int); p >= 0) {
        values_[static_cast<size_t>(p)].i = value;
        ++valuesStamp_;
    }
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const int p = Parameter(name, AnimatorControllerParameterType::Bool); p >= 0) {
        values_[static_cast<size_t>(p)].b = value;
        ++valuesStamp_;
    }
}

void Animator::SetTrigger(std::string_view name) {
    if (const int p = Parameter(name, AnimatorControllerParameterType::Trigger); p >= 0) {
        // The trigger stays set across frames until a transition that tests it is taken or
        // ResetTrigger clears it.
        values_[static_cast<size_t>(p)].b = true;
        ++valuesStamp_;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (const int p = Parameter(name, AnimatorControllerParameterType::Trigger); p >= 0) {
        values_[static_cast<size_t>(p)].b = false;
        ++valuesStamp_;
    }
}

float Animator::GetFloat(std::string_view name) const {
    const int p = Parameter(name, AnimatorControllerParameterType::Float);
    return p >= 0 ? values_[static_cast<size_t>(p)].f : 0.0f;
}

int Animator::GetInteger(std::string_view name) const {
    const int p = Parameter(name, AnimatorControllerParameterType::Int);
    return p >= 0 ? values_[static_cast<size_t>(p)].i : 0;
}

bool Animator::GetBool(std::string_view name) const {
    const int p = Parameter(name, AnimatorControllerParameterType::Bool);
    return p >= 0 && values_[static_cast<size_t>(p)].b;
}

void Animator::AddStateBehaviour(int layer, std::string_view stateName,
                                 std::unique_ptr<StateMachineBehaviour> behaviour) {
    int state = -1;
    // A negative layer is refused rather than searched, since the index is used directly below.
    if (!behaviour || layer < 0 || ResolveLayer(stateName, layer, &state) != layer) {
        EngineLog::Warning("Animator.AddStateBehaviour: no state \"" + std::string(stateName) +
                           "\" on that layer");
        return;
    }
    behaviours_.push_back({layer, state, std::move(behaviour)});
    // Without the flag, Notify would skip the state and the new behaviour would hear exits only.
    listened_[static_cast<size_t>(layer)][static_cast<size_t>(state)] = true;
}

bool Animator::Alive() const {
    return EngineObject::FindById(InstanceId()) == this && !Dying();
}

// Reports an enter or an update to the state's behaviours in the order they were added. Returns
// false when one of them ended the animator's life, and callers must then return without touching
// its members.
bool Animator::Notify(int layer, int state, int moment) {
    const Play_& play = layers_[static_cast<size_t>(layer)].current.state == state
                            ? layers_[static_cast<size_t>(layer)].current
                            : layers_[static_cast<size_t>(layer)].next;
    // Most states have no behaviour: the report is made only for one that has.
    if (!listened_[static_cast<size_t>(layer)][static_cast<size_t>(state)]) {
        return true;
    }
    size_t first = 0;
    while (first < behaviours_.size() &&
           (behaviours_[first].layer != layer || behaviours_[first].state != state)) {
        ++first;
    }
    if (first == behaviours_.size()) {
        return true;
    }
    // Taken once before any behaviour runs, so all of them see the same report even if the first
    // one calls Play.
    const AnimatorStateInfo info = Info(layer, play);
    // By index: a behaviour may add another.
    for (size_t i = first; i < behaviours_.size(); ++i) {
        if (behaviours_[i].layer != layer || behaviours_[i].state != state) {
            continue;
        }
        // Adding a behaviour may move the vector's entries, but the object behind the pointer
        // stays where it is for the length of the call.
        StateMachineBehaviour* b = behaviours_[i].behaviour.get();
        // An exception is logged and goes no further, so one failing behaviour does not keep the
        // others or the layer from running.
        try {
            if (moment == MomentEnter) {
                b->OnStateEnter(*this, info, layer);
            } else {
                b->OnStateUpdate(*this, info, layer);
            }
        } catch (...) {
            EngineLog::Exception(std::current_exception(), "a state behaviour");
        }
        if (!Alive()) {
            return false;
        }
    }
    return true;
}

// Fires the clip's events in the time window after `from` up to and including `to`. The open start
// keeps an event on a frame boundary from firing in both frames; a fresh play closes it, so an
// event at 0 fires on the first advance.
bool Animator::FireEvents(int layer, Play_& play, float from, float to) {
    const bool fresh = play.fresh;
    // Cleared before the early returns, because a state without a clip needs it too: its
    // normalized time turns from 0 to 1 here.
    play.fresh = false;
    const int clipIndex = controller_->layers()[static_cast<size_t>(layer)]
                              .states[static_cast<size_t>(play.state)]
                              .clip;
    // When time runs backwards no events fire.
    if (clipIndex < 0 || to < from) {
        return true;
    }
    const AnimationClip& clip = controller_->animationClips()[static_cast<size_t>(clipIndex)];
    if (clip.events.empty()) {
        return true;
    }
    struct Due {
        const AnimationEvent* event;
    };
    // Events are gathered before any is fired, since a receiver may call Play and change the play
    // or the controller this loop reads.
    std::vector<Due> due;
    const float length = clip.length;
    long first = 0;
    long last = 0;
    // Play time keeps growing over loops, so each loop is tested at its own offset. With length 1
    // and a step from 0.9 to 1.1, loops 0 and 1 are tested, and an event at 0.05 fires as 1.05. A
    // clip that does not loop is tested at offset 0 only, so its events fire once per play.
    if (clip.loop && length > 0) {
        first = static_cast<long>(std::floor(from / length));
        last = static_cast<long>(std::floor(to / length));
        first = std::max(first, last - MaxLoopsPerFrame);
    }
    for (long k = first; k <= last; ++k) {
        const float base = static_cast<float>(k) * length;
        for (const auto& e : clip.events) {
            const float at = base + e.time;
            if ((fresh ? at >= from : at > from) && at <= to) {
                due.push_back({&e});
            }
        }
    }
    if (due.empty()) {
        return true;
    }
    // Held here: a receiver may give the animator another controller while the clip's events run.
    const std::shared_ptr<AnimatorController> controller = controller_;
    GameObject* object = GetGameObject();
    for (const Due& d : due) {
        std::any argument = d.event->argument;
        // The asset replaces the path in this local copy only; the clip's event keeps its path for
        // the next firing.
        if (const auto* ref = std::any_cast<AnimationEventObject>(&argument)) {
            argument = Resources::Load(ref->path);
        }
        bool answered = false;
        // Every behaviour on the object that has the operation is called, not just the first; the
        // animator itself is left out.
        for (Behaviour* b : object->GetComponents<Behaviour>()) {
            if (b != this && b->HasOperation(d.event->functionName)) {
                // The call stands left of || on purpose: the other way round, a receiver that
                // answered would stop the later ones from being called.
                answered = b->CallOperation(d.event->functionName, argument) || answered;
                if (!Alive()) {
                    return false;
                }
            }
        }
        // Once per event of this animator: a clip plays over and over, and a missing receiver
        // stays missing. Once per model kind too: every copy of a model lacks the same receivers.
        const std::pair<int, int> key(clipIndex, static_cast<int>(d.event - clip.events.data()));
        // This animator's own list is checked first, so the controller is asked at most once per
        // event until the next Build.
        if (!answered &&
            std::find(unanswered_.begin(), unanswered_.end(), key) == unanswered_.end()) {
            unanswered_.push_back(key);
            if (controller->FirstUnanswered(key.first, key.second, object->Name())) {
                EngineLog::Warning("AnimationEvent \"" + d.event->functionName + "\" on \"" +
                                   object->Name() + "\" has no receiver");
            }
        }
    }
    return true;
}

// Picks the transition to take from the current state, or null. Taking it is left to AdvanceLayer,
// but its triggers are already used up on return, so a result must not be discarded.
const AnimatorStateTransition* Animator::FindTransition(int layer) {
    LayerRun& run = layers_[static_cast<size_t>(layer)];
    // An earlier search found nothing for this state, and no parameter was written since, so the
    // answer is still null.
    if (run.closedState == run.current.state && run.closedAt == valuesStamp_) {
        return nullptr;
    }
    const auto& spec = controller_->layers()[static_cast<size_t>(layer)];
    // The state's normalized time, as its report has it (without copying its name).
    const float length = Length(layer, run.current.state);
    const float normalized = run.current.state < 0 ? 0.0f
                             : length > 0          ? run.current.time / length
                             : run.current.fresh   ? 0.0f
                                                   : 1.0f;
    const auto passes = [&](const AnimatorStateTransition& t) {
        // A transition from any state does not lead back into the state already playing; one that
        // names its source state may.
        if (t.to == run.current.state && t.from < 0) {
            return false;
        }
        // The time is compared unwrapped: with an exit time of 0.75, a looping state at 2.1 passes
        // at once instead of waiting for 2.75.
        if (t.hasExitTime && normalized < t.exitTime) {
            return false;
        }
        // With neither an exit time nor a condition there is nothing to open the transition, so it
        // never passes.
        if (!t.hasExitTime && t.conditions.empty()) {
            return false;
        }
        for (const auto& c : t.conditions) {
            const int p = c.parameterIndex;
            const Value& v = values_[static_cast<size_t>(p)];
            const auto type = controller_->parameters()[static_cast<size_t>(p)].type;
            // Integers are compared as floats against the threshold; If and IfNot read the bool
            // instead, which serves both bools and triggers.
            const float number =
                type == AnimatorControllerParameterType::Float ? v.f : static_cast<float>(v.i);
            bool ok = false;
            switch (c.mode) {
                case AnimatorConditionMode::If:
                    ok = v.b;
                    break;
                case AnimatorConditionMode::IfNot:
                    ok = !v.b;
                    break;
                case AnimatorConditionMode::Greater:
                    ok = number > c.threshold;
                    break;
                case AnimatorConditionMode::Less:
                    ok = number < c.threshold;
                    break;
                case AnimatorConditionMode::Equals:
                    ok = number == c.threshold;
                    break;
                case AnimatorConditionMode::NotEqual:
                    ok = number != c.threshold;
                    break;
            }
            if (!ok) {
                return false;
            }
        }
        return true;
    };
    const AnimatorStateTransition* chosen = nullptr;
    bool timed = false;
    // Transitions from any state (-1) go before the state's own, and within each group the first
    // that passes wins.
    for (const int from : {-1, run.current.state}) {
        for (const int i : controller_->TransitionsFrom(layer, from)) {
            // Noted even when the transition does not pass: an exit time can open it by time
            // alone, with no parameter written.
            timed = timed || spec.transitions[static_cast<size_t>(i)].hasExitTime;
            if (passes(spec.transitions[static_cast<size_t>(i)])) {
                chosen = &spec.transitions[static_cast<size_t>(i)];
                break;
            }
        }
        if (chosen) {
            break;
        }
    }
    if (chosen) {
        // Only the chosen transition uses up its triggers; a trigger tested by others that failed
        // stays set for a later frame.
        for (const auto& c : chosen->conditions) {
            const int p = c.parameterIndex;
            if (controller_->parameters()[static_cast<size_t>(p)].type ==
                AnimatorControllerParameterType::Trigger) {
                values_[static_cast<size_t>(p)].b = false;
                ++valuesStamp_;
            }
        }
    } else if (!timed) {
        // Remembered only if none of the transitions looked at has an exit time, so nothing but a
        // parameter write or a change of state can open one.
        run.closedState = run.current.state;
        run.closedAt = valuesStamp_;
    }
    return chosen;
}

// Reports queued exits, oldest first. Returns false if a behaviour ended the animator's life, as
// Notify does.
bool Animator::FlushExits(int layer) {
    LayerRun& run = layers_[static_cast<size_t>(layer)];
    while (!run.pendingExits.empty()) {
        // Copied and removed from the queue before the calls, because OnStateExit may call Play
        // and queue further exits; the outer loop then reports those as well.
        const AnimatorStateInfo info = run.pendingExits.front();
        const int state = run.pendingExitStates.front();
        run.pendingExits.erase(run.pendingExits.begin());
        run.pendingExitStates.erase(run.pendingExitStates.begin());
        for (size_t i = 0; i < behaviours_.size(); ++i) {
            if (behaviours_[i].layer == layer && behaviours_[i].state == state) {
                try {
                    behaviours_[i].behaviour->OnStateExit(*this, info, layer);
                } catch (...) {
                    EngineLog::Exception(std::current_exception(), "a state behaviour");
                }
                if (!Alive()) {
                    return false;
                }
            }
        }
    }
    return true;
}

// Moves one layer on by time already scaled by the animator's speed. Exits come before enters, so
// a behaviour hears the old state end before the new one begins. Returns false when the animator
// is gone.
bool Animator::AdvanceLayer(int layer, float deltaTime) {
    LayerRun& run = layers_[static_cast<size_t>(layer)];
    if (!FlushExits(layer)) {
        return false;
    }
    if (run.current.state < 0) {
        return true;
    }
    if (!run.current.entered) {
        // Set before the call: if OnStateEnter calls Play, run.current is a new play, and marking
        // it afterwards would swallow that play's own enter.
        run.current.entered = true;
        if (!Notify(layer, run.current.state, MomentEnter)) {
            return false;
        }
    }
    if (run.next.state >= 0 && !run.next.entered) {
        run.next.entered = true;
        if (!Notify(layer, run.next.state, MomentEnter)) {
            return false;
        }
    }
    // Kept as the start of the event window, since the next line moves the time.
    const float from = run.current.time;
    run.current.time += deltaTime * StateSpeed(layer, run.current.state);
    if (!FireEvents(layer, run.current, from, run.current.time)) {
        return false;
    }
    // While a fade runs both states advance, each at its own speed, and no transition is looked
    // for until it ends.
    if (run.next.state >= 0) {
        const float nextFrom = run.next.time;
        run.next.time += deltaTime * StateSpeed(layer, run.next.state);
        run.fadeElapsed += deltaTime;
        if (!FireEvents(layer, run.next, nextFrom, run.next.time)) {
            return false;
        }
    } else if (const AnimatorStateTransition* t = FindTransition(layer)) {
        if (t->duration <= 0) {
            run.pendingExits.push_back(Info(layer, run.current));
            run.pendingExitStates.push_back(run.current.state);
            run.current = Play_{t->to, 0, false, true};
            // Running the layer again with no time reports the exit, the enter and the update
            // within this frame and fires events at time 0. It also looks at the new state's
            // transitions, so a chain of instant ones can be passed in one frame.
            return AdvanceLayer(layer, 0);
        }
        // Marked as entered because the enter is reported just below. Its time first moves on the
        // next advance, and it stays fresh until then, so an event at 0 still fires.
        run.next = Play_{t->to, 0, true, true};
        run.fade = t->duration;
        run.fadeElapsed = 0;
        if (!Notify(layer, run.next.state, MomentEnter)) {
            return false;
        }
    }
    // Updates come after the transition search, so the frame that starts a fade already updates
    // both states.
    if (!Notify(layer, run.current.state, MomentUpdate)) {
        return false;
    }
    if (run.next.state >= 0) {
        if (!Notify(layer, run.next.state, MomentUpdate)) {
            return false;
        }
        if (run.fadeElapsed >= run.fade - TimeEpsilon) {
            run.pendingExits.push_back(Info(layer, run.current));
            run.pendingExitStates.push_back(run.current.state);
            // The target keeps its time and its entered flag, so it plays on without a jump or a
            // second enter.
            run.current = run.next;
            run.next = Play_{};
            // The state faded from is told at once, not a frame late.
            return FlushExits(layer);
        }
    }
    return true;
}

void Animator::Advance(float deltaTime) {
    if (!controller_) {
        return;
    }
    // The animator's speed scales clips and fades alike; each state's own speed is applied later,
    // per layer.
    const float dt = deltaTime * speed_;
    for (int l = 0; l < layerCount(); ++l) {
        // On false the animator may no longer exist, so the loop must end without reading another
        // member.
        if (!AdvanceLayer(l, dt)) {
            return;
        }
    }
}

}  // namespace platform
