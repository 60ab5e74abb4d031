#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/xml/XmlSchema.h"

// One mission's definition in "Missions.xml": what the player is told to do, in order, the
// optional instruction cards of the training missions, and the three star texts (the HUD
// shows mission2 and mission3). The clear, xp and cash numbers are carried and not used.
struct Mission {
    std::optional<std::vector<std::string>> objective;
    std::optional<std::vector<std::string>> instructions;
    std::optional<std::string> mission1;
    std::optional<std::string> mission2;
    std::optional<std::string> mission3;
    int32_t clear1 = 0;
    int32_t clear2 = 0;
    int32_t clear3 = 0;
    int32_t xp1 = 0;
    int32_t xp2 = 0;
    int32_t xp3 = 0;
    int32_t cash1 = 0;
    int32_t cash2 = 0;
    int32_t cash3 = 0;

    // The written order of the fields.
    static void DescribeXml(XmlSchema<Mission>& xml) {
        xml.Texts("objective", &Mission::objective);
        xml.Texts("instructions", &Mission::instructions);
        xml.Text("mission1", &Mission::mission1);
        xml.Text("mission2", &Mission::mission2);
        xml.Text("mission3", &Mission::mission3);
        xml.Int("clear1", &Mission::clear1);
        xml.Int("clear2", &Mission::clear2);
        xml.Int("clear3", &Mission::clear3);
        xml.Int("xp1", &Mission::xp1);
        xml.Int("xp2", &Mission::xp2);
        xml.Int("xp3", &Mission::xp3);
        xml.Int("cash1", &Mission::cash1);
        xml.Int("cash2", &Mission::cash2);
        xml.Int("cash3", &Mission::cash3);
    }
};

// The root "Missions": entry n − 1 defines mission n.
struct MissionsAbstract {
    std::optional<std::vector<Mission>> mission;

    static void DescribeXml(XmlSchema<MissionsAbstract>& xml) {
        xml.Records("Mission", &MissionsAbstract::mission);
    }
};
