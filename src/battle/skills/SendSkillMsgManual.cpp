/*
 * Stands in for animation events by sending named messages to the object that carries a skill. The
 * timed sequences are frame loops that compare scaled game time with the moment they started, and
 * send whatever has come due before testing whether the duration is over. Their coroutine handles
 * are kept with the host that runs them, so both can be handed back together for stopping.
 */
#include "battle/skills/SendSkillMsgManual.h"

#include <string_view>

#include "battle/skills/SkillCD.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/RoutineHost.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Time.h"

namespace Orvex::Data {

namespace {

// The holder is resolved again at every send, because it may be destroyed in the frames between
// two messages.
void Send(const platform::WeakRef<platform::Component>& holder, std::string_view message) {
    if (auto* component = holder.Get()) {
        if (auto* object = component->GetGameObject())
            object->SendMessage(message);
    }
}

}  // namespace

void SendSkillMsgManual::SendMsgOneDamage(float soundTime, float beginTime, float damageTime,
                                          float endTime, float duration,
                                          platform::Component* holder) {
    auto& host = SkillCD::GameManagerHost();
    // Remembered beside the handle because StopAllCoroutine needs the host this sequence was
    // started on. A second start overwrites both, after which the earlier sequence can no longer
    // be stopped from here.
    _oneHost = &host;
    _OneCor =
        host.StartCoroutine(OneDamage(soundTime, beginTime, damageTime, endTime, duration, holder));
}

void SendSkillMsgManual::SendMsgMutiDamage(float soundTime, float beginTime, float damageInterval,
                                           float duration, platform::Component* holder) {
    auto& host = SkillCD::GameManagerHost();
    _mutilHost = &host;
    _mutilCor =
        host.StartCoroutine(MutiDamage(soundTime, beginTime, damageInterval, duration, holder));
}

void SendSkillMsgManual::SendMsgDelayFrameCount(int count, platform::Component* holder) {
    platform::RoutineRunner::Main().StartCoroutine(DelayFrames(count, holder));
}

void SendSkillMsgManual::StopAllCoroutine() {
    SkillCD::Stop(_OneCor, _oneHost);
    SkillCD::Stop(_mutilCor, _mutilHost);
}

platform::Routine SendSkillMsgManual::OneDamage(float soundTime, float beginTime, float damageTime,
                                                float endTime, float duration,
                                                platform::WeakRef<platform::Component> holder) {
    struct Moment {
        float at;
        const char* message;
        bool sent = false;
    };
    Moment moments[] = {{beginTime, "AnimMsgSkilingBegine"},
                        {soundTime, "AnimMsgPlaySound"},
                        {damageTime, "AnimMsgEnableSkillDamage"},
                        {endTime, "AnimMsgSkilingEnd"}};
    const float start = platform::Time::time();
    bool first = true;
    for (;;) {
        // Nothing is sent in the pass that runs at the start; even a moment of 0 waits for the
        // next frame.
        if (!first) {
            const float now = platform::Time::time();
            // Array order decides when several moments are due, and the break leaves the rest for
            // later frames. With begin 0.1, sound 0.1 and damage 0.3, a first frame at 0.35 sends
            // begin, and the next two send sound and damage.
            for (auto& m : moments) {
                if (!m.sent && now >= start + m.at) {
                    m.sent = true;
                    Send(holder, m.message);
                    break;
                }
            }
        }
        first = false;
        // Tested after the sends, so a moment equal to the duration can still go out just before
        // the exit. Moments still waiting by then are dropped.
        if (!(start + duration > platform::Time::time()))
            break;
        co_await platform::NextFrame{};
    }
    Send(holder, "AnimMsgSkilExit");
}

platform::Routine SendSkillMsgManual::MutiDamage(float soundTime, float beginTime,
                                                 float damageInterval, float duration,
                                                 platform::WeakRef<platform::Component> holder) {
    bool soundSent = false, beginSent = false;
    const float start = platform::Time::time();
    int n = 1;
    bool first = true;
    for (;;) {
        if (!first) {
            const float now = platform::Time::time();
            if (!soundSent && now >= start + soundTime) {
                soundSent = true;
                Send(holder, "AnimMsgPlaySound");
            }
            if (!beginSent && now >= start + beginTime) {
                beginSent = true;
                // Begin takes precedence over a damage tick due in the same frame, which then goes
                // out a frame later. Ticks do not wait for begin: one due earlier is sent earlier.
                Send(holder, "AnimMsgSkilingBegine");
            } else if (now >= start + static_cast<float>(n) * damageInterval) {
                // Ticks are measured from the start, so frame delays do not add up. With interval
                // 0.5 and duration 2 they fall due at 0.5, 1, 1.5 and 2, the last just before the
                // exit.
                ++n;
                Send(holder, "AnimMsgEnableSkillDamage");
            }
        }
        first = false;
        if (!(start + duration > platform::Time::time()))
            break;
        co_await platform::NextFrame{};
    }
    Send(holder, "AnimMsgSkilExit");
}

platform::Routine SendSkillMsgManual::DelayFrames(int count,
                                                  platform::WeakRef<platform::Component> holder) {
    while (count > 0) {
        co_await platform::NextFrame{};
        --count;
    }
    Send(holder, "AnimMsgSkilExit");
}

}  // namespace Orvex::Data
