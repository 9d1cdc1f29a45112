#include "features/hero/HeroFeature.h"

#include "features/hero/HeroLayouts.h"

namespace Orvex::Hero::HeroFeature {

void Install() {
    HeroLayouts::RegisterAll();
}

}  // namespace Orvex::Hero::HeroFeature
