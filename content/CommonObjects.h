#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/ButtonRow.h"
#include "game/shell/SoundManager.h"

// The objects that live for the whole run: the collection registry with its catalogues, the scene
// loader, the sound manager and the online profile. Every scene adds them; the copies a later scene
// brings destroy themselves, so the first ones, with their state, stay.
void AddPersistentObjects(engine::Scene& scene);

// The clip table of data/sounds.json's text: a list of {"type", "file"}; records of another shape
// are skipped, and anything but a list is logged and gives no sound.
std::vector<Sound> ParseSoundTable(std::string_view text);

// Lets a pad or the keyboard reach a panel's buttons (left to right), the focus starting on
// `start` each time the panel shows.
engine::ButtonRow* AddButtonRow(engine::GameObject& content, std::vector<engine::Button*> buttons, int start);

// Lets a pad or the keyboard reach every button under a panel's content, in two dimensions, the
// focus starting on `start` (or the one nearest the middle) each time the panel shows. A panel
// that opens by itself waits `armDelay` real seconds before taking a confirm.
engine::ButtonRow* AddFocusRow(engine::GameObject& content, engine::Button* start = nullptr,
                               float armDelay = 0);
