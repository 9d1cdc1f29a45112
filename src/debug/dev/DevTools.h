// The developer tools' part of the debug layer's installation, and the opening of their menus.
#pragma once

#include <functional>
#include <string>

namespace Orvex::Debug::DevTools {

// Registers the debug panel and reads the developer's settings file.
void Install();
// Opens the developer menu `name` on its group; false when `name` is none of them.
bool Open(const std::string& name, std::function<void(bool)> opened);

}  // namespace Orvex::Debug::DevTools
