#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class Image;
class Text;

// The hub's account of the loadout: the picture and name of the weapon each slot
// ("PrimaryWeapon", "SecondaryWeapon") holds, read from the store every frame, so a swap or an
// equip in the shop shows at once. A slot that holds no weapon number shows nothing.
class EquippedWeapons : public Component {
public:
    // The picture of each weapon number, at index number − 1 (the shop catalogue's sprites).
    std::vector<std::string> sprites;
    Ref<Image> primaryPicture;
    Ref<Text> primaryName;
    Ref<Image> secondaryPicture;
    Ref<Text> secondaryName;

    void Update() override;
};
