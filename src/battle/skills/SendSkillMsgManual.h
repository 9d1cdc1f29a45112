// The skill messages by the clock, for skills whose animation carries no relay: the same named
// messages ("AnimMsgSkilingBegine", "AnimMsgPlaySound", "AnimMsgEnableSkillDamage",
// "AnimMsgSkilingEnd", "AnimMsgSkilExit") sent to the holder's object at moments given in seconds
// after the call, or after a number of frames. At most one message per frame (the exit may share
// the last). The timed sequences run on the battle's GameManager host in scaled game time, so they
// outlive the skill's own routines; the frame-count one runs on the shared runner and counts every
// frame, paused or not. A holder that is gone receives nothing; the sequence runs on silently.
#pragma once

#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class Component;
class RoutineHost;
}  // namespace platform

namespace Orvex::Data {

class SendSkillMsgManual {
public:
    SendSkillMsgManual() = default;
    SendSkillMsgManual(const SendSkillMsgManual&) = delete;
    SendSkillMsgManual& operator=(const SendSkillMsgManual&) = delete;

    // Begin, sound, damage and end once each, the exit at `duration`. A sequence started earlier
    // runs on, no longer held.
    void SendMsgOneDamage(float soundTime, float beginTime, float damageTime, float endTime,
                          float duration, platform::Component* holder);
    // Sound and begin once, damage every `damageInterval`, the exit at `duration`; no end message.
    void SendMsgMutiDamage(float soundTime, float beginTime, float damageInterval, float duration,
                           platform::Component* holder);
    // Only the exit, `count` frames later (at once, inside the call, for 0 or less); not held.
    static void SendMsgDelayFrameCount(int count, platform::Component* holder);
    // Stops the held sequences (no exit message follows).
    void StopAllCoroutine();

private:
    static platform::Routine OneDamage(float soundTime, float beginTime, float damageTime,
                                       float endTime, float duration,
                                       platform::WeakRef<platform::Component> holder);
    static platform::Routine MutiDamage(float soundTime, float beginTime, float damageInterval,
                                        float duration,
                                        platform::WeakRef<platform::Component> holder);
    static platform::Routine DelayFrames(int count, platform::WeakRef<platform::Component> holder);

    platform::Coroutine _OneCor;
    platform::Coroutine _mutilCor;
    platform::RoutineHost* _oneHost = nullptr;
    platform::RoutineHost* _mutilHost = nullptr;
};

}  // namespace Orvex::Data
