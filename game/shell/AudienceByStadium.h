#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "game/shell/AudienceData.h"

// One crowd position of a stadium: the group of looks it uses and the object whose children are
// its picture layers.
struct Audience {
    int idGroup = 0;
    engine::Ref<engine::GameObject> audience;
};

// The stadium's crowd: every few seconds each position swaps to another look of its group, so the
// stands move; the shirt layers (odd children) wear one colour drawn when the stadium starts.
class AudienceByStadium : public engine::Component {
  public:
    std::vector<Audience> groupAudience;

    void OnStart() override;
    void OnUpdate() override;

    // Swaps every position to its next look now (what the timer does).
    void ChangeSprites();

    int RandomColor() const { return m_RandomColor; }
    int RandomIndex() const { return m_RandomIndex; }
    float m_TimeMinChangeSprite = 2.f;

  private:
    void ColorAudience();
    void NextLookIndex(int groupLooks);

    std::vector<GroupsAudienceSprite> m_ListAudienceSprite;
    int m_RandomColor = 0;
    int m_NumPosition = 0;
    std::vector<engine::Color> m_AudienceColor;
    int m_RandomIndex = 0;
    float m_CountTime = 0;
};
