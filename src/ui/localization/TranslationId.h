// Marks a label's object with the text id it shows; set up with the object (nothing reads it to
// translate the label by itself).
#pragma once

#include <cstdint>

#include "framework/FlintBehaviour.h"

namespace Orvex::UI {

class TranslationId : public Flint::FlintBehaviour {
public:
    std::int32_t Id() const { return _id; }
    bool ShouldTranslate() const { return _enabled; }

    // What the editor sets.
    void SetId(std::int32_t id) { _id = id; }
    void SetEnabledFlag(bool enabled) { _enabled = enabled; }

private:
    std::int32_t _id = 0;
    bool _enabled = false;
};

}  // namespace Orvex::UI
