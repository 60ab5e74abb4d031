/*
 * Walks the objects the runtime enumerates, turns each into a JSON record, then joins them with
 * the save store and the scene, frame and time they belong to. It only reads: the result is a
 * value of its own that the caller may print or write. A DumpFields service, where one runs, adds
 * details per object.
 */
#include "platform/automation/SceneDump.h"

#include "platform/automation/DumpFields.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/ScenePaths.h"
#include "state/SaveStore.h"

nlohmann::json DumpScene(const Runtime& runtime) {
    nlohmann::json objects = nlohmann::json::array();
    const DumpFields* described = runtime.GetService<DumpFields>();
    runtime.ForEachObject([&](SceneObject& o) {
        Vector3 p = o.transform().position();
        Vector3 r = o.transform().eulerAngles();
        nlohmann::json components = nlohmann::json::array();
        for (const auto& c : o.components()) components.push_back(c->typeName());
        objects.push_back({{"path", PathOf(o)},
                           {"name", o.name},
                           {"tag", o.tag},
                           {"layer", o.layer},
                           {"active", o.activeSelf()},
                           {"activeInHierarchy", o.activeInHierarchy()},
                           {"position", {p.x, p.y, p.z}},
                           {"rotation", {r.x, r.y, r.z}},
                           {"components", components}});
        // The "fields" key appears only when there is something in it: without the service an
        // empty object stands in and the key is left off.
        if (nlohmann::json fields = described ? described->Of(o) : nlohmann::json::object();
            !fields.empty())
            objects.back()["fields"] = std::move(fields);
    });
    nlohmann::json store = nlohmann::json::object();
    for (const SaveStore::Entry& e : runtime.store().Entries()) {
        // The visit keeps the stored type: an int 3 is dumped as 3, a string "3" as "3".
        std::visit([&](const auto& v) { store[e.key] = v; }, e.value);
    }
    return {{"scene", {{"index", runtime.sceneBuildIndex()}, {"name", runtime.sceneName()}}},
            {"frame", runtime.time.frameCount},
            {"time", runtime.time.time},
            {"objects", objects},
            {"store", store},
            {"unsaved", runtime.store().UnsavedReason()}};
}
