/*
 * Adds the match-ball picture to a catalogue item; the base writes its fields first, because it
 * replaces `out` with a new object.
 */
#pragma once
#include "game/collection/Data.h"

class BallData : public Data {
  public:
    using Data::Data;

    // Picture of the match ball.
    const engine::SpriteRef& Ball() const { return m_Ball; }
    void SetBall(engine::SpriteRef value) { m_Ball = std::move(value); }

    void WriteFields(engine::json::Value& out) const override {
        Data::WriteFields(out);
        out["m_Ball"] = PictureRef(m_Ball);
    }

  private:
    engine::SpriteRef m_Ball;
};
