/*
 * Runs a battle from setup to result. Create takes a Core from the pool and resets it, Start
 * builds the lanes, ship, level, board and tasks, and Tick moves them forward by one step and then
 * works off the queues. The result goes through a queue too: a completed task leads through
 * OnTaskEvent and SetGameResult to ApplyGameResult. Subscribers to the result may destroy the Core
 * from inside that call, so Tick keeps checking that its battle still lasts.
 */
#include "model/battle/core/Core.h"

#include "model/battle/board/Board.h"
#include "model/battle/core/DeterministicRandom.h"
#include "model/battle/core/EntityManager.h"
#include "model/battle/enemies/Level.h"
#include "model/battle/enemies/Line.h"
#include "model/battle/enemies/MetaEnitity.h"
#include "model/battle/scripting/FlagExtensions.h"
#include "model/battle/ship/PlayerShip.h"
#include "utility/Log.h"

namespace GameEngine
{
using Utility::Format;
using Utility::Require;
using Utility::SubAction;

namespace
{
// Runs what is queued now, as long as the battle lasts. What these actions queue waits for the next step.
template <class Lasts>
void RunQueued(std::vector<std::function<void()>>& queue, const Lasts& lasts)
{
    if (queue.empty())
        return;
    // The local list keeps the running action alive even if it destroys the battle, whose
    // OnDestroyed clears the queue itself.
    PooledList<std::function<void()>> due;
    due.swap(queue);
    for (const auto& action : due)
    {
        if (!lasts())
            return;
        if (action)
            action();
    }
}
}

Core* Core::Create(std::shared_ptr<const CoreConfig> config, CoreRuntimeConfig runtimeConfig)
{
    // Checked before the pool is asked, so a missing config throws without taking a Core. The
    // reference stays valid after the move below, because core->Config then holds the same object.
    const EnemyPathConfig& lattice = Require(Require(config, "The CoreConfig").EnemyPathConfig, "The EnemyPathConfig");

    Core* core = ClassPool<Core>::Get();
    core->Config = std::move(config);
    core->RuntimeConfig = runtimeConfig;
    core->enemyPathController = std::make_unique<EnemyPathController>(*core, lattice);
    core->Random = DeterministicRandom::Create();
    core->MainManager = EntityManager::Create();
    core->EventBus = GameEngine::EventBus::Create();

    // A pooled Core still carries the values of its last battle, so they are set back here.
    core->Board = nullptr;
    core->Level = nullptr;
    core->PlayerShip = nullptr;
    core->User = nullptr;
    core->CurrentTick = 0;
    core->CurrentTime = 0;
    core->ChaingQueueIndex = 0;
    core->MoveCount = 0;
    core->GameEnded = false;
    core->ControlsLocked = false;
    core->SortedRaycasting.GlobalSortOrder = 0;
    return core;
}

void Core::Start(std::shared_ptr<const PlayerShipFit> shipFit, std::shared_ptr<const LevelConfig> levelConfig,
                 std::shared_ptr<const EpisodeConfig> episodeConfig, std::shared_ptr<const GameEngine::User> user)
{
    if (Started)
        throw GetException("Already started", "Start");
    User = std::move(user);
    Started = true;
    // Drawing from an unseeded source throws, so this comes before anything that may draw.
    Random->Start();
    TaskEventAction(SubAction::Subscribe);

    const EntityCreateArgs args{this, this, MainManager};
    CreateLines(args);
    PlayerShip = GameEngine::PlayerShip::Create(args, std::move(shipFit));
    Level = GameEngine::Level::Create(args, levelConfig, std::move(episodeConfig));
    Board = GameEngine::Board::Create(args, levelConfig->BoardConfig);

    // The board comes last, because its palette follows the ship's weapons.
    PlayerShip->Start(CurrentLine());
    Level->Start();
    StartBoard();

    for (const auto& taskConfig : levelConfig->TaskConfigs)
    {
        GameTask* task = Require(taskConfig, "A task of the level").CreateTask(args, false);
        task->Start();
        Tasks.push_back(task);
    }
    NotifyBaseEntityEvent(BaseEventType::Started);
}

void Core::CreateLines(const EntityCreateArgs& args)
{
    CurrentLineIndex = 0;
    for (int index = 0; index < Config->Lines; ++index)
    {
        Line* line = Line::Create(args, Config->LineConfig);
        // The lanes share the full circle evenly: 3 lanes start at 0, 120 and 240 degrees.
        line->Start(360.0f / static_cast<float>(Config->Lines) * static_cast<float>(index));
        Lines.push_back(line);
    }
}

void Core::StartBoard()
{
    Board->Start();
    Board->InitWithInitialShapes();
    Board->InitBoardWithRandomShapes();
    if (!Board->IsHaveAnyMove())
        Board->Shuffle(true, true);
}

void Core::OnDestroyed()
{
    Started = false;
    TaskEventAction(SubAction::UnSubscribe);
    Flags.Clear();
    // Tasks, MetaEnitities and Lines hold plain pointers, so clearing them destroys no entity.
    Tasks.clear();
    MetaEnitities.clear();
    DestroyList.clear();
    CreateList.clear();
    Lines.clear();
    DelayedActions.clear();

    // The bus outlives the entities, which unsubscribe as they go.
    MainManager->DestroyToPool();
    EventBus->DestroyToPool();
    Random->DestroyToPool();
}

void Core::Tick()
{
    // Whoever hears of the result may end the battle then and there, and even start the next one, which takes this
    // very object from the pool. What is left of the step belonged to the battle that ended.
    const auto lasts = [this, life = Generation()] { return Generation() == life; };

    // The counters move first, so during the first step entities read a CurrentTick of 1 and a
    // CurrentTime of one TickStep.
    ++CurrentTick;
    CurrentTime += Config->TickStep;
    MainManager->Tick(Config->TickStep);
    if (!lasts())
        return;

    DestroyList.DestroyAll();
    // Unlike a delayed action, a creation that another one queues still belongs to this step: the list is emptied
    // once all of them have run, and a creation dropped there would be an enemy that never arrives.
    while (!CreateList.empty() && lasts())
        RunQueued(CreateList, lasts);
    // A creation or destruction that a delayed action queues waits for the next step, since both
    // queues have had their turn.
    if (lasts())
        RunQueued(DelayedActions, lasts);
}

Line* Core::CurrentLine() const
{
    // Without lanes, as before Start, index 0 is already out of range, so this throws instead of
    // returning null.
    if (CurrentLineIndex < 0 || CurrentLineIndex >= std::ssize(Lines))
        throw Utility::ArgumentOutOfRangeException(Format("The battle has no lane {0}", CurrentLineIndex));
    return Lines[CurrentLineIndex];
}

void Core::SetGameResult(GameResultType gameResultType)
{
    // If a win and a defeat are requested in one step, both are queued; the first to run sets
    // GameEnded and the second is only logged.
    DelayedActions.push_back([this, gameResultType] { ApplyGameResult(gameResultType); });
}

void Core::ApplyGameResult(GameResultType gameResultType)
{
    if (GameEnded)
    {
        Utility::Log::T(
            Format("Attempt to set game result ({0}) after game end. Real gameRuslt: {1}", gameResultType, GameResult));
        return;
    }

    GameEnded = true;
    GameResult = gameResultType;
    Require(Board, "The board").MatchPath->Clear();
    Level->Stop();
    PlayerShip->SetEndGame();
    for (MetaEnitity* enemy : MetaEnitities)
        enemy->Stop();
    // This stays last: a subscriber may destroy the battle, and nothing of it may be touched after
    // that.
    NotifyGameResult();
}

void Core::NotifyGameResult()
{
    EventBus->Publish<GameResultEvent>(this, {GameResult});
}

void Core::NotifyMatchingChain(MatchingChainState state, bool haveChanges)
{
    ChaingQueueIndex = state == MatchingChainState::Begin ? 0 : ChaingQueueIndex + 1;
    if (state == MatchingChainState::CountMatching)
    {
        // Counted and applied before the event goes out, so subscribers see the new MoveCount and
        // flags.
        ++MoveCount;
        FlagExtensions::DoOperations(Config->MatchingAction, Flags);
    }
    EventBus->Publish<MatchingChainEvent>(this, {state, ChaingQueueIndex, haveChanges});
}

void Core::TaskEventAction(SubAction action)
{
    EventBus->Sub<GameTask::TaskEvent>(action, this, &Core::OnTaskEvent);
}

void Core::OnTaskEvent(IEventSender* sender, const GameTask::TaskEventArgs& args)
{
    if (args.EventType != GameTask::EventType::Completed || !std::ranges::count(Tasks, sender))
        return;
    // With 3 tasks, the first two completions change nothing and the third requests the win. A
    // task must report Completed by the time it publishes the event.
    if (std::ranges::all_of(Tasks, &GameTask::Completed))
        SetGameResult(GameResultType::Win);
}

std::string Core::ToString() const
{
    return Format("Core (T={0})", CurrentTick);
}
}
