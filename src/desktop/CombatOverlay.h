#pragma once

struct ImDrawList;
class Camera;
class CombatFeedback;
struct UiViewport;

// What the player feels of a fight, drawn over the world and under the HUD from the scene's
// CombatFeedback, in window pixels:
//
//   hit marker   four strokes round the crosshair for kHitMarkerSeconds after a shot hurt
//                someone: white on the body, yellow through the head, red and wider on a kill
//   wound        the screen's edges flash red for kWoundSeconds after the player is hurt, and
//                an arrow on a ring round the crosshair points towards where the hit came from
//                (kArrowSeconds)
//   low health   at kLowHealth hit points or less a red vignette closes in, the deeper the
//                fewer hit points are left, pulsing like a heartbeat
//
// Times are the scene's scaled seconds: a paused game holds the picture still.
class CombatOverlay {
public:
    static constexpr double kHitMarkerSeconds = 0.25;
    static constexpr double kKillMarkerSeconds = 0.45;
    static constexpr double kWoundSeconds = 0.4;
    static constexpr double kArrowSeconds = 1.5;
    static constexpr float kLowHealth = 30;

    // `now`: the scene's scaled time; `camera`: the main camera (the arrow needs its bearing),
    // null draws no arrow.
    static void Paint(const CombatFeedback& feedback, double now, const Camera* camera,
                      const UiViewport& viewport, ImDrawList& list);
};
