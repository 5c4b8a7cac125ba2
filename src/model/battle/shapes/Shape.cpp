/*
 * Carries a piece from its creation through its moves to its end, and announces each step. Create
 * sets it up, Start puts it in a cell, and Match, Explode or Replace report how it ends. Kind,
 * resource and look are worked out anew at each call from the configuration and the marks. The
 * piece's own events pass through Raise, which stamps them with the chain state, while its end
 * also goes to the event bus.
 */
#include "model/battle/shapes/Shape.h"

#include "model/battle/board/Board.h"
#include "model/battle/core/Core.h"
#include "model/battle/ship/Weapon.h"

namespace GameEngine
{
using ModifierExtensions::ProcessIModifier;

namespace
{
DestroyType ToDestroyType(Shape::ShapeDestroySource source)
{
    switch (source)
    {
    case Shape::ShapeDestroySource::Matching: return DestroyType::Matching;
    case Shape::ShapeDestroySource::Replace: return DestroyType::Replace;
    case Shape::ShapeDestroySource::Explode: return DestroyType::Explode;
    case Shape::ShapeDestroySource::System: break;
    }
    return DestroyType::None;
}
}

Shape::ShapeStartArgs Shape::ShapeStartArgs::InCell(GameEngine::Cell* cell)
{
    return {0, Shape::StartType::InCell, cell, 0, nullptr};
}

Shape::ShapeStartArgs Shape::ShapeStartArgs::InBuffer(GameEngine::Cell* cell, int spawnOffset, int index)
{
    // The values follow the order of the struct's fields, not of the parameters: an index of 7 and
    // an offset of 2 give Index 7 and SpawnOffset 2.
    return {index, Shape::StartType::InBuffer, cell, spawnOffset, nullptr};
}

Shape::ShapeStartArgs Shape::ShapeStartArgs::InWeapon(GameEngine::Cell* cell, GameEngine::Weapon* weapon)
{
    return {0, Shape::StartType::InWeapon, cell, 0, weapon};
}

Shape* Shape::Create(const EntityCreateArgs& entityCreateArgs, std::shared_ptr<const ShapeConfig> config)
{
    const int health = Utility::Require(config, "The piece's ShapeConfig").Health;
    Shape* shape = Init<Shape>(entityCreateArgs);
    shape->Config = std::move(config);
    shape->CurrentHealth = health;
    shape->StartArgs = {};
    if (!shape->_findBombDelegate)
    {
        shape->_findBombDelegate = [shape](const Modifier& modifier) {
            const auto* blast = modifier.As<ExplodeModifier>();
            return blast && blast->Source == shape;
        };
        // A conversion made by the level's layout has no source, so it never matches a piece here.
        shape->_findConverterDelegate = [shape](const Modifier& modifier) {
            const auto* conversion = modifier.As<ConvertModifier>();
            return conversion && conversion->Source == shape;
        };
    }
    // Comes last, so that hearers find the configuration and health already set.
    NotifyCreated(entityCreateArgs, shape);
    return shape;
}

void Shape::Start(const ShapeStartArgs& startArgs)
{
    // The piece is in its cell before Started is announced, so a handler can already read where it
    // is.
    MoveTo(startArgs.Cell);
    StartArgs = startArgs;
    NotifyBaseEntityEvent(BaseEventType::Started);
}

void Shape::OnDestroyed()
{
    Cell = nullptr;
}

MatchId Shape::MatchId() const
{
    // Each mark gets what the one before it returned. A conversion ignores its input, so of two
    // conversions the later one wins.
    return ProcessIModifier(Modifiers, Config->MatchId);
}

ResourceValue Shape::ResourceValue() const
{
    // A conversion changes which resource is yielded, but not how much.
    return {ProcessIModifier(Modifiers, Config->ResourceValue.ResourceId), Config->ResourceValue.Amount};
}

VisualId Shape::VisualId() const
{
    return ProcessIModifier(Modifiers, Config->GetVisualId(CurrentHealth));
}

AreaInfo Shape::BombAreaInfo() const
{
    // A copy, since the configuration is shared. Without a rule for its type, the area stays as it
    // is.
    AreaInfo area = Config->BombAreaInfo;
    if (Config->IsBomb && HasModifier<RotateBombModifier>())
        if (const RotateBombRule* rule = Core->Board->CommodConfig->TryGetRotateBombRule(area.Type))
            area.Type = rule->Rotated;
    return area;
}

std::vector<ResourceValue> Shape::GetResources() const
{
    // This calls the method, not the type's constructor, so the main resource comes converted. The
    // auxiliary ones are not touched by marks.
    std::vector resources{ResourceValue()};
    resources.insert(resources.end(), Config->AuxResourceValue.begin(), Config->AuxResourceValue.end());
    return resources;
}

bool Shape::IsNoResources() const
{
    return std::ranges::none_of(GetResources(), [](const auto& resource) { return resource.Amount > 0; });
}

void Shape::FallTo(GameEngine::Cell* cell)
{
    MoveTo(cell);
    NotifyMove(false, false);
}

void Shape::Shuffle(GameEngine::Cell* cell, bool notify, bool forceMove)
{
    MoveTo(cell);
    if (notify)
        NotifyMove(true, forceMove);
}

void Shape::MoveTo(GameEngine::Cell* cell)
{
    // The old cell is left alone, because in a swap it may already hold the other piece.
    Utility::Require(cell, "The piece's cell").SetShape(this);
    Cell = cell;
}

void Shape::Match()
{
    // The yield is announced before the end, while the piece still counts as present for its
    // hearers.
    NotifyResource();
    NotifyDestroy(ShapeDestroySource::Matching);
}

void Shape::Explode()
{
    NotifyResource();
    NotifyDestroy(ShapeDestroySource::Explode);
}

void Shape::Replace()
{
    NotifyDestroy(ShapeDestroySource::Replace);
}

void Shape::Damage(int amount)
{
    // Health may fall to 0 or below without ending the piece here. An amount below 0 raises
    // health, and no damage event follows.
    CurrentHealth = Utility::Wrapping::Subtract(CurrentHealth, amount);
    NotifyDamage(amount);
}

void Shape::NotifyMove(bool isShuffle, bool forceMove)
{
    MoveEventArgs args;
    args.NewPos = Cell->MainPos();
    args.IsShuffle = isShuffle;
    args.ForceMove = forceMove;
    Raise(args);
}

void Shape::NotifyDamage(int amount)
{
    if (amount <= 0)
        return;
    ShapeDamageEventArgs args;
    args.Amount = amount;
    Raise(args);
}

void Shape::NotifyResource()
{
    if (!Event.HasHandlers() || IsNoResources())
        return;
    ShapeResourceEventArgs args;
    Raise(args);
}

void Shape::NotifyDestroy(ShapeDestroySource source)
{
    // An end by the system stays off the bus, so triggers and tasks do not hear of it. Only the
    // piece's own handlers do.
    if (source != ShapeDestroySource::System)
        Core->EventBus->Publish<DestroyedEvent>(this, {this, nullptr, ToDestroyType(source)});

    ShapeDestroyedEventArgs args;
    args.DestroySource = source;
    Raise(args);
}

void Shape::Raise(ShapeEventArgs& args)
{
    // Passing by reference keeps the event's own class, by which handlers tell the kinds apart.
    args.Index = Core->ChaingQueueIndex;
    Event(*this, args);
}

std::string Shape::ToString() const
{
    return Utility::Format("Shape (M:{0} H:{1}) -> {2}", MatchId(), CurrentHealth, Cell ? &Cell->FullPos : nullptr);
}
}
