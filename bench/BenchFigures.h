#pragma once

#include <string>

// The figures a benchmark program hands to tools/bench: named numbers ("store.write_us.p50")
// merged into one flat JSON object shared by every bench program.

// Records a figure; a later value of the same name replaces the earlier one.
void RecordFigure(const std::string& name, double value);

// The whole main of a bench program. Takes "--figures FILE" (or "--figures=FILE") off the
// command line, runs the benchmarks with Google Benchmark's own options, records every user
// counter whose name contains a '.' as a figure, prints all figures as a table, and merges them
// into FILE when given (existing names are overwritten, others kept). Returns the exit code.
int RunBenchmarks(int argc, char** argv);
