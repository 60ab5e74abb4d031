#pragma once

#include <functional>
#include <memory>

#include "platform/packages/tweening/Tween.h"
#include "platform/runtime/Math.h"

class Transform;
enum class RotateMode;

// The properties a tween can drive. Each holds its target through a Ref, so a destroyed target
// is never written.
std::unique_ptr<TweenChannel> PositionChannel(Transform& target, Vector3 given, bool local);
std::unique_ptr<TweenChannel> RotationChannel(Transform& target, Vector3 givenEuler, bool local,
                                              RotateMode mode);
std::unique_ptr<TweenChannel> ScaleChannel(Transform& target, Vector3 given);
std::unique_ptr<TweenChannel> FloatChannel(SceneObject& owner, std::function<float()> get,
                                           std::function<void(float)> set, float given);
