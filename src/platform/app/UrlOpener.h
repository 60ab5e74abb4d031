#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Status.h"

class Log;

// Hands validated web links to the desktop's opener program ("xdg-open"), which starts the
// user's browser. The program is started directly with the link as its one argument: no shell
// ever sees the link.
class UrlOpener {
public:
    // headless: links are only logged ("would open …"), nothing is started. `program` is looked
    // up on PATH. The log must outlive the opener.
    UrlOpener(Log& log, bool headless, std::string program = "xdg-open");
    ~UrlOpener();
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // Refuses (Failed, logged with the reason, nothing opened) any link ValidateUrl refuses.
    // Otherwise logs it and starts the program, without waiting for it; Failed, logged, when it
    // cannot be started.
    Status Open(std::string_view url);

    // Collects openers that have finished so that none lingers; cheap, called every frame.
    void ReapFinished();
    // Openers started and not yet collected.
    int running() const { return int(children.size()); }

private:
    Log& log;
    bool headless;
    std::string program;
    std::vector<pid_t> children;
};
