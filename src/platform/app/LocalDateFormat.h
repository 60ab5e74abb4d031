#pragma once

#include <locale>
#include <string>
#include <string_view>

#include "platform/app/LocalClock.h"
#include "platform/runtime/Status.h"

class Log;

// A moment read back from its text, or why it could not be.
struct DateTimeParse {
    Status status = Status::Done();
    SystemTime moment{};
    bool ok() const { return status.ok(); }
};

// Local dates and times as text in the user's culture: its general date and long time
// patterns ("%x %X" of the locale), in local time. What Format writes, Parse reads back to
// the second, as long as the culture has not changed in between.
class LocalDateFormat {
public:
    // `localeName` is a POSIX locale name; "" takes the user's environment (LC_ALL, LC_TIME,
    // LANG). A name the system does not have falls back to the classic "C" culture, with one
    // log line. The log must outlive this.
    explicit LocalDateFormat(Log& log, const std::string& localeName = "");

    // The culture in use ("C", "en_US.UTF-8", ...).
    std::string cultureName() const { return locale.name(); }

    // The moment in local time, to the second.
    std::string Format(SystemTime moment) const;
    // The moment written by Format. Text in another pattern, with anything after it, or naming
    // no real local time fails with "cannot parse" and the text; it never throws. In the hour
    // that repeats when summer time ends, the text is ambiguous and one of the two is taken.
    // Surrounding whitespace is ignored.
    DateTimeParse Parse(std::string_view text) const;

private:
    std::locale locale;
};
