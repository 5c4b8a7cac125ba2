#pragma once

#include "model/battle/core/BaseEntity.h"
#include "model/battle/core/Ids.h"

namespace GameEngine
{
class Drop;

enum class DropType
{
    Simple
};
ENUM_NAMES(DropType, Simple)

// One kind of loot.
struct DropConfig : std::enable_shared_from_this<DropConfig>
{
    GameEngine::VisualId VisualId;
    GameEngine::DropType DropType = GameEngine::DropType::Simple;

    Drop* CreateDrop(float amount, BaseEntity* source) const;
};

// Loot that an enemy has just released. It exists only while its event is published.
class Drop : public BaseEntity
{
public:
    std::shared_ptr<const DropConfig> Config;
    float Amount = 0;
    BaseEntity* Source = nullptr;

    static Drop* Create(std::shared_ptr<const DropConfig> config, float amount, BaseEntity* source);
    void DestroyToPool();
};
}
