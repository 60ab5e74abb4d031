/*
 * Starts the game as a child process with stdout and stderr joined in one pipe, collects what it
 * prints and turns its end into an exit code. Each run goes through Spawn, then reads the pipe,
 * then waits for the child.
 */
#include "support/ZfpsProcess.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace {

struct Child {
    pid_t pid = -1;
    int output = -1;
};

using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;

Child Spawn(const std::filesystem::path& home, const std::vector<std::string>& args,
            long fileSizeLimit, const Environment& environment, bool headless = true) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        // Both streams share the pipe, so messages keep the order in which they were written.
        dup2(pipeFds[1], STDOUT_FILENO);
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        setenv("XDG_STATE_HOME", (home / "state").c_str(), 1);
        setenv("XDG_DATA_HOME", (home / "xdg-data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Applied after the defaults above, so a test can replace or remove any of them.
        for (const auto& [name, value] : environment) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        if (fileSizeLimit >= 0) {
            // The hard limit is lowered with the soft one, so an unprivileged child cannot raise
            // it again.
            rlimit limit{rlim_t(fileSizeLimit), rlim_t(fileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        std::vector<std::string> all{ZFPS_BINARY};
        if (headless) all.push_back("--headless");
        if (std::find(args.begin(), args.end(), "--data-dir") == args.end()) {
            all.insert(all.end(), {"--data-dir", (home / "data").string()});
        }
        all.insert(all.end(), args.begin(), args.end());
        // These pointers refer to the strings in `all`, which must not change from here on; execv
        // needs the null at the end.
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(ZFPS_BINARY, argv.data());
        // Reached only when execv fails. _exit keeps the forked copy from running the test
        // program's exit handlers or flushing its buffers.
        _exit(127);
    }
    // The parent has to drop its write end, or reading would never reach the end of the output.
    close(pipeFds[1]);
    return {pid, pipeFds[0]};
}

int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    // A child that exits with 3 gives 3; one ended by a signal gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ZfpsProcess::Result Finish(const Child& child) {
    ZfpsProcess::Result result;
    char buffer[4096];
    ssize_t n;
    // Drains the pipe before waiting: a child blocked on a full pipe would never exit.
    while ((n = read(child.output, buffer, sizeof buffer)) > 0)
        result.output.append(buffer, size_t(n));
    close(child.output);
    result.exitCode = Wait(child.pid);
    return result;
}

}  // namespace

ZfpsProcess::ZfpsProcess(std::filesystem::path home) : home(std::move(home)) {}

ZfpsProcess::Result ZfpsProcess::Run(const std::vector<std::string>& args) const {
    return Finish(Spawn(home, args, fileSizeLimit, environment));
}

ZfpsProcess::Result ZfpsProcess::RunWindowed(const std::vector<std::string>& args) const {
    return Finish(Spawn(home, args, fileSizeLimit, environment, false));
}

ZfpsProcess::Result ZfpsProcess::RunAndKillAfter(const std::vector<std::string>& args,
                                                 const std::string& marker) const {
    Child child = Spawn(home, args, fileSizeLimit, environment);
    Result result;
    char buffer[4096];
    ssize_t n;
    // Searches everything gathered so far, so a marker split across two reads is still found. The
    // loop also ends when the output does, even if the marker never came.
    while (result.output.find(marker) == std::string::npos &&
           (n = read(child.output, buffer, sizeof buffer)) > 0) {
        result.output.append(buffer, size_t(n));
    }
    kill(child.pid, SIGKILL);
    close(child.output);
    result.exitCode = Wait(child.pid);
    return result;
}

std::filesystem::path ZfpsProcess::WriteScript(const std::string& name,
                                               const std::string& text) const {
    std::filesystem::path file = home / name;
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before a run opens it.
    std::ofstream(file) << text;
    return file;
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zfps-test-XXXXXX").string();
    // Fails the test here, with the reason, rather than crash on the null mkdtemp hands back.
    if (!mkdtemp(pattern.data())) {
        throw std::system_error(errno, std::generic_category(), "cannot make " + pattern);
    }
    // mkdtemp has replaced the X characters in place, so the pattern now holds the real folder
    // name.
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The error_code form does not throw on a failed removal, which matters inside a destructor.
    std::filesystem::remove_all(path_, ignored);
}
