#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Runs the real zfps executable headless for whole-program tests, with its data and state
// folders in a temporary folder so nothing touches the user's own.
class ZfpsProcess {
public:
    struct Result {
        int exitCode = -1;   // -1 when killed by a signal
        std::string output;  // stdout and stderr together
    };

    explicit ZfpsProcess(std::filesystem::path home);

    // Runs to the end with these arguments (after --headless, and --data-dir unless given).
    Result Run(const std::vector<std::string>& args) const;
    // The same with a window (on whatever display the environment names) instead of --headless;
    // settings.json goes to the home's "config" folder.
    Result RunWindowed(const std::vector<std::string>& args) const;
    // Starts it, waits until its output contains `marker`, then kills it with SIGKILL.
    Result RunAndKillAfter(const std::vector<std::string>& args, const std::string& marker) const;

    // Later runs see `name` set to `value` in their environment, or not set at all without one
    // (over the defaults: XDG folders in the home, SDL_AUDIODRIVER=dummy).
    void SetEnvironment(std::string name, std::optional<std::string> value) {
        environment.emplace_back(std::move(name), std::move(value));
    }

    // Later runs may write no file past this many bytes (a full disk, as far as the game can
    // tell: its writes fail).
    void LimitFileSize(long bytes) { fileSizeLimit = bytes; }

    std::filesystem::path dataDir() const { return home / "data"; }
    std::filesystem::path WriteScript(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path home;
    long fileSizeLimit = -1;
    std::vector<std::pair<std::string, std::optional<std::string>>> environment;
};

// The whole file as text; empty when it cannot be read.
std::string ReadText(const std::filesystem::path& file);

// A fresh temporary folder, removed when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
