/*
 * Falls back to one shared empty StoreLinks, so callers need no null check.
 */
#include "Script/StoreLinks.h"

#include "platform/runtime/Runtime.h"

const StoreLinks& StoreLinks::Of(const Runtime& runtime) {
    static const StoreLinks none;
    const StoreLinks* links = runtime.GetService<StoreLinks>();
    return links ? *links : none;
}
