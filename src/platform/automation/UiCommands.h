#pragma once

class ScriptDriver;

// The script commands that work the UI and the touch controls:
//
//   tap TARGET                  press the control at that path or unique name the way a finger
//                               would: through the hit test at the centre of its rect. Fails,
//                               naming the object, when it is missing, hidden (itself or an
//                               ancestor), not a control, disabled, not interactable, off the
//                               screen, or covered by another object (named too).
//   input NAME VALUE            hold a touch-control input until changed: an axis takes a number,
//                               a button 0 or 1. Unknown names and bad values fail at load time.
//   expect active TARGET        the object is shown: itself and every ancestor active.
//   expect inactive TARGET      the object is hidden.
//   expect text TARGET "TEXT"   the visible text (colour tags removed) of the Text on the object,
//                               or else of the first Text under it.
//   expect field TARGET Component.field VALUE
//                               one field of the object's component as the dump shows it
//                               (DumpFields): numbers within 1e-4, true / false, "x,y,z" for a
//                               position, texts exactly.
//
// `input` needs the TouchInput service in the runtime; the others only the scene.
void AddUiCommands(ScriptDriver& driver);
