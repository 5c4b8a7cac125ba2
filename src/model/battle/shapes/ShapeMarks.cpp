// What a piece does when a mark is offered, added or removed: which it admits, which displace each other, and how
// bombs and converters spread their own. While a piece is undoing none of that happens, because every cell and piece
// that was reached has its own log to replay.

#include "model/battle/board/Board.h"
#include "model/battle/core/Core.h"
#include "model/battle/shapes/Shape.h"

namespace GameEngine
{
namespace
{
using Utility::int2;

template <class Selector>
bool Carries(const Entity& entity, Selector selector)
{
    return std::ranges::any_of(entity.Modifiers, [&](const auto& modifier) { return selector(*modifier); });
}

// The main cells of an area that lie on the board.
std::vector<Cell*> CellsOf(const Field& field, int2 center, AreaInfo area)
{
    std::vector<Cell*> cells;
    for (const int2 pos : AreaTypeExtensions::GetAffectedPositions(center, area))
        if (Cell* cell = field.GetMainCellSafe(pos))
            cells.push_back(cell);
    return cells;
}
}

bool Shape::CanAddModifier(const Modifier& modifier) const
{
    if (IsUndoing())
        return true;
    if (INearModifier::Is(modifier))
        return !Config->IgnoreNearActions && !HasModifier<MatchModifier>() && !HasModifier<ExplodeModifier>();
    if (const auto* blast = modifier.As<ExplodeModifier>())
        return !Config->IgnoreExplosions && !HasModifier<MatchModifier>() &&
               !Carries(*this, [blast](const Modifier& other) {
                   const auto* mark = other.As<ExplodeModifier>();
                   return mark && mark->Source == blast->Source;
               });
    if (ConvertModifier::Is(modifier))
        return Config->CanBeRaplaced;
    if (ActivationModifier::Is(modifier))
        return !HasModifier<ActivationModifier>();
    return true;
}

void Shape::OnBeforeAddModifier(const Modifier& modifier)
{
    if (IsUndoing())
        return;
    if (ConvertModifier::Is(modifier))
        RemoveModifier(ConvertModifier::Is);
    if (MatchModifier::Is(modifier))
        RemoveModifiers(ExplodeModifier::Is);
    if (MatchModifier::Is(modifier) || ExplodeModifier::Is(modifier))
        RemoveModifier(NearMatchModifier::Is);
}

void Shape::OnAddModifier(const ModifierPtr& modifier)
{
    HandleModifier(*modifier, true);
    Entity::OnAddModifier(modifier);
}

void Shape::OnRemoveModifier(const ModifierPtr& modifier)
{
    HandleModifier(*modifier, false);
    Entity::OnRemoveModifier(modifier);
}

void Shape::HandleModifier(const Modifier& modifier, bool isAdd)
{
    // Also while undoing: this is what puts a dragged piece back.
    if (const auto* move = modifier.As<MoveModifier>())
        HandleMove(*move, isAdd);
    if (IsUndoing())
        return;

    if (MatchModifier::Is(modifier))
    {
        HandleConverterActivation();
        HandleBombActivation();
    }
    else if (ExplodeModifier::Is(modifier))
        HandleBombActivation();
    else if (ActivationModifier::Is(modifier))
    {
        HandleConverterConversion(isAdd);
        HandleBombExplosion(isAdd);
    }
}

void Shape::HandleConverterActivation()
{
    if (Config->IsConverter)
        SetActivated(HasModifier<MatchModifier>());
}

void Shape::HandleBombActivation()
{
    if (!Config->IsBomb)
        return;
    const bool inAnotherBlast = Carries(*this, [this](const Modifier& modifier) {
        return ExplodeModifier::Is(modifier) && !_findBombDelegate(modifier);
    });
    SetActivated(HasModifier<MatchModifier>() || inAnotherBlast);
}

void Shape::SetActivated(bool activated)
{
    if (activated)
        AddModifier(ActivationModifier::Get(), true, false);
    else
        RemoveModifier(ActivationModifier::Is);
}

void Shape::HandleConverterConversion(bool add)
{
    if (!Config->IsConverter)
        return;

    const Board& board = *Core->Board;
    const ResourceId resource = ResourceValue().ResourceId;
    const ShapeConfig* common = board.CommodConfig->TryGetCommonShape(resource);
    const auto conversion =
        ConvertModifier::Get(MatchId(), resource, common ? common->GetVisualId() : GameEngine::VisualId(), this);

    for (const GameEngine::Cell* cell : CellsOf(board.Field, Cell->MainPos(), Config->ConverterAreaInfo))
    {
        if (!cell->Shape)
            continue;
        if (add)
            cell->Shape->AddModifier(conversion, true);
        else
            cell->Shape->RemoveModifier(_findConverterDelegate);
    }
}

void Shape::HandleBombExplosion(bool activate)
{
    if (!Config->IsBomb)
        return;

    // The path sets a bomb off as it lies; another bomb sets it off rotated.
    if (activate && HasModifier<MatchModifier>())
        RemoveModifier(RotateBombModifier::Is);
    else if (activate)
        AddModifier(RotateBombModifier::Get(), true, false);

    const auto blast = ExplodeModifier::Get(this);
    const auto reach = [&](Entity* entity) {
        if (entity && activate)
            entity->AddModifier(blast, true);
        else if (entity)
            entity->RemoveModifier(_findBombDelegate);
    };

    reach(Cell);
    reach(this);
    // The blast is centred on the main cell that the bomb's cell belongs to, and leaves that cell out: a bomb in a
    // wall does not reach the main cell on its lower or left side.
    const Field& field = Core->Board->Field;
    const int2 center = Cell->MainPos();
    for (GameEngine::Cell* cell : CellsOf(field, center, BombAreaInfo()))
    {
        if (cell->MainPos() == center)
            continue;
        reach(cell);
        reach(cell->Shape);
        for (const int2 side : Board::NEAR_POS)
            reach(field.ShapeAtFull(cell->FullPos + side));
    }

    // Last, because the area to clear was the rotated one.
    if (!activate)
        RemoveModifier(RotateBombModifier::Is);
}

void Shape::HandleMove(const MoveModifier& modifier, bool isAdd)
{
    const Board& board = *Core->Board;
    GameEngine::Cell* target = board.Field.GetFullCell(isAdd ? modifier.ToFullPos : modifier.FromFullPos);
    Shuffle(target, !board.MatchPath->IsSimulation(), true);
}
}
