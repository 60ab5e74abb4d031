#pragma once

#include "platform/ui/UiControl.h"
#include "platform/ui/UiEvent.h"

// A push button: a press released over it is a click.
class Button : public UiControl {
public:
    UiEvent<> onClick;

protected:
    void OnRelease(Vector2 point, bool over) override;
};
