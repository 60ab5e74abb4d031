/*
 * Works out where the game keeps its data and its log, and tests whether a folder can be written.
 * FromProcess takes a snapshot of the environment, and Resolve derives both folders from that
 * snapshot alone without touching the disk. EnsureWritableFolder is a separate step that does
 * change the disk, so callers run it on the folders they are about to use.
 */
#include "platform/persistence/AppPaths.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace {

std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

// The empty test must precede front(), which is undefined on an empty string.
std::optional<std::filesystem::path> Absolute(const std::optional<std::string>& value) {
    if (!value || value->empty() || value->front() != '/') return std::nullopt;
    return std::filesystem::path(*value);
}

// Unlike the XDG variables, a home folder is not required to be absolute; only an empty one is
// passed over.
std::optional<std::filesystem::path> Home(const AppEnvironment& environment) {
    if (environment.home && !environment.home->empty())
        return std::filesystem::path(*environment.home);
    if (environment.accountHome && !environment.accountHome->empty()) {
        return std::filesystem::path(*environment.accountHome);
    }
    return std::nullopt;
}

// $variable/zfps, else <home>/<fallback>/zfps.
std::optional<std::filesystem::path> XdgFolder(const AppEnvironment& environment,
                                               const std::optional<std::string>& variable,
                                               const char* variableName, const char* fallback,
                                               std::string* error) {
    // With a variable of "data" and a home of "/home/a", the relative value is dropped and the
    // fallback ".local/share" gives "/home/a/.local/share/zfps".
    if (auto base = Absolute(variable)) return *base / "zfps";
    if (auto home = Home(environment)) return *home / fallback / "zfps";
    if (error) {
        *error = std::string("cannot tell where to keep the game's files: ") + variableName +
                 " is not an absolute path and there is no home folder (HOME is unset and the "
                 "account names none)";
    }
    return std::nullopt;
}

}  // namespace

AppEnvironment AppEnvironment::FromProcess() {
    AppEnvironment environment;
    environment.xdgDataHome = Variable("XDG_DATA_HOME");
    environment.xdgStateHome = Variable("XDG_STATE_HOME");
    environment.home = Variable("HOME");
    // getpwuid returns null when the user id has no account entry, and its result lives in storage
    // that later calls may overwrite, so the folder is copied at once.
    if (const passwd* account = getpwuid(getuid()); account && account->pw_dir) {
        environment.accountHome = account->pw_dir;
    }
    return environment;
}

std::optional<AppPaths> AppPaths::Resolve(
    const AppEnvironment& environment, const std::optional<std::filesystem::path>& dataDirOverride,
    std::string* error) {
    AppPaths paths;
    // An override replaces only the data folder. The state folder is still looked up below, so
    // Resolve can fail for want of a home folder even when an override is given.
    if (dataDirOverride) {
        paths.dataDir = *dataDirOverride;
    } else if (auto data = XdgFolder(environment, environment.xdgDataHome, "XDG_DATA_HOME",
                                     ".local/share", error)) {
        paths.dataDir = *data;
    } else {
        return std::nullopt;
    }
    auto state =
        XdgFolder(environment, environment.xdgStateHome, "XDG_STATE_HOME", ".local/state", error);
    if (!state) return std::nullopt;
    paths.stateDir = *state;
    return paths;
}

Status AppPaths::EnsureWritableFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // A folder that already exists is not an error here, so calling this again is fine.
    std::filesystem::create_directories(folder, error);
    if (error)
        return Status::Failed("cannot create the folder " + folder.string() + ": " +
                              error.message());
    if (!std::filesystem::is_directory(folder, error)) {
        return Status::Failed("cannot use " + folder.string() + " as a folder: it is a file");
    }
    // Permission bits alone do not say it (root ignores them, read-only mounts do not show in
    // them), so actually try.
    std::filesystem::path probe = folder / (".zfps-probe-" + std::to_string(getpid()));
    // The process id keeps two running copies from using the same probe, and O_TRUNC accepts one
    // left behind by an earlier run. Nothing is written to it, so success shows that files can be
    // created, not that there is room for data.
    int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) {
        return Status::Failed("cannot write in the folder " + folder.string() + ": " +
                              std::generic_category().message(errno));
    }
    close(fd);
    unlink(probe.c_str());
    return Status::Done();
}
