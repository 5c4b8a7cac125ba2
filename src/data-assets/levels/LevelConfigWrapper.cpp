/*
 * Turns a level's content into the battle record that the model uses. Before a group entry is
 * read, its short form is rewritten into the full one, so the field list has to deal with one
 * shape only. Fill then unwraps the level's references and lists.
 */
#include "data-assets/levels/LevelConfigWrapper.h"

#include "data-assets/audio/AudioRef.h"
#include "data-assets/base/AssetFields.h"
#include "data-assets/board/BoardConfigWrapper.h"
#include "data-assets/board/MatchIdWrapper.h"
#include "data-assets/board/ShapeGeneratorRuleConfigWrapper.h"
#include "data-assets/enemies/DifficultyWrappers.h"
#include "data-assets/enemies/GroupConfigWrapper.h"
#include "data-assets/scripting/TaskWrappers.h"
#include "data-assets/visuals/BackgroundVisualIdWrapper.h"

namespace Game
{
using Utility::Node;

DESCRIBE(LevelConfigWrapper::LevelGroupWrapper)
{
    FIELDS(GroupConfig, Enabled, DifficultyConfig);
    // Rewrites the short form of an entry. A node that just names a group, say "Wave1", becomes an
    // object with GroupConfig "Wave1" and Enabled true.
    fields.BeforeReading([](Node& node, Utility::Reader&) {
        // Either key marks the full form, which stays as written. An entry with GroupConfig but no
        // Enabled is therefore disabled, by the field's default.
        if (node.IsList() || node.Find("GroupConfig") || node.Find("Enabled"))
            return;
        Node entry = Node::MakeObject(node.Where);
        entry.Set("GroupConfig", node);
        // Has to be set here, as the field defaults to false.
        entry.Set("Enabled", Node::MakeBoolean(true));
        // Comes last, because the old node is still needed as the value of GroupConfig.
        node = std::move(entry);
    });
}

GameEngine::LevelGroup LevelConfigWrapper::LevelGroupWrapper::Unwrap() const
{
    return {Utility::UnwrapSafe(GroupConfig), Enabled, Utility::UnwrapSafe(DifficultyConfig)};
}

DESCRIBE(LevelConfigWrapper)
{
    BASE(WindowedDataAsset);
    FIELDS(BackgroundVisualId, LevelMusic, BoardConfig, TaskConfigs, LevelGroups, RequiredMatchIds, DifficultyModConfig,
           DifficultyActivationSettings, ShapeGeneratorRuleConfigs, MovesLimit);
}

void LevelConfigWrapper::Fill(Config& config)
{
    config.BackgroundVisualId = GetIdSafe(BackgroundVisualId);
    config.LevelMusic = GetIdSafe(LevelMusic);
    // Must be set, unlike the references that go through the safe helpers.
    config.BoardConfig = BoardConfig->GetConfig();
    Utility::Unwrap(TaskConfigs, config.TaskConfigs);
    Utility::Unwrap(LevelGroups, config.LevelGroups);
    Utility::Unwrap(RequiredMatchIds, config.RequiredMatchIds);
    config.DifficultyModConfig = Utility::UnwrapSafe(DifficultyModConfig);
    config.DifficultyActivationSettings = DifficultyActivationSettings;
    Utility::Unwrap(ShapeGeneratorRuleConfigs, config.ShapeGeneratorRuleConfigs);
    config.MovesLimit = MovesLimit.GetValue();
}
}
