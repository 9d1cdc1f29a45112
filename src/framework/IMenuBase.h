// IMenuBase: what the framework needs of a menu of the menu framework: only to tell a menu's object
// from any other. The menu framework's menu base implements it.
#pragma once

namespace Flint {

class IMenuBase {
public:
    virtual ~IMenuBase() = default;
};

}  // namespace Flint
