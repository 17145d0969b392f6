/*
 * A catalogue item with a head picture, stored under m_Head after the common fields as a path
 * object or null.
 */
#pragma once
#include "game/collection/Data.h"

class HeadData : public Data {
  public:
    using Data::Data;

    // Head picture of the character.
    const engine::SpriteRef& Head() const { return m_Head; }
    void SetHead(engine::SpriteRef value) { m_Head = std::move(value); }

    void WriteFields(engine::json::Value& out) const override {
        Data::WriteFields(out);
        out["m_Head"] = PictureRef(m_Head);
    }

  private:
    engine::SpriteRef m_Head;
};
