#pragma once

#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "support/TestRuntime.h"

// A headless runtime with helpers that build small UI trees.
struct UiFixture {
    TestRuntime rt;

    SceneObject& CanvasObject(const char* name, int sortOrder = 0) {
        SceneObject& o = rt->CreateObject(name);
        o.AddComponent<Canvas>().sortOrder = sortOrder;
        return o;
    }
    // A child of `parent` with a fixed-size rect centred `offset` pixels from the parent's centre.
    SceneObject& Box(const char* name, SceneObject& parent, Vector2 offset, Vector2 size) {
        SceneObject& o = rt->CreateObject(name, &parent.transform());
        o.AddComponent<UiRect>().Place({0.5f, 0.5f}, offset, size);
        return o;
    }
    SceneObject& FullScreen(const char* name, SceneObject& parent) {
        SceneObject& o = rt->CreateObject(name, &parent.transform());
        o.AddComponent<UiRect>().Stretch();
        return o;
    }
};

inline constexpr Vector2 kScreenCentre{640, 360};
