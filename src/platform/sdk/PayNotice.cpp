#include "platform/sdk/PayNotice.h"

#include "platform/sdk/GuestCredentials.h"
#include "platform/web/WebForm.h"

namespace platform::sdk {
namespace {

std::string Signed(std::string_view order, std::int64_t amount) {
    return std::string(order) + ":" + std::to_string(amount);
}

}  // namespace

// The same keyed hash as the guest token, over the notice's text.
std::string PayNotice::Sign(std::string_view key, std::string_view order, std::int64_t amount) {
    return GuestCredentials::Token(key, Signed(order, amount));
}

bool PayNotice::Check(std::string_view key, std::string_view order, std::int64_t amount,
                      std::string_view sign) {
    return GuestCredentials::Check(key, Signed(order, amount), sign);
}

std::string PayNotice::Form(std::string_view key, std::string_view order, std::int64_t amount) {
    WebForm form;
    form.AddField("order", std::string(order));
    form.AddField("amount", std::to_string(amount));
    form.AddField("sign", Sign(key, order, amount));
    return form.Data();
}

}  // namespace platform::sdk
