/*
 * Validates a link, spawns the opener program on it and keeps the child's pid until waitpid has
 * collected it. Open adds pids and ReapFinished removes them, so a finished child stays a zombie
 * until the next ReapFinished.
 */
#include "platform/app/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "platform/app/Url.h"
#include "platform/runtime/Log.h"

extern char** environ;

UrlOpener::UrlOpener(Log& log, bool headless, std::string program)
    : log(log), headless(headless), program(std::move(program)) {}

UrlOpener::~UrlOpener() {
    // Takes in only children that have already ended; one still running is not waited for.
    ReapFinished();
}

Status UrlOpener::Open(std::string_view url) {
    // Copied because argv needs a writable, null-terminated string, which a string_view does not
    // promise.
    std::string link(url);
    Status valid = ValidateUrl(link);
    if (!valid.ok()) {
        log.Line("refused to open \"" + link + "\": " + valid.message());
        return valid;
    }
    if (headless) {
        log.Line("would open " + link);
        return Status::Done();
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The browser may outlive us by hours; it has no business holding our save or log files.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    char* argv[] = {program.data(), link.data(), nullptr};
    pid_t child = 0;
    // The error number is the return value; errno is not used.
    int error = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Status failed = Status::Failed("cannot start " + program + ": " + std::strerror(error));
        log.Line("could not open " + link + ": " + failed.message());
        return failed;
    }
    children.push_back(child);
    log.Line("opening " + link);
    return Status::Done();
}

void UrlOpener::ReapFinished() {
    std::erase_if(children, [](pid_t child) {
        int status = 0;
        pid_t done = waitpid(child, &status, WNOHANG);
        // waitpid gives 0 while the child runs, which keeps it listed; a negative result drops the
        // pid too, so it is not asked about forever.
        return done == child || done < 0;
    });
}
