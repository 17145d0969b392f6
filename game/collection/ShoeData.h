/*
 * Extends a catalogue item with a shoe picture and an optional particle effect. The picture is
 * written as an object with its path, the effect as one with its name, and either as null when
 * unset.
 */
#pragma once
#include "game/collection/Data.h"

class ShoeData : public Data {
  public:
    using Data::Data;

    const engine::SpriteRef& Shoe() const { return m_Shoe; }
    void SetShoe(engine::SpriteRef value) { m_Shoe = std::move(value); }
    // The particle effect worn with the shoe; empty for a plain shoe.
    const engine::PrefabRef& Effect() const { return m_Effect; }
    void SetEffect(engine::PrefabRef value) { m_Effect = std::move(value); }

    void WriteFields(engine::json::Value& out) const override {
        Data::WriteFields(out);
        out["m_Shoe"] = PictureRef(m_Shoe);
        out["m_Effect"] = TemplateRef(m_Effect);
    }

  private:
    engine::SpriteRef m_Shoe;
    engine::PrefabRef m_Effect;
};
