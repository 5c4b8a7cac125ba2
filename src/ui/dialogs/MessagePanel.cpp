/*
 * Runs one message at a time and hands back the choice that is tapped. RunMessage moves the
 * options into _options, has SetOption fill the labels and CreateChoices build the buttons, then
 * waits until a button's handler clears _wait. Copy reads the same _options, so they stay in place
 * while the box is shown. Wake has to come first, since it records the frame height that SetOption
 * falls back to.
 */
#include "ui/dialogs/MessagePanel.h"

#include "engine/assets/ContentFields.h"
#include "engine/async/Wait.h"
#include "engine/platform/Clipboard.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "scene-toolkit/Extensions.h"
#include "ui/animation/SimplePopup.h"
#include "ui/text/StringExtensions.h"
#include "utility/ScopedFlag.h"

namespace Game
{
using namespace Engine;

namespace
{
constexpr float ChoicePadding = 56;

// An empty text stays truly empty instead of being passed on for colouring; the description and
// the remark may both be left out.
std::string ColoredOrEmpty(const std::string& text, Color color)
{
    return text.empty() ? text : StringExtensions::GetHtmlColor(text, color);
}
}

DESCRIBE(VisualPanelData)
{
    BASE(WindowedDataAsset);
    FIELDS(TitleColor, DescriptionColor, RemarkColor, Sprite);
}

DESCRIBE(MessagePanel)
{
    BASE(BasePanel);
    FIELDS(_ref, _frame, _titleText, _descriptionText, _remarkText, _choicesHolder, _choiceTemplate, _commonVisualData,
           _copyDescriptionButton, _copyDescriptionPopup, _copyDescriptionLocalisation);
}

DESCRIBE(VisualMessagePanel)
{
    BASE(MessagePanel);
    FIELDS(_descriptionImage);
}

DESCRIBE(MessagePanelChoice)
{
    BASE(Component);
    FIELDS(LayoutElement, Button, Text);
}

MessagePanel::MessageOptions MessagePanel::MessageOptions::Simple(std::string title, std::string message,
                                                                  std::string button, bool copy)
{
    return {.Title = title,
            .Description = message,
            .Choices = {std::make_shared<Choice>(std::move(button))},
            .EnableCopy = copy,
            .DataToCopy = copy ? title + "\n" + message : ""};
}

MessagePanel::MessageOptions MessagePanel::MessageOptions::Exception(std::string title, const std::exception& e,
                                                                     std::string button)
{
    MessageOptions options = Simple(std::move(title), e.what(), std::move(button), true);
    // The report replaces the title and message that Simple joined for copying. With no
    // GenerateReport installed this is empty, and SetOption then joins the title and description
    // again.
    options.DataToCopy = GenerateReport ? GenerateReport(e) : "";
    return options;
}

void MessagePanel::Wake()
{
    _ref->Init(this);
    // Measured before any message can resize the frame. After a message with a Height of 600, one
    // without a Height returns to this value instead of staying at 600.
    _defaultHeight = _frame->Size().y;
    SetVisible(false, {}, true);
    _copyDescriptionButton->Clicked.Subscribe(this, &MessagePanel::Copy);
}

Task<> MessagePanel::SetVisible(bool visible, Callback callback, bool instant)
{
    return SwitchObject(visible, std::move(callback), instant);
}

Task<MessagePanel::ChoicePtr> MessagePanel::RunMessage(MessageOptions options, CancellationToken ct)
{
    if (IsRunningMessage())
        throw Utility::Exception("Duplicate execution: MessagePanel");

    // Both are set before the buttons exist: a tap counts only while _wait is true, and the
    // previous message's choice must not linger.
    _selectedChoice = nullptr;
    _wait = true;
    try
    {
        _options = std::move(options);
        SetOption(_options);
        CreateChoices();
        SetVisible(true);
    }
    catch (...)
    {
        // A message that cannot be set up must not lock out every later one, the fatal dialog included.
        _wait = false;
        throw;
    }

    {
        // A tap clears _wait, but this coroutine resumes only later. _closing keeps
        // IsRunningMessage true in that gap, so a new message cannot reset _selectedChoice before
        // it is returned.
        const Utility::ScopedFlag closing(_closing);
        co_await WaitUntil([this] { return !_wait; }, ct);
    }
    // The task is not awaited, so the caller gets the choice without waiting for the box to finish
    // hiding.
    SetVisible(false);
    co_return _selectedChoice;
}

void MessagePanel::SetOption(MessageOptions& options)
{
    _copyDescriptionButton->Owner().SetActive(options.EnableCopy);
    // The options are the panel's own _options, passed by reference, so the text filled in here is
    // what Copy later puts on the clipboard.
    if (options.EnableCopy && options.DataToCopy.empty())
        options.DataToCopy = options.Title + "\n" + options.Description;
    _frame->SetSize({_frame->Size().x, options.Height.value_or(_defaultHeight)});

    const VisualPanelData& colors = options.VisualData ? *options.VisualData : *_commonVisualData;
    _titleText->Text = StringExtensions::GetHtmlColor(options.Title, colors.TitleColor);
    _descriptionText->Text = ColoredOrEmpty(options.Description, colors.DescriptionColor);
    _remarkText->Text = ColoredOrEmpty(options.Remark, colors.RemarkColor);
}

void MessagePanel::CreateChoices()
{
    // The buttons of the previous message go first, and their handlers' choices with them.
    Utility::SceneKit::DestroyChilds(*_choicesHolder);
    for (const ChoicePtr& choice : _options.Choices)
    {
        MessagePanelChoice& view = _choiceTemplate.Instantiate(_choicesHolder.Get());
        view.Choice = choice;
        // The text must be set before the width is measured below. A preferred width of 180 gives
        // 180 + 56 = 236, while one of 100 gives 156 and so keeps the default 200.
        view.Text->Text = Utility::Require(choice, "A message's choice").Text;
        // The choice's width is a floor: a longer text widens its button rather than running over its edges.
        const float width = std::max(choice->Width, view.Text->PreferredSize().x + ChoicePadding);
        view.LayoutElement->SetSize({width, view.LayoutElement->Size().y});
        // The first tap takes _wait from true to false and records its choice; a second tap, on
        // this button or another, finds it false and changes nothing.
        view.Button->Clicked.Subscribe(this, [this, choice] {
            if (std::exchange(_wait, false))
                _selectedChoice = choice;
        });
    }
}

void MessagePanel::Copy()
{
    if (!_options.EnableCopy)
        return;
    Clipboard::SetText(_options.DataToCopy);
    _copyDescriptionPopup->Show(_copyDescriptionLocalisation.Value());
}

void VisualMessagePanel::SetOption(MessageOptions& options)
{
    MessagePanel::SetOption(options);
    // Colours fall back to the common visual data, but the picture does not: without visual data
    // of its own the message has no sprite, and the image is disabled.
    _descriptionImage->Sprite = options.VisualData ? options.VisualData->Sprite : nullptr;
    _descriptionImage->SetEnabled(static_cast<bool>(_descriptionImage->Sprite));
}
}
