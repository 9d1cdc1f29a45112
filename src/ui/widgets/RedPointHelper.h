// RedPointHelper: the red-point marker of a button: shows its marker while any of its conditions is
// set, through the manager; an owner's gate can hold the marker as it is. A hidden widget keeps no
// subscription and shows no marker.
#pragma once

#include <functional>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/Disposable.h"
#include "state/updates/RedPointCondition.h"

namespace Orvex::UI {

class RedPointHelper : public Flint::FlintBehaviour {
public:
    using RedPoint = Data::RedPointCondition;

    RedPointHelper() = default;
    RedPointHelper(const RedPointHelper& other)
        : Flint::FlintBehaviour(other),
          conditions(other.conditions),
          _newSupporterArtifact(other._newSupporterArtifact),
          _heroTask(other._heroTask),
          _equipSupporterArtifact(other._equipSupporterArtifact) {}
    PLATFORM_CLONABLE(RedPointHelper)

    // A marker at (x, y) of a button, shown while any of the conditions is set: the child
    // "RedPoint" of the button, its picture "Marker".
    static RedPointHelper* AddMarker(platform::GameObject& button, std::vector<RedPoint> list,
                                     float x, float y);

    std::vector<RedPoint>& Conditions() { return conditions; }
    bool HasRedPoint() const;
    void Register(bool force);
    void Unregister();
    void CopyCondition(std::vector<RedPoint> list);
    void Copy(RedPointHelper& target);
    bool Registered() const { return _registered; }

    std::vector<RedPoint> conditions;
    std::function<bool()> Condition;  // the owner's gate: while false, updates change nothing
    platform::WeakRef<platform::GameObject> sprite;
    bool _newSupporterArtifact = false;
    bool _heroTask = false;
    bool _equipSupporterArtifact = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowMarker(bool show);

    platform::rx::Disposable _dis;
    bool _registered = false;
};

}  // namespace Orvex::UI
