/*
 * Tries out the socket, REST, reactive, coroutine and resource-loading layers from one component
 * and writes what comes back to the engine log and, where there is one, a label. Awake finds that
 * label, so it must run before results can show on it. The test methods mostly subscribe and
 * return, with results arriving later; their callbacks therefore hold the component weakly and
 * drop a result that comes after its end. Token and server address come from DevToolSettings.
 */
#include "debug/dev/FieldTest.h"

#include <memory>
#include <thread>

#include "DataStructs/UserData.pb.h"
#include "Messages/LoginMsg.Proto.pb.h"
#include "debug/dev/DevToolSettings.h"
#include "framework/FlintLog.h"
#include "framework/ReactiveResourceLoader.h"
#include "net/OXTCPManager.h"
#include "net/ReactiveRestClient.h"
#include "net/RestException.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/engine/EndOfFrame.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Resources.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/engine/WaitFrames.h"
#include "platform/rx/FromRoutine.h"
#include "platform/rx/Subject.h"
#include "platform/ui/UiLabel.h"
#include "ui/localization/BigNumberFormatter.h"

namespace Orvex::Debug {

namespace {

// Rethrows the stored exception to learn its type, so `ex` must not be null. The RestException
// handler stands ahead of the general one, and `withTrace` makes a difference for that type only.
std::string ErrorText(std::exception_ptr ex, bool withTrace) {
    try {
        std::rethrow_exception(ex);
    } catch (const Net::RestException& e) {
        return withTrace ? e.ToString() : e.what();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

std::string ThreadId() {
    // A thread id has no conversion to a string, only a stream operator.
    std::ostringstream id;
    id << std::this_thread::get_id();
    return id.str();
}

// The subject is taken by value, so the coroutine keeps its own after observeTest has returned and
// its local is gone.
platform::Routine PushAfterFrames(platform::rx::Subject<int> subject) {
    co_await platform::NextFrame{};
    // One frame and then 60 more pass before the 8 is sent. If frames are so slow that these
    // outlast observeTest's timeout, its error handler runs first.
    co_await platform::WaitFrames{60};
    subject.OnNext(8);
}

}  // namespace

// Sends a Login call with the test token. With an empty token nothing is sent and `callback` is
// not called, so a caller must not wait for it.
void GetFriendList(Net::OXTCPManager& socket,
                   std::function<void(const std::shared_ptr<Message::LoginMsg>&)> callback) {
    const std::string& token = DevToolSettings::Current().Token();
    if (token.empty()) {
        Flint::FlintLog::LogError("GetFriendList: no test token in the developer settings");
        return;
    }
    auto request = std::make_shared<Message::LoginReqMsg>();
    request->set_token(token);
    socket.Call<Message::LoginMsg>(Net::RPCCmd::Login, std::move(request), std::move(callback));
}

// Takes the weak reference as a parameter, which the coroutine's frame keeps. A component gone
// before the start makes the routine end at once.
platform::Routine FieldTest::RunA(platform::WeakRef<FieldTest> self) {
    if (auto* me = self.Get())
        co_await me->AsyncA(" aaa");
}

platform::Routine FieldTest::RunB(platform::WeakRef<FieldTest> self) {
    if (auto* me = self.Get())
        co_await me->AsyncB(" bbb");
}

std::string FieldTest::FrameLine() {
    std::string line = "这是";
    // Makes a line of 2 + 44 * 2 = 90 characters.
    for (int i = 0; i < 44; ++i)
        line += "测试";
    return line;
}

void FieldTest::Awake() {
    // On an object without a label the reference stays empty, and Log and LogError write to the
    // engine log alone.
    txtLog = GetGameObject()->GetComponent<platform::ui::UiLabel>();
}

void FieldTest::Update() {
    // Builds and logs the whole line anew at each update, a steady load on the log.
    Flint::FlintLog::Log(FrameLine());
}

void FieldTest::OnDestroy() {
    // Stops the shared socket manager whether or not networkTest started it.
    if (auto* tcp = Net::OXTCPManager::Instance())
        tcp->Stop();
}

void FieldTest::Log(const std::string& msg) {
    platform::EngineLog::Log(msg);
    if (auto* label = txtLog.Get())
        label->SetText(label->Text() + msg + "\n");
}

void FieldTest::LogError(std::exception_ptr ex) {
    platform::EngineLog::Error(ErrorText(ex, true));
    // The label gets the short text and then the full one. For anything but a RestException the
    // two are the same, so the line shows twice.
    if (auto* label = txtLog.Get())
        label->SetText(label->Text() + ErrorText(ex, false) + "\n" + ErrorText(ex, true) + "\n");
}

void FieldTest::observeTest() {
    platform::rx::Subject<int> subject;
    // Subscribed before the routine starts: a subject does not repeat earlier values to a late
    // subscriber.
    subject.Timeout(3.0).Subscribe(
        [](int value) { platform::EngineLog::Log(std::to_string(value)); },
        [](std::exception_ptr error) { platform::EngineLog::Error(ErrorText(error, true)); });
    StartCoroutine(PushAfterFrames(subject));
}

void FieldTest::restTest() {
    const DevToolSettings& settings = DevToolSettings::Current();
    const std::string base = settings.BaseAddress();
    // BaseAddress() is empty when neither the settings nor the request client has an address, and
    // the client's own API value has not passed the setter's check.
    if (base.rfind("http://", 0) != 0 && base.rfind("https://", 0) != 0) {
        Log("restTest: no test server address");
        return;
    }
    auto client = std::make_shared<Net::ReactiveRestClient>(base);
    platform::WeakRef<FieldTest> self(this);
    auto logMessage = [self](const Message::LoginMsg& reply) {
        if (auto* me = self.Get())
            me->Log(reply.message());
    };
    // One login request is built here and sent twice, before and after the record request. The
    // sends are not chained: none waits for another's reply.
    Net::RestRequest<Message::LoginMsg> login("Login", "Auth");
    login.AddParameter("token", settings.Token());
    // The empty error handler drops a failed login without a log line.
    client->Request(login).Subscribe(logMessage, [](std::exception_ptr) {});

    Net::RestRequest<Data::CharacterDataProto> record("CharacterData", "Get");
    record.AddParameter("ID", std::string(TestCharacterId));
    client->Request(record).Subscribe(
        [self](const Data::CharacterDataProto& data) {
            if (auto* me = self.Get())
                me->Log("Rest result:" + Data::SchemaCodec::ToJson(data));
        },
        [self, client, token = settings.Token()](std::exception_ptr error) {
            try {
                // Only an unauthorized RestException is logged; other errors are swallowed, so
                // that control reaches the SetToken below in each case.
                std::rethrow_exception(error);
            } catch (const Net::RestException& e) {
                if (e.isUnauthorized) {
                    if (auto* me = self.Get())
                        me->Log("Unauthorized");
                }
            } catch (...) {
            }
            // The handler's own shared pointer keeps the client alive until here, long after
            // restTest has returned.
            client->SetToken(token);
        });
    client->Request(login).Subscribe(logMessage, [](std::exception_ptr) {});
}

void FieldTest::restTest2() {
    platform::WeakRef<FieldTest> self(this);
    // Each call of this method adds a subscriber, so after two calls a value of `digi` is logged
    // twice.
    digi.Subscribe([self](double value) {
        if (auto* me = self.Get())
            me->Log(UI::BigNumberFormatter().Format(value));
    });
}

void FieldTest::networkTest() {
    auto* tcp = Net::OXTCPManager::Instance();
    if (tcp == nullptr) {
        Log("networkTest: no socket manager");
        return;
    }
    // Set before StartClient, so the token is in place when the connection begins.
    Net::OXTCPManager::Token = DevToolSettings::Current().Token();
    platform::WeakRef<FieldTest> self(this);
    // Connectivity and errors are subscribed to before the start, so that the first events are not
    // missed. The thread id in the line shows on which thread the callback ran.
    tcp->NetworkConnectivityObservable().Subscribe([self](bool connected) {
        if (auto* me = self.Get())
            me->Log(std::string("网络") + (connected ? "连接" : "断开") + ThreadId());
    });
    tcp->ConnectionErrorObservable().Subscribe([self](std::exception_ptr error) {
        if (auto* me = self.Get())
            me->LogError(error);
    });
    tcp->StartClient();
    // The login answer may come after the manager is gone, so the callback holds it weakly and
    // tests it before use.
    platform::WeakRef<Net::OXTCPManager> manager(tcp);
    tcp->OneTimeAuthenticatedObservable().Subscribe([manager](bool authenticated) {
        if (!authenticated || !manager)
            return;
        GetFriendList(*manager, [](const std::shared_ptr<Message::LoginMsg>& reply) {
            platform::EngineLog::Log(reply ? Data::SchemaCodec::ToJson(*reply) : "null");
        });
    });
}

void FieldTest::reactivePropertyTest() {
    platform::rx::ReactiveProperty<bool> flag(false);
    flag.Subscribe();
    platform::WeakRef<FieldTest> self(this);
    // Skip(1) drops the first value delivered, leaving the later ones to log.
    flag.Skip(1).Subscribe([self](bool value) {
        if (auto* me = self.Get())
            me->Log(value ? "True" : "False");
    });
    // The four writes repeat the value the property already holds, so the log shows whether equal
    // writes reach a subscriber.
    for (int i = 0; i < 4; ++i)
        flag.SetValue(false);
}

void FieldTest::coTest() {
    platform::WeakRef<FieldTest> self(this);
    // The routines take what they use as parameters: a coroutine lambda's captures die with the
    // lambda, before the routine ends.
    std::function<platform::Routine()> first = [self] { return RunA(self); };
    std::function<platform::Routine()> second = [self] { return RunB(self); };
    // The second routine starts from the completion handler, not the error handler: if the first
    // one throws, the second does not run. In a full run the log reads "a start aaa", "a end", "b
    // start bbb", "b end".
    platform::rx::FromRoutine(first, *this)
        .Subscribe([](const platform::rx::Unit&) {}, [](std::exception_ptr) {},
                   [self, second] {
                       // Tested again, as the first routine has waited a second and the component
                       // may be gone.
                       if (auto* me = self.Get())
                           platform::rx::FromRoutine(second, *me).Subscribe();
                   });
}

void FieldTest::asyncTest() {
    platform::WeakRef<FieldTest> self(this);
    // Loads one path in two ways, by a plain request here and by the observable loader below.
    // Neither waits for the other.
    const auto request = platform::Resources::LoadAsync("UI/BattleMenu");
    request->OnCompleted([self](platform::AsyncOperation& done) {
        // The cast holds because the operation handed to the callback is the resource request
        // itself. A failed load leaves no asset and logs "null".
        const auto& asset = static_cast<platform::ResourceRequest&>(done).Asset();
        if (auto* me = self.Get())
            me->Log(asset ? asset->Name() : "null");
    });
    Flint::ReactiveResourceLoader::LoadResObservable<platform::Asset>(this, "UI/BattleMenu")
        .Subscribe(
            [self](const std::shared_ptr<platform::Asset>& asset) {
                if (auto* me = self.Get())
                    me->Log("loaded, " + asset->Name() + " some ");  // assets carry no instance id
            },
            [self](std::exception_ptr error) {
                if (auto* me = self.Get())
                    me->LogError(error);
            },
            [self] {
                if (auto* me = self.Get())
                    me->Log("load completed");
            });
}

platform::Routine FieldTest::AsyncA(std::string str) {
    Log("a start" + str);
    // A full second lies between the two lines, while AsyncB resumes at the end of its frame.
    co_await platform::WaitForSeconds{1};
    Log("a end");
}

platform::Routine FieldTest::AsyncB(std::string str) {
    Log("b start" + str);
    co_await platform::EndOfFrame{};
    Log("b end");
}

platform::Routine FieldTest::MyCo(std::int32_t param) {
    // The first line is logged a frame after the start, not within the starting call, and the last
    // one two seconds later.
    co_await platform::NextFrame{};
    Log("Coroutine running " + std::to_string(param));
    co_await platform::WaitForSeconds{2};
    Log("Coroutine finished");
}

}  // namespace Orvex::Debug
