// The interface by which the login step finds, reloads and translates every config table. Tables
// implement it through ConfigSingleton<T>; only Prepare is each table's own.
#pragma once

#include <functional>
#include <string>

namespace Orvex::Config {

// A text key to its text in the current language.
using TranslationFunc = std::function<std::string(const std::string&)>;

class IConfig {
public:
    virtual ~IConfig() = default;

    // Builds the table's caches after it was read, before it is published.
    virtual void Prepare() = 0;
    // Reads, prepares and publishes a new instance of the table's type.
    virtual void ReloadConfig() const = 0;
    // desc itself when the table's type has no hook, else the hook's answer.
    virtual std::string GetTranslation(const std::string& desc) const = 0;
    // The hook of the table's type (kept across loads); an empty function removes it.
    virtual void SetTranslationFunc(TranslationFunc translationFunc) const = 0;
};

}  // namespace Orvex::Config
