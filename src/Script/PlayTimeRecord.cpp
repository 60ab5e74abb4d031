/*
 * Finds the runtime's play-time record, or adds a zeroed one when none exists.
 */
#include "Script/PlayTimeRecord.h"

#include "platform/runtime/Runtime.h"

PlayTimeRecord& PlayTimeRecord::Of(Runtime& runtime) {
    if (PlayTimeRecord* record = runtime.GetService<PlayTimeRecord>()) return *record;
    return runtime.AddService<PlayTimeRecord>();
}
