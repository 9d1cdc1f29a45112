// A piece of the local server beyond its HTTP core (the socket protocol, the config bundle, ...).
// A part registers itself with DEVSERVER_PART(Type) in its own source file, so adding one never
// touches main.cpp or DevServer; every server then creates one instance of it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

class DevServer;

class DevServerPart {
public:
    virtual ~DevServerPart() = default;
    virtual std::string_view Name() const = 0;
    // Before HTTP listens: add endpoints (server.Endpoints()) and GET routes (server.AddGet).
    virtual void RegisterEndpoints(DevServer& server) { (void)server; }
    // After HTTP listens: open sockets and the like; report a bound socket port with SetSocketPort.
    virtual void Start(DevServer& server) { (void)server; }
    // Before HTTP stops, in the reverse order of Start.
    virtual void Stop() {}
};

class DevServerParts {
public:
    using Factory = std::function<std::unique_ptr<DevServerPart>()>;
    struct Entry {
        std::string Name;
        Factory Create;
    };

    static bool Register(std::string name, Factory factory);
    static const std::vector<Entry>& All();
};

}  // namespace devserver

#define DEVSERVER_PART_JOIN_INNER(a, b) a##b
#define DEVSERVER_PART_JOIN(a, b) DEVSERVER_PART_JOIN_INNER(a, b)
#define DEVSERVER_PART(Type)                                                              \
    [[maybe_unused]] static const bool DEVSERVER_PART_JOIN(devserverPart_, __COUNTER__) = \
        ::devserver::DevServerParts::Register(#Type, [] { return std::make_unique<Type>(); })
