/*
 * Of finds or adds the runtime's record and fills it from the store once; later calls return it
 * without reading the store again.
 */
#include "Script/ExperienceRecord.h"

#include "platform/runtime/Runtime.h"
#include "state/SaveKeys.h"
#include "state/SaveStore.h"

ExperienceRecord& ExperienceRecord::Of(Runtime& runtime) {
    ExperienceRecord* record = runtime.GetService<ExperienceRecord>();
    if (!record) record = &runtime.AddService<ExperienceRecord>();
    // Checked apart from existence, since a record added elsewhere may still be unread.
    if (!record->loaded) record->Load(runtime.store());
    return *record;
}

void ExperienceRecord::Load(const SaveStore& store) {
    level = store.GetInt(keys::progress::expLevel);
    experience = store.GetFloat(keys::progress::CurExp);
    expNeeded = store.GetFloat(keys::progress::ReqExp);
    loaded = true;
}
