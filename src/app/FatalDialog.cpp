#include "app/FatalDialog.h"

#include "app/Environment.h"
#include "app/Messages.h"
#include "app/session/Login.h"
#include "app/session/Net.h"
#include "app/ShellData.h"
#include "engine/async/Wait.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "model/meta/database/SerializationUtils.h"
#include "ui/navigation/NavigationManager.h"
#include "utility/json/Json.h"
#include "utility/text/Format.h"
#include "utility/time/DateTimeService.h"

namespace Game
{
namespace
{
constexpr float SecondsToRecover = 1;

// The root that has a dialog up or waiting. Its restart settles every later failure too.
Engine::Ref<Bootstrap> failedRoot;

std::string Section(const std::string& title, const std::string& text)
{
    return title + "\n" + text + "\n\n";
}

std::string ContextOf(const Bootstrap& root)
{
    const Net* net = Net::TryGetInstance();
    const auto panel = root.NavigationManager().ActivePanel();
    const std::pair<const char*, std::string> lines[] = {
        {"Version", root.AppVersions ? root.AppVersions->DisplayVersion : ""},
        {"Platform", Utility::EnumName(Environment::Current().Platform)},
        {"ServerUrl", net ? net->Configuration->BasePath.value_or("") : ""},
        {"ServerTime", GameEngine::DateTimeService::GetDateTime().ToString()},
        {"AppTime", Utility::Format("{0:F2}", Engine::Time::RealNow())},
        {"CurrentPanel", panel && panel->Value ? panel->Value->Owner().Name : ""}};

    std::string context;
    for (const auto& [title, value] : lines)
        context += (context.empty() ? "" : "\n") + Utility::Format("{0,-15}: {1}", title, value);
    return context;
}
}

std::optional<std::string> CriticalException::GenerateReport(const std::exception& e)
{
    using GameEngine::SerializationUtils::SerializeObject;
    if (!Bootstrap::Instance)
        return std::nullopt;

    const auto* critical = dynamic_cast<const CriticalException*>(&e);
    std::string report = Section("-----MESSAGE-----", e.what());
    report += Section("-----STACK TRACE-----", critical ? critical->StackTrace() : "");
    report += Section("-----CONTEXT-----", ContextOf(*Bootstrap::Instance));
    // The account is a record of the server's, and keeps the names and rules by which the server wrote it.
    report +=
        Section("-----ACCOUNT-----",
                Login::Account() ? Utility::ToJson(*Login::Account(), {.Dialect = Utility::Dialect::Wire}) : "null");
    report += Section("-----PROFILE-----", SerializeObject(Login::User));
    std::erase(report, '\0');
    return report;
}

Engine::Task<> ShowFatalDialog(CriticalException failure, std::function<bool()> isOfThisRun)
{
    co_await Engine::Delay(SecondsToRecover);
    // The second may have passed into another run: one raised before the game began has no game to restart.
    if (failure.IsHandled() || !isOfThisRun() || !Bootstrap::Instance || failedRoot)
        co_return;
    failedRoot = Bootstrap::Instance;

    const auto token = Engine::CancellationToken::OnDestroy(*failedRoot);
    // A message that is still up would refuse the dialog, and the player would be left with no way to restart.
    co_await Engine::WaitUntil([] { return !failedRoot->MessagePanel().IsRunningMessage(); }, token);

    MessagePanel::MessageOptions options =
        MessagePanel::MessageOptions::Exception("Critical Error", failure, "Ok, Restart Game");
    options.Choices.front()->Width = 500;
    options.Height = 800;
    co_await failedRoot->MessagePanel().RunMessage(std::move(options), token);

    Login::User = nullptr;
    Engine::Scene::Reload();
}
}
