#pragma once

#include <sys/types.h>
#include <string>

// A display that drawing tests can open windows on, without a screen: SDL's offscreen driver
// where it gives OpenGL 3.3, else a private Xvfb server started for the test program. Either way
// the environment is set so this process and the children it starts draw there.
class TestDisplay {
public:
    // Set up on first use, for the whole test program.
    static const TestDisplay& Get();
    ~TestDisplay();

    bool available() const { return reason_.empty(); }
    // Why there is none, for the skip message.
    const std::string& reason() const { return reason_; }

private:
    TestDisplay();
    std::string reason_;
    pid_t xvfb = -1;
};
