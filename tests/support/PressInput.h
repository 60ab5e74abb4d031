#pragma once

#include "platform/packages/touch/TouchInput.h"
#include "support/TestRuntime.h"

// A press of a named control held for one frame and let go, as a key or a pad button gives it;
// two more frames let what reacts to it run.
inline void PressInput(TestRuntime& rt, const char* input) {
    TouchInput* touch = rt->GetService<TouchInput>();
    touch->SetVirtualButton(input, true);
    rt.Frames(1);
    touch->SetVirtualButton(input, false);
    rt.Frames(2);
}
