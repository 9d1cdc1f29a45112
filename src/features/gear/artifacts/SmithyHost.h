// What the smithy's build tab asks of the smithy menu that hosts it: the menu state the guides
// compare, and the guide target of the progress view's current button.
#pragma once

#include <cstdint>

namespace platform::ui {
class UiButton;
}

namespace Orvex::Artifacts {

class SmithyHost {
public:
    virtual ~SmithyHost() = default;
    virtual void SetBuildState(std::int32_t state) = 0;
    virtual void SetGetArtifactButton(platform::ui::UiButton* button) = 0;
};

}  // namespace Orvex::Artifacts
