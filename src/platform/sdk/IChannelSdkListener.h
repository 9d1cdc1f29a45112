// What the channel SDK reports back, in its slot order. Every callback arrives on the main thread, in
// a later frame than the request; the defaults do nothing.
#pragma once

#include "platform/sdk/ErrorInfo.h"
#include "platform/sdk/LoginResult.h"
#include "platform/sdk/PayResult.h"

namespace platform::sdk {

class IChannelSdkListener {
public:
    virtual ~IChannelSdkListener() = default;

    virtual void onInitSuccess() {}
    virtual void onInitFailed(const ErrorInfo& error) { (void)error; }
    virtual void onLoginSuccess(const LoginResult& result) { (void)result; }
    virtual void onSwitchAccountSuccess(const LoginResult& result) { (void)result; }
    virtual void onLoginFailed(const ErrorInfo& error) { (void)error; }
    virtual void onLogoutSuccess() {}
    virtual void onPaySuccess(const PayResult& result) { (void)result; }
    virtual void onPayFailed(const PayResult& result) { (void)result; }
    virtual void onPayCancel(const PayResult& result) { (void)result; }
    virtual void onExitSuccess() {}
    virtual void onShareSuccess() {}
    virtual void onShareCancel() {}
    virtual void onShareFiled() {}
};

}  // namespace platform::sdk
