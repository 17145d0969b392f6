#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {
namespace {
Ref<InputField> g_Focused;

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

std::string CutToLimit(std::string s, int limit) {
    if (limit <= 0) return s;
    size_t count = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if (!IsContinuation(static_cast<unsigned char>(s[i])) && ++count > static_cast<size_t>(limit)) {
            s.resize(i);
            break;
        }
    return s;
}
}  // namespace

size_t Utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if (!IsContinuation(c)) ++n;
    return n;
}

void Utf8PopBack(std::string& s) {
    while (!s.empty() && IsContinuation(static_cast<unsigned char>(s.back()))) s.pop_back();
    if (!s.empty()) s.pop_back();
}

void InputField::SetTextWithoutNotify(std::string value) {
    m_Text = CutToLimit(std::move(value), characterLimit);
    UpdateDisplay();
}

void InputField::SetText(std::string value) {
    std::string before = m_Text;
    SetTextWithoutNotify(std::move(value));
    if (m_Text != before) onValueChanged.Invoke(m_Text);
}

bool InputField::isFocused() const {
    return g_Focused.get() == this;
}

InputField* InputField::Focused() {
    return g_Focused.get();
}

void InputField::ActivateInputField() {
    if (isFocused() || !interactable || !isActiveAndEnabled()) return;
    if (InputField* other = g_Focused.get()) other->DeactivateInputField();
    g_Focused = this;
    Input::SetTextInputWanted(true);
    UpdateDisplay();
}

void InputField::DeactivateInputField() {
    if (!isFocused()) return;
    g_Focused.reset();
    Input::SetTextInputWanted(false);
    m_CaretShown = false;
    UpdateDisplay();
    onEndEdit.Invoke(m_Text);
}

void InputField::ProcessKeyboard() {
    if (!isFocused()) return;
    if (!interactable || !isActiveAndEnabled()) {
        DeactivateInputField();
        return;
    }
    std::string value = m_Text;
    size_t length = Utf8Length(value);
    const std::string& typed = Input::TypedText();
    for (size_t i = 0; i < typed.size();) {
        unsigned char lead = static_cast<unsigned char>(typed[i]);
        size_t n = 1;
        while (i + n < typed.size() && IsContinuation(static_cast<unsigned char>(typed[i + n]))) ++n;
        bool control = lead < 0x20 || lead == 0x7F;  // one line: no newlines or tabs
        if (!control && (characterLimit <= 0 || length < static_cast<size_t>(characterLimit))) {
            value.append(typed, i, n);
            ++length;
        }
        i += n;
    }
    if (Input::GetKeyDown(Key::Backspace)) Utf8PopBack(value);
    SetText(std::move(value));
    if (Input::GetKeyDown(Key::Enter)) DeactivateInputField();
}

void InputField::OnPointerClick(const PointerEventData&) {
    if (interactable) ActivateInputField();
}

void InputField::OnUpdate() {
    bool caret = isFocused() && std::fmod(Time::unscaledTime, 1.0) < 0.5;
    if (caret != m_CaretShown) {
        m_CaretShown = caret;
        UpdateDisplay();
    }
}

void InputField::OnDisable() {
    // Hidden or torn down with its scene: drop the focus quietly. Calling onEndEdit here could
    // reach listeners whose objects the same teardown has already freed.
    if (!isFocused()) return;
    g_Focused.reset();
    Input::SetTextInputWanted(false);
    m_CaretShown = false;
    UpdateDisplay();
}

void InputField::UpdateDisplay() {
    if (Text* t = textComponent.get()) t->text = m_CaretShown ? m_Text + "|" : m_Text;
    if (Text* p = placeholder.get()) p->SetEnabled(m_Text.empty() && !isFocused());
}

}  // namespace engine
