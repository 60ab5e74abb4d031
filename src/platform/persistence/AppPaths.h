#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/runtime/Status.h"

// What the folder lookup needs from the process, passed in so tests never touch the real
// environment. An unset variable is nullopt; an empty one is "".
struct AppEnvironment {
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> xdgStateHome;
    std::optional<std::string> home;
    // The home folder of the user's account entry, used when HOME is unset or empty.
    std::optional<std::string> accountHome;

    // Reads XDG_DATA_HOME, XDG_STATE_HOME, HOME and the account of the real user id.
    static AppEnvironment FromProcess();
};

// The folders the game keeps its files in. Nothing here is created; see EnsureWritableFolder.
struct AppPaths {
    // The save file, analytics and mission definitions: the override when one is given, else
    // $XDG_DATA_HOME/zfps, else ~/.local/share/zfps.
    std::filesystem::path dataDir;
    // The log: $XDG_STATE_HOME/zfps, else ~/.local/state/zfps.
    std::filesystem::path stateDir;

    std::filesystem::path SaveFile() const { return dataDir / "save.sqlite"; }
    std::filesystem::path LogFile() const { return stateDir / "zfps.log"; }

    // An XDG variable that is unset, empty or relative counts as unset, as the XDG rules say.
    // `dataDirOverride` (the --data-dir option) is taken as given, relative to the working
    // folder if it is relative. Returns nullopt, with the reason in `error`, when a folder
    // depends on a home folder and neither HOME nor the account names one.
    static std::optional<AppPaths> Resolve(
        const AppEnvironment& environment,
        const std::optional<std::filesystem::path>& dataDirOverride, std::string* error);

    // Creates the folder and its parents if missing, then proves it takes files by creating and
    // removing a probe file. Fails with a reason that names the folder.
    static Status EnsureWritableFolder(const std::filesystem::path& folder);
};
