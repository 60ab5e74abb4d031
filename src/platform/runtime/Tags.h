#pragma once

// The tags and the well-known object names the game looks things up by. A misspelt literal
// compiles and finds nothing; a misspelt name here does not compile. Add a tag or a name here
// before using it anywhere.
namespace Tags {
inline constexpr char Untagged[] = "Untagged";
// The camera that draws the scene; one per scene.
inline constexpr char MainCamera[] = "MainCamera";
// The player's camera pivot, which carries the look and the view animations.
inline constexpr char CameraMain[] = "CameraMain";
// The player's body.
inline constexpr char Player[] = "Player";
// The mission's HUD canvas.
inline constexpr char GameUI[] = "GameUI";
// What a shot can mark: characters, their hit boxes, metal props.
inline constexpr char Flesh[] = "Flesh";
inline constexpr char HitBox[] = "HitBox";
inline constexpr char Metal[] = "Metal";
// Friends and props the player can use; the camera never pulls in for them.
inline constexpr char Usable[] = "Usable";
inline constexpr char NoHitMark[] = "NoHitMark";
// A fallen character and every part of it: no target for aim, automatic fire or sight.
inline constexpr char DeadBody[] = "DeadBody";
}  // namespace Tags

namespace ObjectNames {
// The player rig: the body, the pivot under the rig's root and the camera under the pivot.
inline constexpr char FpsPlayer[] = "FPS Player";
inline constexpr char CameraPivot[] = "Camera Pivot";
inline constexpr char MainCamera[] = "Main Camera";
inline constexpr char MainCameraPath[] = "Camera Pivot/Main Camera";
// The weapon holder under the camera pivot.
inline constexpr char Weapons[] = "Weapons";
// The mission's character directory.
inline constexpr char NpcManager[] = "NPC Manager";
// A character's object under this name is a corpse: its attack effect's late blow does nothing.
inline constexpr char Deadbody[] = "Deadbody";
}  // namespace ObjectNames
