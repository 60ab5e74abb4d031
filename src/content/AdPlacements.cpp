#include "content/AdPlacements.h"

#include "Script/Ads/AdInitializer.h"
#include "Script/Ads/AdService.h"
#include "platform/runtime/SceneObject.h"

namespace {
// The house-ad SDK serves every game alike; the id only has to be there.
constexpr char kAdGameId[] = "zfps";
}  // namespace

void AddAdInitializer(SceneObject& object) {
    object.AddComponent<AdInitializer>().Initialization_ID = kAdGameId;
}

AdService& AddAdService(SceneObject& object, bool isLevelMenu) {
    auto& ads = object.AddComponent<AdService>();
    ads._androidGameId = kAdGameId;
    ads._iOSGameId = kAdGameId;
    ads.isLevelMenu = isLevelMenu;
    return ads;
}
