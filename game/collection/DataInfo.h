#pragma once
#include <vector>

#include "engine/json/Json.h"
#include "game/collection/Data.h"

// The stored record of one catalogue: the selected index and the items in catalogue order.
template <class T>
struct DataInfo {
    int Index = 0;
    std::vector<T> Data;

    friend void PitchsideJsonWrite(engine::json::Value& out, const DataInfo& info) {
        out = engine::json::Value::object();
        out["Index"] = info.Index;
        engine::json::WriteValue(out["Data"], info.Data);
    }
};
