#pragma once

// The in-mission tutorial's process-wide flags, shared between the tutorial controller (which
// derives from this so the flags read as its own) and the kit's input and weapon controllers,
// which raise the detection reports. All start false, survive scene loads and are never reset
// as a whole: a report raised in one mission and not consumed there is still set in the next.
struct TutorialFlags {
    // What the tutorial is waiting for; set and cleared by the tutorial controller.
    static inline bool getEnemy = false;  // the weapon controller looks for an enemy only while set
    static inline bool getGernade = false;  // the input controller reports throws only while set
    static inline bool getAimDown = false;
    static inline bool getmove = false;
    static inline bool getAuto = false;
    static inline bool getShift = false;
    static inline bool getFire = false;

    // Reports, raised by the kit and the mission controller, cleared by the tutorial controller.
    static inline bool enemyDetected =
        false;  // weapon controller: aim ray on "Flesh"/"HitBox" while getEnemy
    static inline bool aimDetected = false;   // input controller: every press of "Zoom"
    static inline bool fireDetected = false;  // input controller: every press of "Fire"
    static inline bool moveDetected =
        false;  // input controller: stick used on 10+ frames, now at 0.4+
    static inline bool gernadeDetected =
        false;  // input controller: a throw requested while getGernade
    static inline bool autoDetected = false;  // mission controller: automatic fire switched on
    static inline bool shiftDetected =
        false;  // input controller: every press of a weapon-switch control
};
