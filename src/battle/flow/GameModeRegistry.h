// The game-mode classes by name: the game-mode area registers each process and generator class
// with one line, and the battle manager makes its mode pairs from here. A later registration of a
// name wins. An unregistered name gives a stand-in: the process's first phase fails the battle
// start with one error naming the class, and the generator places nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Orvex::Data {

class IGameModePro;
class IMonsterManager;

class GameModeRegistry {
public:
    using ProcessMaker = std::function<std::shared_ptr<IGameModePro>()>;
    using GeneratorMaker = std::function<std::shared_ptr<IMonsterManager>()>;

    static void RegisterProcess(const std::string& className, ProcessMaker make);
    static void RegisterGenerator(const std::string& className, GeneratorMaker make);
    template <class T>
    static void Process(const std::string& className) {
        RegisterProcess(className, [] { return std::make_shared<T>(); });
    }
    template <class T>
    static void Generator(const std::string& className) {
        RegisterGenerator(className, [] { return std::make_shared<T>(); });
    }

    // A new instance of the class, or the stand-in for a name nobody registered.
    static std::shared_ptr<IGameModePro> MakeProcess(const std::string& className);
    static std::shared_ptr<IMonsterManager> MakeGenerator(const std::string& className);
    // The class a stand-in stands for; empty for a registered instance or none.
    static std::string MissingClass(const IGameModePro* process);
    static std::string MissingClass(const IMonsterManager* generator);

    // Forgets every registration (tests).
    static void Reset();
};

}  // namespace Orvex::Data
