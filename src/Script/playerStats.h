#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class OperationRegistry;
class Text;

// The menu panel of lifetime statistics. It shows the values of the moment it starts and does
// not follow later changes while it stays open.
class playerStats : public Component {
public:
    // Lifetime kills and head shots, as whole numbers.
    Ref<Text> TxtKill;
    Ref<Text> TxtHeadshot;
    // The stored experience total ("CurExp").
    Ref<Text> TxtExp;
    Ref<Text> TxtCash;
    // Lifetime play time as minutes:seconds, each at least two digits ("62:05"); the minutes
    // are not wrapped into hours.
    Ref<Text> TxtTotalTime;

    // "playerStats.Stats".
    static void RegisterOperations(OperationRegistry& operations);

    // Fills the labels from the store.
    void Stats();

    void Start() override { Stats(); }
};
