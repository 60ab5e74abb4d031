#pragma once

#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class OperationRegistry;
class SceneObject;
class Text;
struct AudioClip;

// The prize wheel of the main menu. A paid spin costs 10 gold (at most one every 5 seconds); a
// free spin comes once at the first start and again twelve hours after the previous free spin.
// A spin turns the wheel — this component's own object, about its z axis — for 2 seconds, stops
// on a slot drawn uniformly, shows its prize and the collect dialog; the prize is paid by
// Collect, once per spin.
class wheeloffortune : public Component {
public:
    // The prize code of each slot, slot 0 first; the slot count is its length (at least 1).
    // Slot i is under the pointer when the wheel's z angle is i × anglePerItem.
    std::vector<int> prize;
    // One is drawn for each spin; each maps 0–1 to 0–1.
    std::vector<AnimationCurve> animationCurves;
    const AudioClip* clickSound = nullptr;
    // The object tagged "MainCamera", found at start; its speaker plays the click.
    Ref<SceneObject> camera;
    float anglePerItem = 0;
    // Extra full turns of a spin.
    int randomTime = 1;
    // The slot the last spin chose.
    int itemNumber = 0;
    bool spinning = false;
    // 1 for 5 seconds of scaled time after a paid spin starts.
    int coinSpin = 0;
    // The prize pictures shown after a spin.
    Ref<SceneObject> gold;
    Ref<SceneObject> cash;
    Ref<SceneObject> energy;
    Ref<SceneObject> gernade;
    Ref<SceneObject> health;
    Ref<SceneObject> CollectPanel;
    // Shown when gold is too short for a paid spin.
    Ref<SceneObject> BuyGold;
    Ref<SceneObject> particles;
    Ref<Text> cashText;
    Ref<Text> goldText;
    Ref<Text> energyText;
    // Time left until the next free spin, "hh:mm:ss".
    Ref<Text> VideoAdTime;

    // "wheeloffortune.CoinsSpin", ".VideoAdSpin", ".Collect".
    static void RegisterOperations(OperationRegistry& operations);

    void Start() override;
    // Counters, the free-spin clock and its countdown.
    void Update() override;
    // Closing the panel settles a spin at once; the paid-spin lock runs again on reopening.
    void OnEnable() override;
    void OnDisable() override;

    void CoinsSpin();
    void VideoAdSpin();
    // Pays the prize of the last spin. Only the first press after a spin pays: the dialog stays
    // up a moment after it, and pressing again then must not pay twice.
    void Collect();

private:
    void HidePrizePictures();
    void ShowPrizePicture(int code);
    bool HasSlots();
    void StartSpin();
    // The wheel has stopped: the prize waits in the collect dialog.
    void EndSpin();
    // Counts the twelve hours from the stored "spinTime"; gives the label text.
    std::string FreeSpinClock();

    TimedRoutine SpinWheel(float time, float maxAngle);
    TimedRoutine WaitSpinner();
    TimedRoutine ParticlesWait();

    bool prizeWaiting = false;
    float spinTarget = 0;
};
