#include "screens/shop/store/ShopErrors.h"

#include "app/Bootstrap.h"

namespace Game
{
Engine::Task<> ErrorMessageAsync(SMessageBaseData data, std::string buttonText,
                                 Engine::AssetRef<VisualPanelData> visualData)
{
    // Without the shell there is nobody to show the dialog to, and nothing may be left half put up.
    const Engine::CancellationToken token = Bootstrap::DestroyToken();
    token.ThrowIfCancellationRequested();
    constexpr float buttonWidth = 400;
    const MessagePanel::MessageOptions options{
        .Title = data.Title,
        .Description = data.Description,
        .Remark = data.Remark,
        .Choices = {std::make_shared<MessagePanel::Choice>(std::move(buttonText), buttonWidth)},
        .VisualData = visualData};
    co_await Bootstrap::Instance->MessagePanel().RunMessage(options, token);
}
}
