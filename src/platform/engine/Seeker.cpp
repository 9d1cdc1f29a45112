/*
 * Searches a path when it is asked for and holds the result until the fixed-step pass calls
 * Answer. Answer runs the object's modifiers on it, stores it as the latest path and hands it to
 * the callback. A seeker is in the shared waiting list only from StartPath until its next Answer
 * or its end. The smoothing modifier at the bottom is one such rewriting step.
 */
#include "platform/engine/Seeker.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/EngineLog.h"
#include "platform/engine/EnginePasses.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Navigation.h"

namespace platform {

namespace {

ComponentList<Seeker>& Waiting() {
    return TickedList<Seeker>(EnginePass::FixedStep, PassRank::Seekers,
                              [](Seeker& s) { s.Answer(); });
}

}  // namespace

Seeker::~Seeker() {
    // The pass must not reach a destroyed seeker.
    Waiting().Remove(this);
}

void Seeker::StartPath(const Vector3& start, const Vector3& end, OnPathDelegate callback) {
    // Overwrites an unanswered request, whose callback then never runs.
    pending_ = Pending{Navigation::FindPath(start, end, traversableTags_), std::move(callback)};
    Waiting().Add(this);
}

void Seeker::Answer() {
    // Leaves the list first, so a callback that starts a new path can enter it again.
    Waiting().Remove(this);
    // A cancelled request clears pending_ but leaves the seeker listed until here.
    if (!pending_) {
        return;
    }
    // Moved out and cleared before the callback, which therefore sees IsDone as true and can store
    // a new request.
    Pending answer = std::move(*pending_);
    pending_.reset();
    // A failed path skips the modifiers but is still stored and delivered.
    if (!answer.path.error) {
        const GameObject* object = GetGameObject();
        // modifiersCount_ starts at -1, so the first answer gathers the modifiers.
        const bool stale =
            object->ComponentCount() != modifiersCount_ ||
            std::any_of(modifiers_.begin(), modifiers_.end(), [](const auto& m) { return !m; });
        if (stale) {
            modifiers_.clear();
            for (PathModifier* m : object->GetComponents<PathModifier>()) {
                modifiers_.emplace_back(m);
            }
            modifiersCount_ = object->ComponentCount();
        }
        for (const WeakRef<PathModifier>& ref : modifiers_) {
            PathModifier* m = ref.Get();
            // Tested on every answer, since switching a modifier on or off does not refresh the
            // cached list.
            if (m && m->Enabled()) {
                m->Apply(answer.path);
            }
        }
    }
    // Copied before the callback, whose edits to the path do not show in GetCurrentPath.
    last_ = answer.path;
    if (answer.callback) {
        try {
            answer.callback(answer.path);
        } catch (...) {
            EngineLog::Exception(std::current_exception(), "a path callback");
        }
    }
}

void SimpleSmoothModifier::Apply(NavPath& path) {
    auto& p = path.vectorPath;
    if (p.size() < 2) {
        return;
    }
    if (uniformLength && maxSegmentLength > 0) {
        std::vector<Vector3> cut{p.front()};
        for (size_t i = 1; i < p.size(); ++i) {
            const float length = Vector3::Distance(p[i - 1], p[i]);
            // Length 3 with a maximum of 1.25 gives 2.4, rounded up to 3 pieces of length 1. The
            // lower bound of 1 keeps the end point when two waypoints coincide.
            const int pieces = std::max(1, static_cast<int>(std::ceil(length / maxSegmentLength)));
            for (int k = 1; k <= pieces; ++k) {
                cut.push_back(Vector3::Lerp(p[i - 1], p[i],
                                            static_cast<float>(k) / static_cast<float>(pieces)));
            }
        }
        p.swap(cut);
    }
    for (int it = 0; it < iterations; ++it) {
        // Each pass reads p and writes next, so a point never sees a neighbour already moved in
        // that pass. Values 0, 4, 4 at strength 0.5 make the middle one 3, halfway from 4 to the
        // neighbours' mean 2.
        std::vector<Vector3> next = p;
        for (size_t i = 1; i + 1 < p.size(); ++i) {
            next[i] = Vector3::Lerp(p[i], (p[i - 1] + p[i + 1]) * 0.5f, strength);
        }
        p.swap(next);
    }
}

}  // namespace platform
