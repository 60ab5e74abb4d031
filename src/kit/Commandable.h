#pragma once

// Something the player can use by looking at it and pressing "Use": a character that takes
// follow and stay orders, or a prop tagged "Usable". The character AI implements it when it
// arrives; the kit only needs to reach it. A mix-in, not a component: the implementer derives
// from Component as well, and the player body finds it with GetComponentInParent<Commandable>()
// on the object its use ray hits.
class Commandable {
public:
    virtual ~Commandable() = default;
    // The player used this: answer the order (follow or stay, voice reply, open, switch...).
    virtual void CommandNPC() = 0;
};
