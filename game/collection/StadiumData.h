/*
 * Extends a catalogue item with a stadium prefab and a preview picture, and adds both to the
 * fields it writes out.
 */
#pragma once
#include "game/collection/Data.h"

class StadiumData : public Data {
  public:
    using Data::Data;

    // Builds the stadium of a match.
    const engine::PrefabRef& Stadium() const { return m_Stadium; }
    void SetStadium(engine::PrefabRef value) { m_Stadium = std::move(value); }
    const engine::SpriteRef& Preview() const { return m_Preview; }
    void SetPreview(engine::SpriteRef value) { m_Preview = std::move(value); }

    // The base fields go first. A catalogue reads only unlocked flags back from its items, so
    // these two references are not restored from a stored record.
    void WriteFields(engine::json::Value& out) const override {
        Data::WriteFields(out);
        out["m_Stadium"] = TemplateRef(m_Stadium);
        out["m_Preview"] = PictureRef(m_Preview);
    }

  private:
    engine::PrefabRef m_Stadium;
    engine::SpriteRef m_Preview;
};
