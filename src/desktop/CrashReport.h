#pragma once

#include <ctime>
#include <filesystem>

// When the game dies of a fatal signal (SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS) it writes
// "crash-<UTC yyyymmddThhmmssZ>.txt" into `folder` — the signal and a backtrace of the thread
// that died — and then dies of the same signal, so the shell and core dumps see the real cause.
// Call once at start-up with an existing folder (the log's); a later call moves the reports.
void InstallCrashReport(const std::filesystem::path& folder);

// The file name a crash at `when` (seconds since 1970, UTC) is written to. Async-signal-safe:
// it formats into `out` (at least 32 bytes) without locale or allocation.
void CrashFileName(std::time_t when, char* out);
