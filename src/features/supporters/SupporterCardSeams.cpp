/*
 * Keeps one process-wide set of entries, created on first use, and logs calls to absent ones.
 */
#include "features/supporters/SupporterCardSeams.h"

#include <string>

#include "framework/FlintLog.h"

namespace Orvex::Supporters {

SupporterCardSeams& SupporterCardSeams::Current() {
    static SupporterCardSeams seams;
    return seams;
}

void SupporterCardSeams::Reset() {
    // Assigns in place, so references from Current() stay valid.
    Current() = SupporterCardSeams();
}

void SupporterCardSeams::Skipped(std::string_view name) {
    Flint::FlintLog::Log("supporter card seam not installed: " + std::string(name),
                         Flint::FlintLogType::UI);
}

}  // namespace Orvex::Supporters
