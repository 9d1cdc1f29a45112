// Lets a layer above the engine hear of every re-parenting. The toolkit's widgets use it to re-find
// their panel when any object above them moves, not only their own parent.
#pragma once

namespace platform {

class Transform;

// Runs after each SetParent that changed the parent, once the activation it changed has settled;
// `moved` is the re-parented transform. One hook at a time; null removes it.
using ParentChangeHook = void (*)(Transform& moved);
void SetParentChangeHook(ParentChangeHook hook);

}  // namespace platform
