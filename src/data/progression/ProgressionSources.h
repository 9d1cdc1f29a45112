// Installs what the data core reads of this folder's tables: the building levels behind the building
// caps, and the guide chains and hero-task reads behind the config extensions; and the supporter ids
// of the unlock conditions (UnlockConditionsTable::SpIds), taken from each supporter table published
// from then on. Start-up (and tests) call it once, before the tables load. The unlock conditions themselves are the published UnlockConditionsTable (an
// IUnlockConditions), which callers pass where a rule asks for one.
#pragma once

namespace Orvex::Config {

void InstallProgressionSources();

}  // namespace Orvex::Config
