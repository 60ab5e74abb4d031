#pragma once

#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/runtime/Runtime.h"

// A box collider with no body: a test level's floor, wall or crate, centred on `centre`.
inline SceneObject& StaticBox(Runtime& runtime, std::string name, Vector3 centre, Vector3 size) {
    SceneObject& object = runtime.CreateObject(std::move(name));
    object.transform().SetPosition(centre);
    object.AddComponent<BoxCollider>().SetSize(size);
    return object;
}
