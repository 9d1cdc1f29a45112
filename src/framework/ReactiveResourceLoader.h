// ReactiveResourceLoader: loads one built-in resource asynchronously and hands it over as a stream of
// one value. The load starts at once; the stream does not replay, so subscribe before the load ends
// (a later frame at the earliest).
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/ArgumentException.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Resources.h"
#include "platform/rx/Subject.h"

namespace platform {
class Component;
}

namespace Flint {

class ReactiveResourceLoader {
public:
    using ProgressHandler = std::function<void(float)>;

    // Emits the asset loaded as T and completes, or fails with ArgumentException "资源加载失败:" + path
    // when nothing of kind T is there. `progress` (may be absent) gets the request's progress; the
    // owner is not used.
    template <class T>
    static platform::rx::Observable<std::shared_ptr<T>> LoadResObservable(
        const platform::Component* owner, std::string path, ProgressHandler progress = {}) {
        (void)owner;
        platform::rx::Subject<std::shared_ptr<T>> subject;
        const auto request = platform::Resources::LoadAsync(path);
        if (progress)
            progress(request->Progress());
        request->OnCompleted([subject, path, progress](platform::AsyncOperation& done) {
            if (progress)
                progress(done.Progress());
            auto asset = static_cast<platform::ResourceRequest&>(done).template Get<T>();
            if (asset) {
                subject.OnNext(asset);
                subject.OnCompleted();
            } else {
                subject.OnError(std::make_exception_ptr(
                    platform::ArgumentException(platform::Resources::FailureText(path))));
            }
        });
        return subject;
    }
};

}  // namespace Flint
