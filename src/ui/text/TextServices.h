// Start-up's one call for the text layer: the game's text engine for every toolkit label, and the
// term lookup as the translation provider of the framework and of the toolkit's localized widgets.
#pragma once

namespace Orvex::UI {

void InstallTextServices();
// Puts the toolkit's own layout back and removes the providers (tests, shutdown).
void UninstallTextServices();

}  // namespace Orvex::UI
