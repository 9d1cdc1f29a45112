#include "battle/flow/GameModeRegistry.h"

#include <map>
#include <stdexcept>
#include <utility>

#include "battle/modes/IGameModePro.h"
#include "battle/modes/IMonsterManager.h"

namespace Orvex::Data {
namespace {

struct Makers {
    std::map<std::string, GameModeRegistry::ProcessMaker> processes;
    std::map<std::string, GameModeRegistry::GeneratorMaker> generators;
};

// Built on the first call, so a registration made during static initialisation in another source
// file still finds the maps constructed.
Makers& TheMakers() {
    static Makers makers;
    return makers;
}

class MissingProcess final : public IGameModePro {
public:
    explicit MissingProcess(std::string name) : className(std::move(name)) {}
    // The co_return is never reached, but it makes the function a coroutine: the exception then
    // goes to the routine's promise instead of leaving the call itself.
    platform::Routine preLoad(Progress) override {
        throw std::runtime_error("Game mode class " + className + " is not registered.");
        co_return;
    }
    platform::Routine postProc(Progress, int) override { co_return; }
    platform::Routine lastProc(Progress) override { co_return; }
    platform::Routine BeforeRunProc(Progress) override { co_return; }
    void onPlayerDie(Player&) override {}
    void onMonsterDie(Monster&) override {}
    void Dispose() override {}
    const std::string className;
};

class MissingGenerator final : public IMonsterManager {
public:
    explicit MissingGenerator(std::string name) : className(std::move(name)) {}
    bool GenerateMonster(Room*, platform::Transform*, int) override { return false; }
    bool GenerateBoss(Room*, platform::Transform*, int) override { return false; }
    void KillMonster(Monster&) override {}
    void Start() override {}
    void Destroy() override {}
    const std::string className;
};

}  // namespace

void GameModeRegistry::RegisterProcess(const std::string& className, ProcessMaker make) {
    TheMakers().processes[className] = std::move(make);
}

void GameModeRegistry::RegisterGenerator(const std::string& className, GeneratorMaker make) {
    TheMakers().generators[className] = std::move(make);
}

// The registered class's maker, else a stand-in that names the class.
template <class Missing, class Maker>
auto Make(const std::map<std::string, Maker>& makers, const std::string& className)
    -> decltype(std::declval<Maker>()()) {
    const auto it = makers.find(className);
    // An empty std::function counts as unregistered, since calling it would throw
    // std::bad_function_call. A null pointer returned by a maker is passed on as it is.
    if (it == makers.end() || !it->second)
        return std::make_shared<Missing>(className);
    return it->second();
}

std::shared_ptr<IGameModePro> GameModeRegistry::MakeProcess(const std::string& className) {
    return Make<MissingProcess>(TheMakers().processes, className);
}

std::shared_ptr<IMonsterManager> GameModeRegistry::MakeGenerator(const std::string& className) {
    return Make<MissingGenerator>(TheMakers().generators, className);
}

std::string GameModeRegistry::MissingClass(const IGameModePro* process) {
    // dynamic_cast of a null pointer gives null, so a null process ends in the empty result too.
    const auto* missing = dynamic_cast<const MissingProcess*>(process);
    return missing != nullptr ? missing->className : std::string();
}

std::string GameModeRegistry::MissingClass(const IMonsterManager* generator) {
    const auto* missing = dynamic_cast<const MissingGenerator*>(generator);
    return missing != nullptr ? missing->className : std::string();
}

void GameModeRegistry::Reset() {
    // Instances already made live on, because their shared pointers do not depend on the maps.
    TheMakers() = {};
}

}  // namespace Orvex::Data
