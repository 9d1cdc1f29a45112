// The skill registry: skill id -> the class that implements it, read by PersonSkill::InitOne with
// the SkillId field of a config row. A class registers itself with one line in its own source file,
// inside namespace Orvex::Data:
//
//   ORVEX_SKILL(506, Skill506)
//
// A class serving several ids has one line per id. The build collects the lines of every source
// under src/battle/skills/ (a line must start with the mark) into the generated table, which is what
// links each class into the client; the same id twice or a malformed line fails the configuration.
// The table is filled once and never changes; tests add classes of their own for a scope
// (TestEntries).
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace Orvex::Data {

class Skill;

class SkillRegistry {
public:
    // Adds a component of the class to the object.
    using Make = Skill* (*)(platform::GameObject& object);
    struct Entry {
        std::uint32_t id;
        const char* className;
        Make make;
    };

    // Every registered class, by id (generated).
    static const std::vector<Entry>& Registered();
    // The entry of `id` (a test entry while one is in scope), null when none.
    static const Entry* Find(std::uint32_t id);

    // Test classes registered while the object lives; an id the sources register throws.
    class TestEntries {
    public:
        explicit TestEntries(std::vector<Entry> entries);
        ~TestEntries();
        TestEntries(const TestEntries&) = delete;
        TestEntries& operator=(const TestEntries&) = delete;

    private:
        std::vector<Entry> _entries;
    };
};

template <class T>
Skill* MakeSkillComponent(platform::GameObject& object) {
    static_assert(std::is_base_of_v<Skill, T> && std::is_base_of_v<platform::Component, T>,
                  "a skill class is a component implementing Skill");
    return object.AddComponent<T>();
}

}  // namespace Orvex::Data

#define ORVEX_SKILL(id, Class)                                              \
    ::Orvex::Data::Skill* OrvexSkill_##id(::platform::GameObject& object) { \
        return ::Orvex::Data::MakeSkillComponent<Class>(object);            \
    }
