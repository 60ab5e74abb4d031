#pragma once

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "platform/automation/ScriptDriver.h"
#include "state/SaveKeys.h"

// The real main menu in a headless runtime with every game service, its data folder in a
// temporary folder; a returning player whose welcome reward is collected, so no dialog covers
// the hub. Nothing is loaded until Load.
struct MainMenuFixture : GameFixture {
    explicit MainMenuFixture(bool offline = true) : GameFixture(offline) {
        rt.store->SetInt(keys::menu::startReward, -1);
    }
    void Load() {
        rt->LoadSceneNow(Scenes::MainMenu);
        rt.Frames(2);
    }
    // Plays an automation script against the scene; fails the test with the script's message.
    void Play(const std::string& script) {
        std::ostringstream out;
        ScriptDriver driver(rt->operations(), out);
        AddGameScriptCommands(driver);
        Status loaded = driver.Load(script, "menu.script");
        ASSERT_TRUE(loaded.ok()) << loaded.message();
        Status ran = driver.Run(*rt);
        ASSERT_TRUE(ran.ok()) << ran.message() << "\n" << out.str();
    }
};
