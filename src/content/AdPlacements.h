#pragma once

class AdService;
class SceneObject;

// Where the scenes hold their ad components. Every one of them names the same SDK game id.
//
//   splash, mission   an AdInitializer: starts the SDK if nobody has (a run may begin at either)
//   main menu         "AdService" at the root: the banner, and the rewarded video the "Not enough
//                     gold" notice offers; one more AdService on the level list (`isLevelMenu`),
//                     whose interstitial comes 2 s after the list first opens
void AddAdInitializer(SceneObject& object);
// An AdService on `object` (the level list's is the level menu's).
AdService& AddAdService(SceneObject& object, bool isLevelMenu);
