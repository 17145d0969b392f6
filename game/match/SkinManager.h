#pragma once
#include "game/collection/BallManager.h"
#include "game/collection/DataCommon.h"
#include "game/collection/HeadSkinManager.h"
#include "game/collection/ShoeSkinManager.h"
#include "game/collection/SkillManager.h"
#include "game/collection/StadiumManager.h"

// Looks up the equipped or an indexed catalogue item; every call asks the registry afresh and
// gives nothing when the catalogue is missing.
class SkinManager {
  public:
    const HeadData* GetHeadByIndex(int index = -1);
    const ShoeData* GetShoeByIndex(int index = -1);
    const BallData* GetBall();
    const StadiumData* GetStadium();
    const SkillData* GetSkill();

  private:
    template <class Catalogue>
    Catalogue* Find(engine::Ref<Catalogue>& cache);

    engine::Ref<HeadSkinManager> m_HeadData;
    engine::Ref<ShoeSkinManager> m_ShoeData;
    engine::Ref<BallManager> m_BallData;
    engine::Ref<StadiumManager> m_StadiumData;
    engine::Ref<SkillManager> m_SkillData;
};
