/*
 * Cancellation is the disposal of one state shared by the source and its tokens: disposing it sets
 * the flag the tokens read and makes the subject send Unit, then complete.
 */
#include "platform/rx/CancellationDisposable.h"

#include "platform/rx/Factories.h"
#include "platform/rx/Subject.h"

namespace platform::rx {

struct CancellationToken::State : Disposable::State {
    Subject<Unit> cancelled;

protected:
    void DisposeCore() override {
        cancelled.OnNext(Unit{});
        cancelled.OnCompleted();
    }
};

bool CancellationToken::IsCancellationRequested() const {
    return state_ && state_->IsDisposed();
}

Observable<Unit> CancellationToken::WhenCancelled() const {
    if (!state_)
        return Never<Unit>();
    // The subject may have completed by now, so a late caller gets a Unit of its own.
    if (state_->IsDisposed())
        return ReturnUnit();
    return state_->cancelled;
}

CancellationDisposable::CancellationDisposable()
    : state_(std::make_shared<CancellationToken::State>()) {}

CancellationToken CancellationDisposable::Token() const {
    return CancellationToken(state_);
}

void CancellationDisposable::Dispose() {
    state_->Dispose();
}

bool CancellationDisposable::IsDisposed() const {
    return state_->IsDisposed();
}

Disposable CancellationDisposable::AsDisposable() const {
    return Disposable(state_);
}

}  // namespace platform::rx
