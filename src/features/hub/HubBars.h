// The hub's bars and layers: the upper bar, the button layer, the main menu's frame and side bar, and
// the announcements: their layouts, roles and the seams of the menu framework and start-up they fill.
#pragma once

namespace Orvex::Hub::HubBars {

void Install();
void Uninstall();  // tests

}  // namespace Orvex::Hub::HubBars
