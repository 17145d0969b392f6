/*
 * Writes the common fields of a catalogue item as JSON, with pictures and templates reduced to
 * small references, or null when unset.
 */
#include "game/collection/Data.h"

void Data::WriteFields(engine::json::Value& out) const {
    // Whatever `out` held before is dropped here.
    out = engine::json::Value::object();
    out["m_Price"] = m_Price;
    out["m_Name"] = m_Name;
    out["m_Description"] = m_Description;
    out["m_Icon"] = PictureRef(m_Icon);
    out["m_IsUnlocked"] = m_IsUnlocked;
}

engine::json::Value Data::PictureRef(const engine::SpriteRef& sprite) {
    if (!sprite) return nullptr;
    return engine::json::Value{{"path", sprite->path}};
}

engine::json::Value Data::TemplateRef(const engine::PrefabRef& prefab) {
    if (!prefab) return nullptr;
    return engine::json::Value{{"name", prefab->name()}};
}
