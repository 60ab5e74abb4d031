/*
 * Fills a runtime with a floor and randomly sized boxes, drawing from the caller's generator so
 * that its state decides the layout.
 */
#include "BenchLevel.h"

#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/runtime/Runtime.h"

void BuildBenchLevel(Runtime& r, std::mt19937& random) {
    std::uniform_real_distribution<float> spot(-kBenchLevelSize / 2 + 3, kBenchLevelSize / 2 - 3);
    std::uniform_real_distribution<float> extent(0.8f, 6.0f);
    std::uniform_real_distribution<float> rise(0.5f, 3.0f);
    SceneObject& floor = r.CreateObject("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().SetSize({kBenchLevelSize, 1, kBenchLevelSize});
    for (int i = 0; i < kBenchLevelBoxes; ++i) {
        SceneObject& box = r.CreateObject("Box" + std::to_string(i));
        float height = rise(random);
        // The braces fix the order of the draws, x before z. Half the height as y stands the box
        // on the floor's top at 0.
        box.transform().SetPosition({spot(random), height / 2, spot(random)});
        // Turns vary without using the generator: boxes 0 to 3 get 0, 37, 74 and 21 degrees.
        box.transform().SetEulerAngles({0, float(i * 37 % 90), 0});
        box.AddComponent<BoxCollider>().SetSize({extent(random), height, extent(random)});
    }
}
