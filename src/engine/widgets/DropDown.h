#pragma once

#include "engine/widgets/Control.h"

namespace Engine
{
class Label;

// Shows one of several options; a tap opens the list of them all.
class DropDown : public Control
{
public:
    DESCRIBED(DropDown);

    Ref<Label> Caption;
    // Active while the list is open. Copies of Item, a hidden button with a label, are laid out beside it.
    Ref<SceneObject> List;
    Ref<Button> Item;
    // Above zero: the open list grows no taller than this. List is then a ScrollView whose content holds Item, and it
    // opens scrolled to the chosen option.
    float ListHeight = 0;

    WiredEvent<int> Changed;

    const std::vector<std::string>& Options() const { return _options; }
    void SetOptions(std::vector<std::string> options);
    int Value() const { return _value; }
    // Clamped to the options.
    void SetValue(int index, bool notify = true);

private:
    void Wake() override;
    void OnDisable() override;
    void Tap() override;
    void Close();
    void FitList();

    std::vector<std::string> _options;
    int _value = 0;
    std::vector<Ref<SceneObject>> _items;
};
}
