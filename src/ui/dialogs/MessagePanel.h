#pragma once

#include "engine/assets/Template.h"
#include "engine/math/Color.h"
#include "ui/localization/Localization.h"
#include "ui/panels/BasePanel.h"

namespace Game
{
class MessagePanelChoice;
class SimplePopup;

// The colours of a message, and the picture of one that has a picture.
class VisualPanelData : public WindowedDataAsset
{
public:
    DESCRIBED(VisualPanelData);

    Engine::Color TitleColor;
    Engine::Color DescriptionColor;
    Engine::Color RemarkColor;
    Engine::Lazy<Engine::Sprite> Sprite;
};

// The message box: a title, a text and one button per choice. It lies over every screen and bypasses the navigator.
class MessagePanel : public BasePanel
{
public:
    DESCRIBED(MessagePanel);

    struct Choice
    {
        std::string Text;
        float Width = 200; // at least
    };
    using ChoicePtr = std::shared_ptr<Choice>;

    struct MessageOptions
    {
        std::string Title;
        std::string Description;
        std::string Remark;
        std::vector<ChoicePtr> Choices;
        Engine::AssetRef<VisualPanelData> VisualData;
        bool EnableCopy = false;
        std::string DataToCopy; // if empty, the title and the description
        std::optional<float> Height;

        static MessageOptions Simple(std::string title, std::string message, std::string button, bool copy = false);
        // Copying gives the application's report of the failure.
        static MessageOptions Exception(std::string title, const std::exception& e, std::string button);
    };

    // Installed by the application.
    static inline std::function<std::string(const std::exception&)> GenerateReport;

    // Gives the very choice that was tapped. It fails while another message is running.
    Engine::Task<ChoicePtr> RunMessage(MessageOptions options, Engine::CancellationToken ct = {});
    // Until the box has closed after its message.
    bool IsRunningMessage() const { return _wait || _closing; }

    Engine::Task<> SetVisible(bool visible, Callback callback = {}, bool instant = false) override;

    virtual void SetOption(MessageOptions& options);
    virtual void SetVisualData(const VisualPanelData& visualData) {}

private:
    void Wake() override;
    void CreateChoices();
    void Copy();

    Engine::AssetRef<GenericPanelRef> _ref;
    bool _wait = false;
    bool _closing = false; // a choice was made, and its caller has not heard of it yet
    ChoicePtr _selectedChoice;
    MessageOptions _options;
    float _defaultHeight = 0;
    Engine::Ref<Engine::Box> _frame;
    Engine::Ref<Engine::Label> _titleText;
    Engine::Ref<Engine::Label> _descriptionText;
    Engine::Ref<Engine::Label> _remarkText;
    Engine::Ref<Engine::SceneObject> _choicesHolder;
    Engine::Template<MessagePanelChoice> _choiceTemplate;
    Engine::AssetRef<VisualPanelData> _commonVisualData;
    Engine::Ref<Engine::Button> _copyDescriptionButton;
    Engine::Ref<SimplePopup> _copyDescriptionPopup;
    LocalizedText _copyDescriptionLocalisation;
};

// A message with its visual data's picture, or with none if it has no visual data.
class VisualMessagePanel : public MessagePanel
{
public:
    DESCRIBED(VisualMessagePanel);

    void SetOption(MessageOptions& options) override;

private:
    Engine::Ref<Engine::Image> _descriptionImage;
};

// One button of a message.
class MessagePanelChoice : public Engine::Component
{
public:
    DESCRIBED(MessagePanelChoice);

    Engine::Ref<Engine::Box> LayoutElement;
    Engine::Ref<Engine::Button> Button;
    Engine::Ref<Engine::Label> Text;
    MessagePanel::ChoicePtr Choice;
};
}
