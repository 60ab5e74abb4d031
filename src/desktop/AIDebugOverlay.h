#pragma once

struct ImDrawList;
class Runtime;
struct WorldView;

// The "--debug-ai" drawing, over the world and under the UI: for every character, its position
// and agent radius (a ring at its feet), its eyes, its facing (blue), its line of sight from the
// eyes to its aim point (green when clear, red when something other than its target is in the
// way) and, with a target, a line to the target's look point (yellow). Draws nothing unless the
// runtime's AIDebug service has drawing on. Width and height: the viewport, pixels.
void DrawAIDebug(const Runtime& runtime, const WorldView& view, int width, int height,
                 ImDrawList& list);
