#include "ui/widgets/ClickOpenURLLabel.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "framework/FlintLog.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"

namespace Orvex::UI {

namespace {

struct AllowList {
    std::vector<std::string> schemes{"https"};
    std::vector<std::string> hosts;
};
AllowList& Allowed() {
    static AllowList list;
    return list;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool Blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

void ClickOpenURLLabel::SetAllowList(std::vector<std::string> schemes,
                                     std::vector<std::string> hosts) {
    Allowed() = AllowList{std::move(schemes), std::move(hosts)};
}

bool ClickOpenURLLabel::IsAllowed(const std::string& url) {
    const auto colon = url.find("://");
    if (colon == std::string::npos || colon == 0)
        return false;
    const std::string scheme = Lower(url.substr(0, colon));
    std::string rest = url.substr(colon + 3);
    const auto end = rest.find_first_of("/?#");
    std::string authority = rest.substr(0, end);
    if (authority.find('@') != std::string::npos)
        return false;  // no credentials in links from text
    std::string host = Lower(authority.substr(0, authority.find(':')));
    if (host.empty())
        return false;
    const auto& allowed = Allowed();
    if (std::find(allowed.schemes.begin(), allowed.schemes.end(), scheme) == allowed.schemes.end())
        return false;
    return std::any_of(allowed.hosts.begin(), allowed.hosts.end(), [&](const std::string& h) {
        const std::string a = Lower(h);
        return host == a || (host.size() > a.size() && host.ends_with("." + a));
    });
}

void ClickOpenURLLabel::Open(const std::string& link) {
    if (link.empty() || Blank(link))
        return;
    if (!IsAllowed(link)) {
        Flint::FlintLog::LogWarning("Refused url: " + link, Flint::FlintLogType::UI);
        return;
    }
    Flint::FlintLog::Log("Opening url: " + link);
    platform::Application::OpenURL(link);
}

void ClickOpenURLLabel::Awake() {
    platform::WeakRef<ClickOpenURLLabel> self = this;
    platform::ui::UiEventListener::Get(GetGameObject())
        ->onClick.Subscribe([self](platform::GameObject* go) {
            if (!self || !go)
                return;
            if (auto* label = go->GetComponent<platform::ui::UiLabel>())
                Open(label->GetUrlAtPosition(platform::ui::UiCamera::LastWorldPosition()));
        });
}

}  // namespace Orvex::UI
