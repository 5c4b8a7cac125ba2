/*
 * Binds the cell size that every two-key table inherits.
 */
#include "data-assets/base/MatrixData.h"

#include "engine/assets/ContentFields.h"

namespace Utility::SceneKit
{
DESCRIBE(MatrixDataBase)
{
    BASE(Engine::Asset);
    FIELD(_cellSize);
}
}
