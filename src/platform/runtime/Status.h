#pragma once

#include <string>
#include <utility>

// The outcome of an operation that can fail for a reason worth telling the player or a log:
// done, done in part (with what was left undone), or failed (with why). A result nobody reads
// is a failure nobody hears of, so ignoring one does not compile quietly.
class [[nodiscard]] Status {
public:
    enum class Kind { Done, Partial, Failed };

    static Status Done() { return Status(Kind::Done, {}); }
    static Status Partial(std::string why) { return Status(Kind::Partial, std::move(why)); }
    static Status Failed(std::string why) { return Status(Kind::Failed, std::move(why)); }

    Kind kind() const { return kind_; }
    bool ok() const { return kind_ != Kind::Failed; }
    bool complete() const { return kind_ == Kind::Done; }
    const std::string& message() const { return message_; }

private:
    Status(Kind kind, std::string message) : kind_(kind), message_(std::move(message)) {}
    Kind kind_;
    std::string message_;
};
