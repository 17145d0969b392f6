#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// An editable one-line text. A click focuses it; while focused the UI system feeds it the frame's
// typed text and keys: Backspace removes one character, Enter ends editing, and so does a press
// anywhere else. One field is focused at a time; hiding the field drops its focus without onEndEdit.
class InputField : public Component, public PointerClickHandler {
  public:
    Ref<Text> textComponent;  // shows the text
    Ref<Text> placeholder;    // shown while the text is empty
    int characterLimit = 0;   // in characters (not bytes); 0 = no limit
    bool interactable = true;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return m_Text; }
    // Cut to characterLimit; onValueChanged runs when the text changes.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);

    bool isFocused() const;
    void ActivateInputField();
    // Ends editing (onEndEdit with the text) if this field has the focus.
    void DeactivateInputField();
    static InputField* Focused();

    // One frame of keyboard input; the UI system calls it for the focused field.
    void ProcessKeyboard();

    void OnPointerClick(const PointerEventData& e) override;
    void OnStart() override { UpdateDisplay(); }
    void OnUpdate() override;
    void OnDisable() override;

  private:
    void UpdateDisplay();
    std::string m_Text;
    bool m_CaretShown = false;
};

// UTF-8 helpers used by text entry.
size_t Utf8Length(const std::string& s);
void Utf8PopBack(std::string& s);

}  // namespace engine
