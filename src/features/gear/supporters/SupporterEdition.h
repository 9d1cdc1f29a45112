// Which edition's flow the supporter panels follow: the client's own, or the one a test sets.
#pragma once

#include "app/AppManager.h"

namespace Orvex::Supporters {

struct SupporterEdition {
    static inline bool Japanese = App::AppManager::IsJapanese();
};

}  // namespace Orvex::Supporters
