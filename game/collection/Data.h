#pragma once
#include <string>

#include "engine/core/Prefab.h"
#include "engine/json/Json.h"
#include "engine/render/Sprite.h"

// One item of a catalogue: what every kind of collectable shares. The kinds add their own pictures
// and templates after these fields.
class Data {
  public:
    Data() = default;
    Data(int price, std::string name, std::string description, engine::SpriteRef icon, bool isUnlocked)
        : m_Price(price),
          m_Name(std::move(name)),
          m_Description(std::move(description)),
          m_Icon(std::move(icon)),
          m_IsUnlocked(isUnlocked) {}
    virtual ~Data() = default;
    Data(const Data&) = default;
    Data& operator=(const Data&) = default;

    int Price() const { return m_Price; }
    void SetPrice(int price) { m_Price = price; }
    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    const std::string& Description() const { return m_Description; }
    void SetDescription(std::string description) { m_Description = std::move(description); }
    const engine::SpriteRef& Icon() const { return m_Icon; }
    void SetIcon(engine::SpriteRef icon) { m_Icon = std::move(icon); }
    bool IsUnlocked() const { return m_IsUnlocked; }
    void SetIsUnlocked(bool isUnlocked) { m_IsUnlocked = isUnlocked; }

    // The stored form: the common fields, then the kind's own, in declaration order.
    virtual void WriteFields(engine::json::Value& out) const;

  protected:
    // Pictures and templates are written for the record's readers only; they are never read back,
    // the configured catalogue always wins.
    static engine::json::Value PictureRef(const engine::SpriteRef& sprite);
    static engine::json::Value TemplateRef(const engine::PrefabRef& prefab);

  private:
    int m_Price = 0;
    std::string m_Name;
    std::string m_Description;
    engine::SpriteRef m_Icon;
    bool m_IsUnlocked = false;
};

inline void PitchsideJsonWrite(engine::json::Value& out, const Data& item) {
    item.WriteFields(out);
}
