#pragma once

#include <string>

#include "platform/runtime/Ref.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Text.h"

// Panels hold many scene references. One the scene left empty, or whose object is gone, is a
// content fault the panel cannot mend; these skip it so that the rest of the step still runs.

inline void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (SceneObject* o = object.get()) o->SetActive(shown);
}

inline void SetLabel(const Ref<Text>& label, std::string text) {
    if (Text* t = label.get()) t->text = std::move(text);
}
