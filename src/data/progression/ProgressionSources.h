// Installs what the data core reads of this folder's tables: the building levels behind the building
// caps and the guide chains behind the config extensions' last-guide look-up. Start-up (and tests)
// call it once; the hero-task reads of the same seam stay with the task tables.
#pragma once

namespace Orvex::Config {

void InstallProgressionSources();

}  // namespace Orvex::Config
