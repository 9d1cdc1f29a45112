// MenuMaterial: a material of 3D content in a menu as state: a name and a render queue whose writes
// are counted.
#pragma once

#include <memory>
#include <string>
#include <utility>

namespace Orvex::UI {

struct MenuMaterial {
    std::string Name;
    int RenderQueue = 3000;
    int QueueWrites = 0;

    void SetRenderQueue(int queue) {
        RenderQueue = queue;
        ++QueueWrites;
    }
    static std::shared_ptr<MenuMaterial> Create(std::string name, int queue = 3000) {
        return std::make_shared<MenuMaterial>(MenuMaterial{std::move(name), queue, 0});
    }
    // A copy with its own values and no writes counted.
    static std::shared_ptr<MenuMaterial> Copy(const MenuMaterial& source) {
        return Create(source.Name, source.RenderQueue);
    }
};

}  // namespace Orvex::UI
