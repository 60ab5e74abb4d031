#include "platform/runtime/Time.h"

#include <algorithm>

void Time::Advance(double realStep) {
    realStep = std::max(0.0, realStep);
    frameCount += 1;
    realDeltaTime = realStep;
    realtimeSinceStartup += realStep;
    unscaledDeltaTime = float(std::min(realStep, double(maximumDeltaTime)));
    deltaTime = unscaledDeltaTime * timeScale;
    unscaledTime += unscaledDeltaTime;
    time += deltaTime;
    timeSinceLevelLoad += deltaTime;
    // A short exponential average: steady enough for easing, quick to follow a pause.
    smoothDeltaTime =
        frameCount == 1 ? deltaTime : smoothDeltaTime + (deltaTime - smoothDeltaTime) * 0.2f;
}
