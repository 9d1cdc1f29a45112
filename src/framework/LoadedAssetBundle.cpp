/*
 * Closes the bundle before raising Unload; without a bundle, only the event is raised.
 */
#include "framework/LoadedAssetBundle.h"

#include "platform/engine/AssetBundle.h"

namespace Flint {

void LoadedAssetBundle::OnUnload() {
    if (m_AssetBundle)
        m_AssetBundle->Unload(false);
    Unload.Invoke();
}

}  // namespace Flint
