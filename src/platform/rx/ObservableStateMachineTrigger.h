// A state behaviour that publishes its states' enter, update and exit as streams: what PlayAnim
// watches to follow a state's normalized time. Controllers name it "ObservableStateMachineTrigger".
#pragma once

#include "platform/engine/Animator.h"
#include "platform/engine/StateMachineBehaviour.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"

namespace platform::rx {

class ObservableStateMachineTrigger final : public StateMachineBehaviour {
public:
    struct OnStateInfo {
        Animator* animator = nullptr;
        AnimatorStateInfo stateInfo;
        int layerIndex = 0;
    };

    ~ObservableStateMachineTrigger() override;

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex) override {
        enter_.OnNext({&animator, state, layerIndex});
    }
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state,
                       int layerIndex) override {
        update_.OnNext({&animator, state, layerIndex});
    }
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) override {
        exit_.OnNext({&animator, state, layerIndex});
    }

    Observable<OnStateInfo> OnStateEnterAsObservable() const { return enter_; }
    Observable<OnStateInfo> OnStateUpdateAsObservable() const { return update_; }
    Observable<OnStateInfo> OnStateExitAsObservable() const { return exit_; }

private:
    Subject<OnStateInfo> enter_;
    Subject<OnStateInfo> update_;
    Subject<OnStateInfo> exit_;
};

// Every program that can see the kind can name it in a controller.
inline const bool observableStateMachineTriggerRegistered =
    (KindRegistry<StateMachineBehaviour>::Register(
         "ObservableStateMachineTrigger",
         [] { return std::make_unique<ObservableStateMachineTrigger>(); }),
     true);

}  // namespace platform::rx
