#pragma once
#include "engine/core/Scene.h"

// The objects that live for the whole run: the collection registry with its catalogues, the scene
// loader, the sound manager and the online profile. Every scene adds them; the copies a later scene
// brings destroy themselves, so the first ones, with their state, stay.
void AddPersistentObjects(engine::Scene& scene);
