// The one thread that runs every web request: a curl multi handle that drives all running
// exchanges at once and reads local files, so no request blocks the main thread or another request.
// A main thread that waits for its replies anyway (a driven run) drives them itself while it waits,
// which saves two thread hand-overs a request.
#pragma once

#include <chrono>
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
    // Main thread: runs the exchanges on this thread until one moves or `timeout` passes.
    void DriveFor(std::chrono::milliseconds timeout);
    // The worker waits for work with no deadline: nothing is pending or running.
    bool Asleep() const;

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
