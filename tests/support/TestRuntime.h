/*
 * Bundles what a test needs to step a Runtime by hand and search its log afterwards.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/persistence/SqliteSaveStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

// A headless runtime over an in-memory save store, with the log captured instead of printed.
struct TestRuntime {
    // Declaration order matters: members are destroyed in reverse, so the runtime goes before the
    // store and log it was built on.
    Log log{false};
    std::vector<std::string> logLines;
    std::unique_ptr<SqliteSaveStore> store;
    std::unique_ptr<Runtime> runtime;

    explicit TestRuntime(uint32_t seed = 1) {
        // The sink keeps `this`, so the object must stay where it was constructed.
        log.AddSink([this](std::string_view line) { logLines.emplace_back(line); });
        store = SqliteSaveStore::OpenInMemory(log);
        runtime = std::make_unique<Runtime>(*store, log, seed);
    }

    Runtime& operator*() { return *runtime; }
    Runtime* operator->() { return runtime.get(); }

    void Frames(int n) {
        // Each frame advances by exactly one fixed step.
        for (int i = 0; i < n; ++i) runtime->Frame(runtime->time.fixedDeltaTime);
    }
    bool Logged(std::string_view part) const {
        for (const auto& line : logLines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
};
