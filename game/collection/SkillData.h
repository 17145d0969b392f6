#pragma once
#include "game/collection/Data.h"

class SkillData : public Data {
  public:
    using Data::Data;

    // Picture shown on the skill buttons and the skill choice.
    const engine::SpriteRef& Skill() const { return m_Skill; }
    void SetSkill(engine::SpriteRef value) { m_Skill = std::move(value); }

    void WriteFields(engine::json::Value& out) const override {
        Data::WriteFields(out);
        out["m_Skill"] = PictureRef(m_Skill);
    }

  private:
    engine::SpriteRef m_Skill;
};
