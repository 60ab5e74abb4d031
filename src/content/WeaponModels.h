#pragma once

struct WeaponStats;
class SceneObject;

// The look of each gun in the player's hands, held low and to the right of the view: built as
// a "Model" child of the weapon's object from coloured shapes, one silhouette per kind (a
// rifle with its carry handle, the AK's wood and curved magazine, the sniper's long barrel
// and scope, the shotgun's pump, the short sub-machine gun, the pistol, the compact bullpup,
// the knife), so a switch is seen at a glance. A gun's "Muzzle" sits at the tip of its barrel
// and becomes the weapon's `muzzle`, where its flash shows.
void BuildWeaponModel(SceneObject& weapon, const WeaponStats& stats);

// The thrown grenade: a small olive ball with a body to fly and bounce, and the kit's fuse.
void BuildGrenade(SceneObject& root);
