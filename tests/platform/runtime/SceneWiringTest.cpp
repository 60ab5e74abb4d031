/*
 * Checks how the runtime reports references that a scene builder left empty or whose object has
 * since gone. Bind fills a field and registers it with its owner, name and optional index. The
 * scene load then checks the registered fields, and later calls to Check look at them again.
 * Faults collect in a list that lasts until the next scene load.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/runtime/SceneWiring.h"
#include "support/TestRuntime.h"

namespace {

// Neither an object nor a component, so the sound field exercises binding through a plain pointer.
struct Clip {};

class Holder : public Component {
public:
    Ref<SceneObject> target;
    std::vector<Ref<SceneObject>> list;
    std::array<Ref<SceneObject>, 2> pair;
    const Clip* sound = nullptr;
};

// A scene whose builder binds the holder's fields to what `wire` gives, after the build.
struct WiredScene {
    TestRuntime rt;
    Holder* holder = nullptr;

    explicit WiredScene(std::function<void(Runtime&, Holder&)> wire) {
        // The builder keeps this pointer, so a WiredScene has to stay where it was constructed.
        rt->RegisterScene(0, "wired", [this, wire](Runtime& runtime) {
            SceneObject& root = runtime.CreateObject("Root");
            holder = &runtime.CreateObject("Holder", &root.transform()).AddComponent<Holder>();
            wire(runtime, *holder);
        });
        // Loads at once, so holder is set and the first check has been made by the time the
        // constructor returns.
        rt->LoadSceneNow(0);
    }
    const std::vector<std::string>& faults() { return rt->wiring().faults(); }
};

TEST(SceneWiring, ABuildReportsEachEmptyReferenceByComponentFieldAndPath) {
    const Clip clip;
    WiredScene scene([&](Runtime& runtime, Holder& holder) {
        Bind(holder, "target", holder.target, runtime.Find("Nowhere"));
        // Binding index 1 of an empty list grows it to two entries. Entry 0 was never bound, so it
        // is not reported although it is empty.
        Bind(holder, "list", holder.list, 1, &runtime.CreateObject("Second"));
        Bind(holder, "pair", holder.pair, 1, nullptr);
        Bind(holder, "sound", holder.sound, &clip);
    });
    EXPECT_EQ(scene.faults(), (std::vector<std::string>{"Holder.target at Root/Holder: empty",
                                                        "Holder.pair[1] at Root/Holder: empty"}));
    EXPECT_TRUE(scene.rt.Logged("scene wiring: Holder.target at Root/Holder: empty"));
    EXPECT_EQ(scene.holder->list.size(), 2u);
    EXPECT_EQ(scene.holder->sound, &clip);
}

TEST(SceneWiring, AWellWiredSceneReportsNothing) {
    WiredScene scene([](Runtime& runtime, Holder& holder) {
        Bind(holder, "target", holder.target, &runtime.CreateObject("Target"));
        for (size_t i = 0; i < 3; ++i) {
            // Using the current size as the index appends. The list may move its storage as it
            // grows, and the earlier bindings must still find their entries.
            Bind(holder, "list", holder.list, holder.list.size(), &runtime.CreateObject("Item"));
        }
    });
    EXPECT_TRUE(scene.faults().empty());
}

TEST(SceneWiring, AReferenceWhoseObjectIsDestroyedIsReportedOnceAsGone) {
    WiredScene scene([](Runtime& runtime, Holder& holder) {
        Bind(holder, "target", holder.target, &runtime.CreateObject("Target"));
    });
    scene.rt->Destroy(*scene.holder->target);
    scene.rt.Frames(1);
    scene.rt->wiring().Check(scene.rt.log);
    // The second check must not add the same fault again.
    scene.rt->wiring().Check(scene.rt.log);
    EXPECT_EQ(scene.faults(),
              (std::vector<std::string>{"Holder.target at Root/Holder: its object is gone"}));
}

TEST(SceneWiring, AnOwnerThatIsGoneAndTheNextSceneAreNotReportedAgainst) {
    WiredScene scene(
        [](Runtime&, Holder& holder) { Bind(holder, "target", holder.target, nullptr); });
    ASSERT_EQ(scene.faults().size(), 1u);
    scene.rt->Destroy(scene.holder->gameObject());
    scene.rt.Frames(1);
    scene.rt->wiring().Check(scene.rt.log);
    // The one fault is left from the build. With the holder destroyed, the check adds nothing for
    // its field.
    EXPECT_EQ(scene.faults().size(), 1u);
    scene.rt->RegisterScene(1, "empty", [](Runtime&) {});
    scene.rt->LoadSceneNow(1);
    EXPECT_TRUE(scene.faults().empty());
}

}  // namespace
