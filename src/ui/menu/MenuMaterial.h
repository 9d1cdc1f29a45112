// MenuMaterial: a material of 3D content in a menu as state: a name, a render queue whose writes
// are counted, and the integer properties its shader reads.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace Orvex::UI {

struct MenuMaterial {
    std::string Name;
    int RenderQueue = 3000;
    int QueueWrites = 0;
    std::map<std::string, int, std::less<>> Ints;  // integer shader properties by name

    void SetRenderQueue(int queue) {
        RenderQueue = queue;
        ++QueueWrites;
    }
    void SetInt(const std::string& property, int value) { Ints[property] = value; }
    // 0 for a property never set, as a shader's default.
    int GetInt(std::string_view property) const {
        auto it = Ints.find(property);
        return it == Ints.end() ? 0 : it->second;
    }
    static std::shared_ptr<MenuMaterial> Create(std::string name, int queue = 3000) {
        return std::make_shared<MenuMaterial>(MenuMaterial{std::move(name), queue, 0, {}});
    }
    // A copy with its own values and no writes counted.
    static std::shared_ptr<MenuMaterial> Copy(const MenuMaterial& source) {
        return Create(source.Name, source.RenderQueue);
    }
};

}  // namespace Orvex::UI
