#pragma once
#include <string>

#include "engine/json/Json.h"

// The CPU opponent's avatar (an index into the avatar list) and display name; stored as JSON
// under "DataCPU" for a tournament match.
struct CPUData {
    int idAvatarCPU = 0;
    std::string nameCPU;

    CPUData() = default;
    CPUData(int idAvatar, std::string name) : idAvatarCPU(idAvatar), nameCPU(std::move(name)) {}
    bool operator==(const CPUData&) const = default;
};
PITCHSIDE_JSON_RECORD(CPUData, idAvatarCPU, nameCPU)
