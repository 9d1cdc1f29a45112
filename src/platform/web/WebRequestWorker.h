// The one thread that runs every web request: a curl multi handle that drives all running
// exchanges at once and reads local files, so no request blocks the main thread or another request.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

class WebRequest;

class WebRequestWorker {
public:
    static WebRequestWorker& Instance();

    void Start(std::shared_ptr<WebRequest> request);  // any thread
    void WakeUp();                                    // any thread: look at abort requests now

    ~WebRequestWorker();
    WebRequestWorker(const WebRequestWorker&) = delete;
    WebRequestWorker& operator=(const WebRequestWorker&) = delete;

private:
    WebRequestWorker();
    void Run();

    struct Impl;
    std::unique_ptr<Impl> _impl;
    std::thread _thread;
};

}  // namespace platform
