#include "screens/shop/store/ShopErrors.h"

#include "app/Bootstrap.h"

namespace Game
{
Engine::Task<> ErrorMessageAsync(SMessageBaseData data, std::string buttonText,
                                 Engine::AssetRef<VisualPanelData> visualData)
{
    constexpr float buttonWidth = 400;
    const MessagePanel::MessageOptions options{
        .Title = data.Title,
        .Description = data.Description,
        .Remark = data.Remark,
        .Choices = {std::make_shared<MessagePanel::Choice>(std::move(buttonText), buttonWidth)},
        .VisualData = visualData};
    const Bootstrap& root = *Bootstrap::Instance;
    co_await root.MessagePanel().RunMessage(options, Engine::CancellationToken::OnDestroy(root));
}
}
