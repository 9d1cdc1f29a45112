// What the platform bridges need of the login chain: who is logged in, the account-centre
// authentication and binding, and logout. The application installs the chain it runs; until then
// every call logs that the chain is missing and does nothing, so a bridge never acts on a guess.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Orvex::App {

class ILoginChain {
public:
    virtual ~ILoginChain() = default;

    // The character of the running login; 0 before the first entry and after logout.
    virtual std::uint32_t LoginCharacterId() = 0;
    virtual std::int32_t ServerId() = 0;
    virtual std::uint32_t AccountId() = 0;
    // Authenticates the channel login at the account centre; the reply continues the login chain.
    virtual void SDKAuth(const std::string& uid, const std::string& token,
                         const std::string& channelId, const std::string& channelName,
                         const std::string& prefix) = 0;
    // Binds the channel account to the signed-in one; `done(success)` runs with the reply.
    virtual void BindAccount(const std::string& uid, const std::string& token,
                             const std::string& channelId, const std::string& channelName,
                             std::function<void(bool success)> done) = 0;
    virtual void Logout() = 0;         // the game logs out of the account
    virtual void LogOutRoutine() = 0;  // the channel logged out: the game follows
};

// The installed chain (AppManager's by default; tests install stand-ins).
class LoginChain {
public:
    static ILoginChain& Current();
    // Null puts back the application's chain.
    static void Install(ILoginChain* chain);
};

}  // namespace Orvex::App
