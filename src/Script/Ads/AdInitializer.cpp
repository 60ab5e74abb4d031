/*
 * Checks isInitialized() before starting the ad SDK, so an SDK that is already running keeps its
 * identifier and settings.
 */
#include "Script/Ads/AdInitializer.h"

#include "platform/packages/ads/AdSdk.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

void AdInitializer::Start() {
    AdSdk* ads = runtime().GetService<AdSdk>();
    if (!ads) {
        log().Line("AdInitializer: this build runs no ad SDK; nothing to start");
        return;
    }
    if (!ads->isInitialized()) ads->Initialize(Initialization_ID);
}
