/*
 * Turns a scene object into a textual path and finds an object again from such text. Both
 * directions read siblings through the same helper and count same-named ones in the same order, so
 * an index written by one means the same position to the other. Nothing is cached: an index holds
 * only while the same-named siblings before the object stay as they are. Lookups that fail return
 * null and write the reason through the error pointer, which must not be null.
 */
#include "platform/runtime/ScenePaths.h"

#include <charconv>
#include <vector>

#include "platform/runtime/Runtime.h"

namespace {

// Returns by value because the root list has to be built from objects into transforms; a null
// parent stands for the scene root.
const std::vector<Transform*> SiblingsOf(const Runtime& runtime, const Transform* parent) {
    if (parent) return parent->children();
    std::vector<Transform*> roots;
    for (SceneObject* root : runtime.roots()) roots.push_back(&root->transform());
    return roots;
}

std::string Segment(const SceneObject& object) {
    const Transform* parent = object.transform().parent();
    int index = 0, sameName = 0;
    for (Transform* sibling : SiblingsOf(object.runtime(), parent)) {
        if (sibling->gameObject().name != object.name) continue;
        // The count so far is the number of same-named siblings before this one: among A, B, A the
        // last gives "A[1]", while B stays plain "B".
        if (&sibling->gameObject() == &object) index = sameName;
        sameName += 1;
    }
    return sameName > 1 ? object.name + "[" + std::to_string(index) + "]" : object.name;
}

// Splits "Name[3]" into "Name" and 3; a segment without an index gives -1.
std::pair<std::string_view, int> SplitIndex(std::string_view segment) {
    if (segment.size() < 3 || segment.back() != ']') return {segment, -1};
    size_t open = segment.rfind('[');
    if (open == std::string_view::npos) return {segment, -1};
    int index = -1;
    // For "Name[3]" the size is 7 and the bracket is at 4, so one digit is taken.
    auto digits = segment.substr(open + 1, segment.size() - open - 2);
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // Empty brackets, trailing characters, overflow and negative numbers all leave the segment
    // whole, to be matched as a plain name.
    if (ec != std::errc() || end != digits.data() + digits.size() || index < 0)
        return {segment, -1};
    return {segment.substr(0, open), index};
}

SceneObject* ResolvePath(const Runtime& runtime, std::string_view path, std::string* error) {
    const Transform* parent = nullptr;
    SceneObject* current = nullptr;
    std::string walked;
    while (true) {
        size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        auto [name, index] = SplitIndex(segment);
        std::vector<SceneObject*> matches;
        for (Transform* t : SiblingsOf(runtime, parent)) {
            if (t->gameObject().name == name) matches.push_back(&t->gameObject());
        }
        std::string where = walked.empty() ? "at the scene root" : "under \"" + walked + "\"";
        if (index < 0 && matches.size() > 1) {
            *error = std::to_string(matches.size()) + " objects named \"" + std::string(name) +
                     "\" " + where + "; add [k] to pick one";
            return nullptr;
        }
        // A missing index means the sole match; with no match at all, 0 fails the range check
        // below.
        size_t pick = index < 0 ? 0 : size_t(index);
        if (pick >= matches.size()) {
            *error = "no object \"" + std::string(segment) + "\" " + where;
            return nullptr;
        }
        current = matches[pick];
        parent = &current->transform();
        walked += (walked.empty() ? "" : "/") + std::string(segment);
        if (slash == std::string_view::npos) return current;
        path = path.substr(slash + 1);
    }
}

}  // namespace

std::string PathOf(const SceneObject& object) {
    std::string path = Segment(object);
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
        path = Segment(t->gameObject()) + "/" + path;
    }
    return path;
}

SceneObject* ResolveTarget(const Runtime& runtime, std::string_view target, std::string* error) {
    if (target.empty()) {
        *error = "an empty target";
        return nullptr;
    }
    // An indexed name without a slash, such as "Zombie[1]", is looked up among the roots only,
    // whereas a plain name is searched for at every depth.
    if (target.find('/') != std::string_view::npos || SplitIndex(target).second >= 0) {
        return ResolvePath(runtime, target, error);
    }
    std::vector<SceneObject*> named;
    runtime.ForEachObject([&](SceneObject& o) {
        if (o.name == target) named.push_back(&o);
    });
    if (named.size() == 1) return named.front();
    if (named.empty()) {
        *error = "no object named \"" + std::string(target) + "\" in the scene";
    } else {
        *error = std::to_string(named.size()) + " objects are named \"" + std::string(target) +
                 "\"; use a path such as \"" + PathOf(*named.front()) + "\"";
    }
    return nullptr;
}
