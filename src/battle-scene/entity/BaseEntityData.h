#pragma once

#include "data-assets/base/WindowedDataAsset.h"
#include "engine/assets/Template.h"

namespace Game
{
// The base of the assets that make and tune the views of a battle.
class BaseEntityData : public Utility::SceneKit::WindowedDataAsset
{
public:
    DESCRIBED(BaseEntityData);
};

// The asset TData, which makes a TEntityWrapper for each TEntity. Its description names BaseEntityData as its base and
// lists _wrapperTemplate.
template <class TEntity, class TData, class TEntityWrapper>
class BaseEntityDataOf : public BaseEntityData
{
public:
    TEntityWrapper& CreateWrapper(TEntity& entity) { return CreateFrom(_wrapperTemplate, entity); }

protected:
    TEntityWrapper& CreateFrom(const Engine::Template<TEntityWrapper>& viewTemplate, TEntity& entity)
    {
        TEntityWrapper& wrapper = viewTemplate.Instantiate();
        wrapper.Init(entity, static_cast<TData&>(*this));
        return wrapper;
    }

    Engine::Template<TEntityWrapper> _wrapperTemplate;
};
}
