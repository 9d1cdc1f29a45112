#include "net/OXTCPManager.h"

#include <google/protobuf/descriptor.h>

#include <cctype>

#include "net/OXRestClient.h"

namespace Orvex::Net {

namespace {

bool IsSecretField(const std::string& name) {
    std::string lower;
    for (char c : name)
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return lower.find("token") != std::string::npos || lower.find("password") != std::string::npos;
}

// Blanks every text field named like a token or password, at any depth.
void Redact(google::protobuf::Message& m) {
    const auto* descriptor = m.GetDescriptor();
    const auto* reflection = m.GetReflection();
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const auto* field = descriptor->field(i);
        if (field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_STRING &&
            IsSecretField(field->name())) {
            if (field->is_repeated()) {
                for (int j = 0; j < reflection->FieldSize(m, field); ++j)
                    reflection->SetRepeatedString(&m, field, j, "***");
            } else if (reflection->HasField(m, field)) {
                reflection->SetString(&m, field, "***");
            }
        } else if (field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE) {
            if (field->is_repeated()) {
                for (int j = 0; j < reflection->FieldSize(m, field); ++j)
                    Redact(*reflection->MutableRepeatedMessage(&m, field, j));
            } else if (reflection->HasField(m, field)) {
                Redact(*reflection->MutableMessage(&m, field));
            }
        }
    }
}

}  // namespace

OXTCPManager::~OXTCPManager() {
    DropClient(false);
}

void OXTCPManager::Init(std::string server, std::int32_t port, std::string alternativeIP) {
    _server = std::move(server);
    _port = port;
    _alternativeIP = std::move(alternativeIP);
    DropClient(true);
}

OXSocketClient& OXTCPManager::Client() {
    if (_client)
        return *_client;
    _client = std::make_unique<OXSocketClient>(_server, _port, _alternativeIP, _clientSettings);
    _client->NetworkConnectivityObservable()
        .Subscribe([this](bool connected) { OnConnectivity(connected); })
        .AddTo(_clientSubscriptions);
    // Pushes already arrive on the main thread, in arrival order.
    _client->PushCommandObservable()
        .Subscribe([this](const PushCommand& push) { ProcessPushCommands(push); })
        .AddTo(_clientSubscriptions);
    return *_client;
}

void OXTCPManager::DropClient(bool notify) {
    _login.SetDisposable(platform::rx::Disposable());
    _clientSubscriptions.Clear();
    if (_client) {
        _client->Stop();
        _client.reset();  // joins its I/O thread; requests still pending fail "连接已断开"
    }
    // A manager being destroyed tells nobody: its subscribers may be gone already.
    if (notify)
        _isAuthed.SetValue(false);
}

void OXTCPManager::StartClient() {
    PrepareLogin();
    Client().Start();
}

void OXTCPManager::Stop() {
    Client().Stop();
}

platform::rx::Observable<bool> OXTCPManager::NetworkConnectivityObservable() {
    return Client().NetworkConnectivityObservable();
}

platform::rx::Observable<std::exception_ptr> OXTCPManager::ConnectionErrorObservable() {
    return Client().ConnectionErrorObservable();
}

platform::rx::Observable<bool> OXTCPManager::AuthenticationStateObservable() {
    return _isAuthed;
}

platform::rx::Observable<bool> OXTCPManager::OneTimeAuthenticatedObservable() {
    return _isAuthed.Where([](bool authed) { return authed; }).First();
}

platform::rx::Observable<OXTCPManager::PushCommand> OXTCPManager::PushCommandObservable() {
    return Client().PushCommandObservable();
}

void OXTCPManager::PrepareLogin() {
    auto request = std::make_shared<LoginRequest>();
    request->set_token(Token);
    std::shared_ptr<const LoginRequest> prepared = std::move(request);
    // Made on the client's I/O thread for each connection, from a copy of the prepared message:
    // the prepared one is only read there. Sent straight through the client, not the gate:
    // nothing of it is logged.
    Client().SetGreeting(
        [prepared]() -> std::shared_ptr<RPCCommandBase> {
            return OXSocketClient::RPCCommand<Message, LoginReply>::Create(
                static_cast<std::uint8_t>(RPCCmd::Login),
                std::make_shared<const LoginRequest>(*prepared));
        },
        [this](const std::shared_ptr<RPCCommandBase>& sent) { OnLoginSent(sent); });
}

void OXTCPManager::OnConnectivity(bool connected) {
    if (!connected)
        _isAuthed.SetValue(false);
}

void OXTCPManager::OnLoginSent(const std::shared_ptr<RPCCommandBase>& sent) {
    const auto login =
        std::static_pointer_cast<OXSocketClient::RPCCommand<Message, LoginReply>>(sent);
    // An earlier connection's login settled before this one was heard of: its connection's loss
    // was told first, and the sweep then failed it.
    _login.SetDisposable(login->sub.Subscribe(
        [this](const std::shared_ptr<LoginReply>& reply) {
            // An empty reply reads as a default LoginMsg: not accepted.
            if (reply && reply->success()) {
                _isAuthed.SetValue(true);
            } else {
                OnLoginRefused();
            }
        },
        [this](std::exception_ptr error) {
            SocketLog::LogError("socket login failed: " + RPCCommandException::InnerText(error));
            // A login lost with its connection needs nothing: the client reconnects by itself and
            // logs in on the new connection. Restarting here could close that new connection
            // before its own login, again and again. A time-out or a bad reply on a live
            // connection gets a fresh connection.
            if (RPCCommandException::IsRequestError(error) || !_client)
                return;
            _client->Stop();
            _client->Start();
        }));
}

void OXTCPManager::OnLoginRefused() {
    _isAuthed.SetValue(false);
    Client().Stop();  // no reconnect: only the player's confirmation (logout) follows
    OXRestClient* rest = OXRestClient::Instance();
    IRestCallUi* ui = rest ? rest->Ui() : nullptr;
    if (!ui) {
        SocketLog::LogError("socket login refused; no menu to tell the player");
        return;
    }
    ui->CallFailed("the game socket refused the login");
    ui->ShowNetConnectionFailed(kExpiredLoginTextId, [] {
        if (OXRestClient* r = OXRestClient::Instance(); r && r->Ui())
            r->Ui()->Logout();
    });
}

void OXTCPManager::LogRequest(RPCCmd cmd, const Message* toSend) {
    std::string text;
    if (toSend) {
        std::unique_ptr<Message> copy(toSend->New());
        copy->CopyFrom(*toSend);
        Redact(*copy);
        text = copy->ShortDebugString();
    }
    SocketLog::Log("TCP: " + RPCCmdName(cmd) + ":" + text);
}

void OXTCPManager::RequestWaitMenu() {
    if (OXRestClient* rest = OXRestClient::Instance())
        rest->RequestWaitMenu();
}

void OXTCPManager::CancelRequestWaitMenu() {
    if (OXRestClient* rest = OXRestClient::Instance())
        rest->CancelRequestWaitMenu();
}

void OXTCPManager::ClearAndReset() {
    if (_client)
        _client->Stop();
    _isAuthed.SetValue(false);
}

void OXTCPManager::OnDestroy() {
    DropClient(false);
}

}  // namespace Orvex::Net
