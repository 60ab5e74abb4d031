#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class Image;
class SceneObject;
class Text;
class WeaponInventory;

// The HUD's account of the weapon in hand, refreshed every frame: its name, the rounds in the
// magazine over the spare rounds ("24 / 180"; nothing for a blade), and while it reloads a bar
// that fills as the reload runs. Every field is optional; the HUD builder sets them.
class WeaponHud : public Component {
public:
    Ref<Text> weaponName;
    Ref<Text> ammoText;
    // Shown only while reloading; `reloadBar` (a filled image inside it) fills 0–1 over the
    // reload's time.
    Ref<SceneObject> reloadIndicator;
    Ref<Image> reloadBar;

    // The player's weapons are made when the player spawns, which may be after this starts: they
    // are looked for on every frame until found.
    void Update() override;

private:
    Ref<WeaponInventory> inventory;
};
