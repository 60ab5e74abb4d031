#pragma once

#include <array>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class OperationRegistry;

// The prompt that asks for a rating: one to three stars thank the player and close the prompt a
// second later; four or five mark the game as rated ("rated" = 1), close the prompt at once and
// open the game's store page a second later. It must not live on the prompt itself, whose
// hiding would end that wait. Stars are only ever shown, so a second rating adds to the first.
class RateScene : public Component {
public:
    // The filled-star pictures, star 1 first.
    std::array<Ref<SceneObject>, 5> stars;
    // The button that puts the rating off.
    Ref<SceneObject> later;
    Ref<SceneObject> thanks;
    // The prompt itself.
    Ref<SceneObject> rateUS;

    // "RateScene.OnStar1" … ".OnStar5", ".OnLater".
    static void RegisterOperations(OperationRegistry& operations);

    void OnStar1() { Rate(1); }
    void OnStar2() { Rate(2); }
    void OnStar3() { Rate(3); }
    void OnStar4() { Rate(4); }
    void OnStar5() { Rate(5); }
    void OnLater();

private:
    void Rate(int rating);
    TimedRoutine waiter();
    TimedRoutine waitRate();
};
