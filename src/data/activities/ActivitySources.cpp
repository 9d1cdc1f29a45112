/*
 * Registers one shared point source with the config extensions.
 */
#include "data/activities/ActivitySources.h"

#include "data/activities/ActivityPointsSource.h"
#include "data/core/ConfigsExtensions.h"

namespace Orvex::Config {

void ActivitySources::Install() {
    // Static, because the extensions receive its address; a repeated call passes the same one.
    static const ActivityPointsSource points;
    ConfigsExtensions::SetActivityPoints(&points);
}

}  // namespace Orvex::Config
