/*
 * Turns enum values into text through constant tables indexed by the integer value, so each table
 * must keep the order of its enum.
 */
#include "game/common/Enums.h"

#include <array>

std::string_view TypeAnimCharacterName(TypeAnimCharacter type) {
    static constexpr std::array<std::string_view, 9> names = {
        "Idle", "HeadKick", "FootKick", "PackoutKick", "Jump", "RunUp", "RunDown", "Kick", "FreezeSkill"};
    // A negative value becomes a huge size_t, so this one comparison rejects both ends.
    auto i = static_cast<size_t>(type);
    return i < names.size() ? names[i] : std::string_view();
}

std::string_view ElementTypeName(ElementType type) {
    static constexpr std::array<std::string_view, 6> names = {"Skill", "Stadium", "Character",
                                                              "Shoes", "Ball",    "Limit"};
    auto i = static_cast<size_t>(type);
    return i < names.size() ? names[i] : std::string_view();
}
