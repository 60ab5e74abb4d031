/*
 * Keeps a table of commands by name and uses it in two passes. Loading splits the text, matches
 * each line to a command, counts its arguments and runs the command's check, which has no runtime
 * to look at; a line that passes becomes a step. Running walks the steps in order, logs each one,
 * offers it to a replay recorder unless it runs frames itself, and executes it. Checks and
 * commands report trouble as text, where an empty string means success. Commands have to be added
 * before a script is loaded, since the steps point into the table.
 */
#include "platform/automation/ScriptDriver.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/automation/Replay.h"
#include "platform/automation/SceneDump.h"
#include "platform/runtime/OperationRegistry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/ScenePaths.h"
#include "state/SaveStore.h"

namespace {

// Joins the words from index `from` on with single spaces; past the end it gives an empty text.
// Quotes are not put back, so the result is for messages only; ScriptLineOf makes text that can be
// parsed again.
std::string Joined(const ScriptDriver::Args& words, size_t from) {
    std::string text;
    for (size_t i = from; i < words.size(); ++i) text += (i > from ? " " : "") + words[i];
    return text;
}

// Digits with an optional sign: a whole number, whether or not an int holds it.
bool IsWholeNumber(std::string_view word) {
    if (!word.empty() && (word.front() == '+' || word.front() == '-')) word.remove_prefix(1);
    return !word.empty() && word.find_first_not_of("0123456789") == std::string_view::npos;
}

// Tells a number that is too big from a word that is no number: "3000000000" fails ParseIntWord
// but is all digits, so it is reported as out of range, while "12x" is reported as not a whole
// number.
std::string CheckInt(const std::string& word, const char* what) {
    if (ParseIntWord(word)) return "";
    if (IsWholeNumber(word)) {
        return std::string(what) + " is out of range (" +
               std::to_string(std::numeric_limits<int>::min()) + " to " +
               std::to_string(std::numeric_limits<int>::max()) + "), not " + word;
    }
    return std::string(what) + " must be a whole number, not \"" + word + "\"";
}

// The longest `seconds` a script may ask for: a year of game time, whose frames an int counts.
constexpr int kMaxScriptSeconds = 365 * 24 * 3600;

// The command as a script line that reads back the same: every argument quoted.
std::string ScriptLineOf(const ScriptDriver::Command& command, const ScriptDriver::Args& args) {
    // The name stays unquoted so that a two-word name such as "set int" splits into its two words
    // again. Quoting each argument keeps spaces, `#` and empty words intact.
    std::string line = command.name;
    for (const std::string& arg : args) {
        line += " \"";
        for (char c : arg) {
            // SplitScript undoes exactly these two escapes: the argument a"b is written as "a\"b"
            // and read back as a"b.
            if (c == '"' || c == '\\') line += '\\';
            line += c;
        }
        line += '"';
    }
    return line;
}

std::string CheckFloat(const std::string& word, const char* what) {
    return ParseFloatWord(word) ? ""
                                : std::string(what) + " must be a number, not \"" + word + "\"";
}

// Stream formatting drops trailing zeros, so 0.5 reads "0.5" in a message where std::to_string
// would give "0.500000".
std::string FormatFloat(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Turns a call's argument word into the operation's argument; objects resolve at run time.
std::string ParseCallArg(const Operation& op, const ScriptDriver::Args& args,
                         const Runtime* runtime, OperationArg* arg) {
    // The first argument is the operation's own name, so an argument for it is there only from the
    // second word on.
    bool given = args.size() > 1;
    if (op.arg == Operation::Arg::None) {
        if (given) return op.name + " takes no argument";
        *arg = std::monostate{};
        return "";
    }
    if (!given) return op.name + " takes " + ArgName(op.arg);
    const std::string& word = args[1];
    switch (op.arg) {
        case Operation::Arg::Int:
            if (auto v = ParseIntWord(word))
                *arg = *v;
            else
                return op.name + " takes a whole number, not \"" + word + "\"";
            break;
        case Operation::Arg::Float:
            if (auto v = ParseFloatWord(word))
                *arg = *v;
            else
                return op.name + " takes a number, not \"" + word + "\"";
            break;
        case Operation::Arg::String:
            *arg = word;
            break;
        case Operation::Arg::Object:
            // `call` comes here twice. At load time the runtime is null, so an object's name goes
            // unchecked and `arg` is left as it was; at run time the name is looked up in the
            // scene as it then stands, and a failed lookup becomes the command's error.
            if (runtime) {
                std::string error;
                SceneObject* target = ResolveTarget(*runtime, word, &error);
                if (!target) return op.name + ": " + error;
                *arg = Ref<SceneObject>(target);
            }
            break;
        case Operation::Arg::None:
            break;
    }
    return "";
}

}  // namespace

// Only a reference to the stream is kept, and `dump` writes to it while a script runs, so the
// stream must outlive the driver.
ScriptDriver::ScriptDriver(const OperationRegistry& operations, std::ostream& out) : out(out) {
    AddBuiltIns(operations);
}

void ScriptDriver::Add(Command command) {
    // The key is copied out first because the command itself is moved in the same call.
    std::string name = command.name;
    commands.insert_or_assign(std::move(name), std::move(command));
}

// Each entry gives name, usage, least and greatest argument count, check and action, then whether
// it runs frames. An action may index and dereference its arguments freely because Load has
// already applied the counts and the check to the same words; loosening a check means guarding the
// action too.
void ScriptDriver::AddBuiltIns(const OperationRegistry& operations) {
    Add({"frames", "N", 1, 1,
         [](const Args& a) {
             if (auto n = ParseIntWord(a[0]); !n || *n < 0)
                 return "N must be a whole number ≥ 0, not \"" + a[0] + "\"";
             return std::string();
         },
         [](Runtime& rt, const Args& a) {
             int n = *ParseIntWord(a[0]);
             // Every frame gets the fixed step, so the count alone decides how much time is asked
             // for. A quit request ends the loop early without being a failure, and `frames 0`
             // runs nothing.
             for (int i = 0; i < n && !rt.quitRequested(); ++i) rt.Frame(rt.time.fixedDeltaTime);
             return std::string();
         },
         true});
    Add({"seconds", "S", 1, 1,
         [](const Args& a) {
             auto s = ParseFloatWord(a[0]);
             if (!s || *s < 0) return "S must be a number ≥ 0, not \"" + a[0] + "\"";
             // The bound itself is allowed: 31536000 passes, and anything above it is refused
             // before a frame has run.
             if (*s > kMaxScriptSeconds) {
                 return "S is out of range (0 to " + std::to_string(kMaxScriptSeconds) +
                        " seconds), not " + a[0];
             }
             return std::string();
         },
         [](Runtime& rt, const Args& a) {
             rt.RunFor(*ParseFloatWord(a[0]));
             return std::string();
         },
         true});
    // The check can only tell that the index is an int; whether a scene has it is known when the
    // command runs.
    Add({"scene", "INDEX", 1, 1, [](const Args& a) { return CheckInt(a[0], "INDEX"); },
         [](Runtime& rt, const Args& a) {
             int index = *ParseIntWord(a[0]);
             return rt.LoadSceneNow(index) ? std::string() : "no scene has build index " + a[0];
         }});

    Add({"set int", "KEY VALUE", 2, 2, [](const Args& a) { return CheckInt(a[1], "VALUE"); },
         [](Runtime& rt, const Args& a) {
             rt.store().SetInt(a[0], *ParseIntWord(a[1]));
             return std::string();
         }});
    Add({"set float", "KEY VALUE", 2, 2, [](const Args& a) { return CheckFloat(a[1], "VALUE"); },
         [](Runtime& rt, const Args& a) {
             rt.store().SetFloat(a[0], *ParseFloatWord(a[1]));
             return std::string();
         }});
    // Any text is a valid string, so there is no check beyond the two-argument count.
    Add({"set string", "KEY VALUE", 2, 2, nullptr, [](Runtime& rt, const Args& a) {
             rt.store().SetString(a[0], a[1]);
             return std::string();
         }});

    Add({"expect int", "KEY VALUE", 2, 2, [](const Args& a) { return CheckInt(a[1], "VALUE"); },
         [](Runtime& rt, const Args& a) {
             int expected = *ParseIntWord(a[1]), actual = rt.store().GetInt(a[0]);
             if (expected == actual) return std::string();
             return "\"" + a[0] + "\": expected " + a[1] + ", actual " + std::to_string(actual);
         }});
    Add({"expect float", "KEY VALUE", 2, 2, [](const Args& a) { return CheckFloat(a[1], "VALUE"); },
         [](Runtime& rt, const Args& a) {
             float expected = *ParseFloatWord(a[1]), actual = rt.store().GetFloat(a[0]);
             // The tolerance is absolute and includes its limit: against an expected 0.3, an
             // actual 0.30005 passes and 0.3002 fails. Near 10000 neighbouring floats lie further
             // apart than this, so there the values must be equal.
             if (std::abs(expected - actual) <= 1e-4f) return std::string();
             return "\"" + a[0] + "\": expected " + a[1] + ", actual " + FormatFloat(actual);
         }});
    Add({"expect string", "KEY VALUE", 2, 2, nullptr, [](Runtime& rt, const Args& a) {
             std::string actual = rt.store().GetString(a[0]);
             if (actual == a[1]) return std::string();
             return "\"" + a[0] + "\": expected \"" + a[1] + "\", actual \"" + actual + "\"";
         }});

    // The lambdas copy this pointer, so the registry must live as long as `call` may be checked or
    // run.
    const OperationRegistry* ops = &operations;
    Add({"call", "Type.Operation [ARG]", 1, 2,
         [ops](const Args& a) {
             const Operation* op = ops->Find(a[0]);
             if (!op) return "no operation is named " + a[0];
             OperationArg arg;
             return ParseCallArg(*op, a, nullptr, &arg);
         },
         [ops](Runtime& rt, const Args& a) {
             const Operation* op = ops->Find(a[0]);
             OperationArg arg;
             // The check found this name in the same registry, so `op` is not null here. The
             // argument is parsed again because the check threw its result away and could not
             // resolve objects.
             if (std::string error = ParseCallArg(*op, a, &rt, &arg); !error.empty()) return error;
             // The runtime's own registry holds the callable; the checked one may be a twin.
             const Operation* live = rt.operations().Find(a[0]);
             if (!live) return "the running game has no operation " + a[0];
             Status status = OperationRegistry::InvokeOnScene(*live, rt, arg);
             return status.ok() ? std::string() : status.message();
         }});

    Add({"dump", "[FILE]", 0, 1, nullptr, [this](Runtime& rt, const Args& a) {
             // Stored strings are the player's bytes, not always UTF-8: bad bytes print as U+FFFD.
             std::string text =
                 DumpScene(rt).dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
             // Without a file name the dump goes to the driver's stream; with one it replaces that
             // file's contents.
             if (a.empty()) {
                 out << text << '\n';
                 return std::string();
             }
             std::ofstream file(a[0]);
             file << text << '\n';
             // Closing before the test flushes the buffer, so a write that fails only at the end
             // is reported too. A file that did not open fails the same test.
             file.close();
             return file ? std::string() : "cannot write the dump to \"" + a[0] + "\"";
         }});
}

// Tries the first two words as a name before the first alone. `expect int lives 3` matches "expect
// int" and leaves two arguments; `frames 10` finds no "frames 10" and falls back to "frames".
// There must be at least one word, which SplitScript ensures by dropping empty lines. `nameWords`
// is set only on a match.
const ScriptDriver::Command* ScriptDriver::Match(const Args& words, size_t* nameWords) const {
    if (words.size() >= 2) {
        auto it = commands.find(words[0] + " " + words[1]);
        if (it != commands.end()) {
            *nameWords = 2;
            return &it->second;
        }
    }
    auto it = commands.find(words[0]);
    if (it == commands.end()) return nullptr;
    *nameWords = 1;
    return &it->second;
}

bool ScriptDriver::HasKinds(const std::string& word) const {
    // In the sorted table, the first key not below "expect " is one that starts with it, if there
    // is one. The trailing space matters: without it "fra" would count as a word with kinds
    // because of "frames".
    auto it = commands.lower_bound(word + " ");
    return it != commands.end() && it->first.starts_with(word + " ");
}

// Goes on after a bad line so that one pass collects the faults of them all; only an open quote
// ends it at once, as the text then cannot be split. Good lines are kept as steps even when others
// fail, so Run is for use only after this has succeeded.
Status ScriptDriver::Load(std::string_view text, const std::string& name) {
    fileName = name;
    steps.clear();
    std::string splitError;
    int splitLine = 0;
    auto lines = SplitScript(text, &splitError, &splitLine);
    if (!lines)
        return Status::Failed(fileName + ":" + std::to_string(splitLine) + ": " + splitError);

    std::string faults;
    for (const ScriptLine& line : *lines) {
        auto fault = [&](const std::string& why) {
            // The line break goes before each fault but the first, so the message has none at its
            // end.
            faults += (faults.empty() ? "" : "\n") + fileName + ":" + std::to_string(line.number) +
                      ": " + why;
        };
        size_t nameWords = 0;
        const Command* command = Match(line.words, &nameWords);
        if (!command) {
            const std::string& first = line.words[0];
            if (!HasKinds(first)) {
                fault("unknown command \"" + first + "\"");
            } else if (line.words.size() < 2) {
                fault(first + " needs a kind");
            } else {
                fault("unknown kind \"" + line.words[1] + "\" for " + first);
            }
            continue;
        }
        // What follows the name is the argument list, whether the name took one word or two.
        Args args(line.words.begin() + long(nameWords), line.words.end());
        std::string usage = command->name + (command->usage.empty() ? "" : " " + command->usage);
        if (args.size() < command->minArgs) {
            fault("missing argument: " + usage);
            continue;
        }
        if (args.size() > command->maxArgs) {
            // Only the surplus is quoted: `frames 10 20` allows one argument, so the message shows
            // "20".
            fault("too many words after " + command->name + " (\"" +
                  Joined(args, command->maxArgs) + "\"): " + usage);
            continue;
        }
        if (command->check) {
            if (std::string why = command->check(args); !why.empty()) {
                fault(command->name + ": " + why);
                continue;
            }
        }
        // The pointer stays good while other commands are added, since map entries do not move.
        // Replacing this command would change it under arguments that the old check approved.
        steps.push_back({line.number, command, std::move(args)});
    }
    return faults.empty() ? Status::Done() : Status::Failed(faults);
}

Status ScriptDriver::LoadFile(const std::string& path) {
    std::ifstream file(path);
    if (!file) return Status::Failed(path + ": cannot read the script");
    std::stringstream text;
    text << file.rdbuf();
    // The path doubles as the script's name, so faults and log lines start with it.
    return Load(text.str(), path);
}

Status ScriptDriver::Run(Runtime& runtime) {
    for (const Step& step : steps) {
        // A quit request between steps ends the script as a success, with the remaining steps
        // skipped.
        if (runtime.quitRequested()) break;
        std::string where = fileName + ":" + std::to_string(step.line);
        std::string words = step.command->name;
        if (!step.args.empty()) words += " " + Joined(step.args, 0);
        runtime.log().Line("[script] " + where + ": " + words);
        if (ReplayRecorder* recorder = runtime.GetService<ReplayRecorder>();
            recorder && !step.command->runsFrames) {
            // Handed over before it runs, so a command that then fails has been passed on as well.
            // The recorder gets the quoted form, because the joined words in the log lose where an
            // argument ends.
            recorder->Command(runtime, ScriptLineOf(*step.command, step.args));
        }
        if (std::string why = step.command->run(runtime, step.args); !why.empty()) {
            return Status::Failed(where + ": " + step.command->name + ": " + why);
        }
    }
    return Status::Done();
}
