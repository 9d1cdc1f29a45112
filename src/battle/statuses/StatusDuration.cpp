/*
 * Times a status and ties its apply and undo steps to that time. Init rejects a bad length, lets
 * the base show the icon, then AddEffect starts the countdown and calls Add. Each host has one
 * CountdownTicker, whose routine wakes once a frame and steps its statuses through durationEffect;
 * the step that uses up the time calls Destroy, which leads to Remove. The flag _cor links both
 * sides: a status with it cleared is dropped at the ticker's next walk. _duration must be set
 * before Init runs.
 */
#include "battle/statuses/StatusDuration.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "Configs/Status.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleRoster.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/statuses/PersonEffect.h"
#include "battle/statuses/StatusParams.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineHost.h"
#include "platform/engine/Time.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

// Made here because the base Init publishes the icon, with this property as its mask, before
// AddEffect runs.
StatusDuration::StatusDuration()
    : restTimePer(std::make_shared<platform::rx::ReactiveProperty<float>>(1.0f)) {}

StatusDuration::~StatusDuration() = default;

void StatusDuration::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    // Written as a negated test so that NaN fails too; infinity needs the second test.
    if (!(_duration > 0) || !std::isfinite(_duration))
        throw StatusParamError("duration " + std::to_string(_duration) + " s is not above 0");
    StatusBase::Init(std::move(cfg), owner, param);
    AddEffect();
}

void StatusDuration::InitAmountAndDuration(float& amount, StatusRow cfg, Person* owner,
                                           const std::vector<std::any>& param) {
    const StatusParams p(param);
    amount = p.Float(0);
    SetDuration(p.Float(1));
    // The qualified call skips virtual dispatch, so a subclass whose own Init came here is not
    // entered again.
    StatusDuration::Init(std::move(cfg), owner, param);
}

void StatusDuration::ShowStatus() {
    PublishIcon(isBuff(), restTimePer);
}

// The countdowns of one routine host, stepped each frame by one routine of that host. Statuses
// that end leave their places empty; the walk closes them up.
class CountdownTicker {
public:
    static void Start(platform::RoutineHost& host, const std::shared_ptr<StatusDuration>& status) {
        auto& ticker = Of(host);
        if (!ticker._routine.IsRunning()) {
            // Stopped with its host's routines: the countdowns it held never run again.
            ticker.Forget();
            ticker._routine = host.StartCoroutine(Run(ticker));
        }
        ticker._entries.push_back(status);
    }

private:
    using Tickers =
        std::vector<std::pair<platform::RoutineHost*, std::unique_ptr<CountdownTicker>>>;

    static Tickers& All() {
        static Tickers* tickers = [] {
            auto* made = new Tickers();
            // A fresh world has stopped every routine, and its routine handles start again.
            platform::Engine::Instance().AddResetHook([made] {
                for (auto& entry : *made)
                    entry.second->Forget();
                made->clear();
            });
            return made;
        }();
        return *tickers;
    }

    static CountdownTicker& Of(platform::RoutineHost& host) {
        auto& tickers = All();
        for (auto& [h, ticker] : tickers) {
            if (h == &host)
                return *ticker;
        }
        // Held by pointer, since Run keeps a reference to its ticker while this vector may grow
        // and move its elements.
        tickers.emplace_back(&host, std::make_unique<CountdownTicker>());
        return *tickers.back().second;
    }

    // The countdowns held stop for good.
    void Forget() {
        for (auto& entry : _entries) {
            if (auto s = entry.lock())
                s->_cor = false;
        }
        _entries.clear();
        _routine = {};
    }

    static platform::Routine Run(CountdownTicker& ticker) {
        auto& entries = ticker._entries;
        while (true) {
            co_await platform::NextFrame{};
            const double now = platform::Time::timeAsDouble();
            // Countdowns started during this walk take their first frame step next frame.
            const std::size_t count = entries.size();
            std::size_t kept = 0;
            // Closes gaps in place: with A, B, C and B ended, C moves to slot 1 and kept is 2, so
            // slot 2 is erased. Indexes are used, not iterators, because a step may start a
            // countdown and grow the vector; such entries sit from count on and survive the erase.
            for (std::size_t i = 0; i < count; ++i) {
                auto status = entries[i].lock();
                if (!status || !status->_cor || !status->durationEffect(now))
                    continue;
                if (kept != i)
                    entries[kept] = std::move(entries[i]);
                ++kept;
            }
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(kept),
                          entries.begin() + static_cast<std::ptrdiff_t>(count));
        }
    }

    std::vector<std::weak_ptr<StatusDuration>> _entries;  // in start order
    platform::Coroutine _routine;
};

void StatusDuration::AddEffect() {
    auto& host = BattleHost();
    restTimePer->SetValue(1);
    _remaining = _duration;
    _lastTime = platform::Time::timeAsDouble();
    _cor = true;
    CountdownTicker::Start(host, std::static_pointer_cast<StatusDuration>(shared_from_this()));
    Add();
}

bool StatusDuration::durationEffect(double now) {
    // Subtracts in double and narrows only the difference, which keeps short frames precise late
    // in a long run. With 4 s and a 0.5 s frame, 3.5 s remain and the mask becomes 0.875.
    _remaining -= static_cast<float>(now - _lastTime);
    restTimePer->SetValue(_remaining / _duration);
    _lastTime = now;
    if (_remaining > 0)
        return true;
    _cor = false;
    Destroy();
    return false;
}

bool StatusDuration::Destroy() {
    // The base returns true for one call at most, so Remove cannot run twice through here.
    if (!StatusBase::Destroy())
        return false;
    _cor = false;  // its ticker drops it
    Remove();
    return true;
}

platform::GameObject* StatusDuration::effect() const {
    return _effect.Get();
}

void StatusDuration::SetEffect(platform::GameObject* effect) {
    _effect = effect;
}

void StatusDuration::Add() {
    _effect = PlayStatusEffect(_person->GetTransform());
}

void StatusDuration::Remove() {
    // The row's effect value picks what ends, not the object kept in _effect.
    EndStatusEffect(false);
}

}  // namespace Orvex::Data
