/*
 * Opens a list by cloning Item once per option, and destroys the clones on closing. A tap on the
 * control toggles the list, a tap on a clone closes it and sets the value, and a press outside
 * closes it too. While the list is open, _items holds the clones in the order of the options, so
 * one index serves both.
 */
#include "engine/widgets/DropDown.h"

#include "engine/assets/ContentFields.h"
#include "engine/input/Pointers.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/ScrollView.h"

namespace Engine
{
DESCRIBE(DropDown)
{
    BASE(Control);
    FIELDS(Caption, List, Item, ListHeight, Changed);
    FIELD(_options).Named("Options");
}

void DropDown::Wake()
{
    Control::Wake();
    Item->Owner().SetActive(false);
    Close();
    SetValue(_value, false);
    Pointers::Pressed.Subscribe(this, [this](SceneObject* hit) {
        if (!hit || !hit->IsWithin(Owner()))
            Close();
    });
}

void DropDown::OnDisable()
{
    Control::OnDisable();
    Close();
}

void DropDown::SetOptions(std::vector<std::string> options)
{
    // The clones carry indexes into the old options, so they go before the options are replaced.
    Close();
    _options = std::move(options);
    SetValue(_value, false);
}

void DropDown::SetValue(int index, bool notify)
{
    // The upper bound stays at 0 or more, as clamp needs when there are no options. With three
    // options, an index of 5 becomes 2.
    const int old = std::exchange(_value, std::clamp(index, 0, std::max(static_cast<int>(_options.size()) - 1, 0)));
    Caption->Text = _options.empty() ? std::string() : _options[_value];
    if (notify && _value != old)
        Changed(_value);
}

void DropDown::Tap()
{
    if (List->IsActiveSelf())
        return Close();

    List->SetActive(true);
    SceneObject* const rows = Item->Owner().Parent();
    for (int index = 0; index < std::ssize(_options); ++index)
    {
        Button& item = Instantiate(*Item, rows);
        item.Owner().SetActive(true);
        Utility::Require(item.Owner().GetInChildren<Label>(), "The label of a drop-down's item").Text = _options[index];
        item.Clicked.Subscribe(this, [this, index] {
            Close();
            SetValue(index);
        });
        _items.emplace_back(item.Owner());
    }
    FitList();
}

// A list that grows with what the player adds would otherwise run off the screen, out of reach.
void DropDown::FitList()
{
    if (ListHeight <= 0)
        return;
    ScrollView& view = Utility::Require(List->Get<ScrollView>(), "The scrolling list of a drop-down");
    // The first pass gives the content its length, which the box is then fitted to: content of 700
    // under a ListHeight of 300 gives 300, content of 120 gives 120. The second pass lays out the
    // list around the new box, before scrolling reads any positions.
    Layout::RebuildNow(*List);
    Box& box = view.GetBox();
    box.SetSize({box.Size().x, std::min(view.Content->Size().y, ListHeight)});
    Layout::RebuildNow(*List);
    view.ScrollTo(0);
    if (_value < std::ssize(_items))
        view.Reveal(Utility::Require(_items[_value]->Get<Box>(), "The box of a drop-down's option"));
}

void DropDown::Close()
{
    for (const Ref<SceneObject>& item : std::exchange(_items, {}))
        if (item)
            item->Destroy();
    List->SetActive(false);
}
}
