#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/common/PersistentSingleton.h"

// The registry of the collection for the whole run: the five catalogues and the configuration
// that several screens share. Every screen reaches a catalogue through GetSkinByType.
class DataCommon : public PersistentSingleton<DataCommon> {
  public:
    // The catalogue components, in any order.
    std::vector<engine::Ref<engine::Component>> listSkins;
    // Kick-off position of a character, indexed by the FieldPlay value of the side it defends.
    std::vector<engine::Vec3> characterPos;
    // An avatar id anywhere in the game is an index into this list.
    std::vector<engine::SpriteRef> listAvatar;
    // Coins paid at the end of a tournament, by how far the player got.
    std::vector<int> rewardTournament;

    // The first catalogue of class T in listSkins, or nullptr when there is none.
    template <class T>
    T* GetSkinByType() const {
        for (const auto& skin : listSkins)
            if (auto* match = dynamic_cast<T*>(skin.get())) return match;
        return nullptr;
    }
};
