#pragma once

class SceneObject;

// Puts the mission's camera controller on a player made by BuildPlayerBody (and armed by
// AddPlayerWeapons); `playerRoot` is the root given to BuildPlayerBody. The rig the recipe
// already has is the one the controller needs:
//
//   "Camera Pivot"   tag "CameraMain": the kit's MouseLook and ViewAnimations; in first person
//                    it sits at the eyes, in third person it carries the camera while aiming
//     "Main Camera"  tag "MainCamera": Camera, and now CameraControl (the controller's own
//                    transform is the main camera, its parent the pivot) and CameraCulling
//
// The controller follows "FPS Player" (which leaves the root when it starts, so the root never
// drags it) and is told the shoulder offset, what blocks the third-person view (level geometry
// and props, never the player or characters) and the head height of our body; the pivot's
// walking bob is toned down to suit the way the controller applies it. Call it after
// BuildPlayerBody and AddPlayerWeapons, so the controller updates after the body has moved and
// the look has turned. A root without that rig is logged and left alone.
void AttachCameraControl(SceneObject& playerRoot);
