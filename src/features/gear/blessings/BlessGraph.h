// BlessGraph: one blessing drawn as an inner graph and an outer fan of eight segments, one per suit
// socket. A blessing below the current one is drawn complete; the current one lights the segment of
// every socket that received a piece and plays its finishing run once all eight hold a top-quality
// piece. The fan's segments are the "_FanMask" bits of the outer graph's material.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/FlintBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/ui/ChildRef.h"

namespace platform {
class Animator;
}
namespace platform::ui {
class UiSprite;
}
namespace Orvex::UI {
struct MenuMaterial;
}

namespace Orvex::Blessings {

class BlessGraph : public Flint::FlintBehaviour {
public:
    static constexpr const char* FanMask = "_FanMask";
    static constexpr int FullMask = 255;
    static constexpr std::uint32_t TopRank = 4;

    BlessGraph() = default;
    BlessGraph(const BlessGraph& other);
    PLATFORM_CLONABLE(BlessGraph)
    ~BlessGraph() override;

    // Set in the layout.
    std::uint32_t _id = 0;       // the blessing drawn
    std::string _normal, _gray;  // inner graph: complete, incomplete
    std::string _multiFan;       // outer graph's fan shader
    platform::ui::ChildRef<platform::ui::UiSprite> _innerGraph;
    platform::ui::ChildRef<platform::ui::UiSprite> _outerGraph;
    platform::ui::ChildRef<platform::Animator> _animator;      // "Scale" 0, "Rotate" 1, slides 2
    platform::ui::ChildRef<platform::Animator> _finishEffect;  // "Finish"
    std::array<platform::ui::ChildRef<platform::GameObject>, 8> _effectEquiped;

    std::uint32_t ID() const { return _id; }
    platform::Animator* Animator() const;
    // The outer graph's own material, made anew by every Init.
    const std::shared_ptr<UI::MenuMaterial>& OuterMaterial() const { return _outerMaterial; }

    void Init();
    void ShowFull();
    void ShowCurrent();
    platform::Routine FinishGraph();

    void OnEnable() override;
    void OnDestroy() override;

private:
    template <class T>
    T* Part(const platform::ui::ChildRef<T>& ref) const {
        return ref.Get(GetGameObject());
    }
    void SetFanMask(int mask);

    std::shared_ptr<UI::MenuMaterial> _outerMaterial;
    int _mask = 0;
    platform::rx::CompositeDisposable dis;  // the watches of the current drawing
};

}  // namespace Orvex::Blessings
