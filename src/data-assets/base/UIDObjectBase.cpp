#include "data-assets/base/UIDObjectBase.h"

#include "utility/json/Fields.h"
#include "utility/Log.h"
#include "utility/text/Format.h"

namespace Utility::SceneKit
{
DESCRIBE(UIDObjectBase)
{
    BASE(WindowedDataAsset);
    FIELD(Id);
    fields.AfterReading(&UIDObjectBase::AssignMissingId);
}

DESCRIBE(UIDObject)
{
    BASE(UIDObjectBase);
}

OrderedMap<int, UIDObjectBase*>& UIDObjectBase::Objects()
{
    static auto* const objects = new OrderedMap<int, UIDObjectBase*>;
    return *objects;
}

int UIDObjectBase::LastId()
{
    return _lastId;
}

void UIDObjectBase::UpdateId(int id)
{
    Unregister();
    Id = id;
    Register();
    OnIdChanged();
}

// A hash rather than a counter, so that the game and the server agree whatever each has loaded. Bit 30 is set to keep
// it clear of the small numbers that are written by hand.
void UIDObjectBase::AssignMissingId()
{
    if (Id != 0)
        return;
    std::uint32_t hash = 2166136261;
    for (const unsigned char letter : Path())
        hash = (hash ^ letter) * 16777619;
    Id = static_cast<int>(hash >> 2 | 1u << 30);
}

void UIDObjectBase::Register()
{
    UIDObjectBase*& holder = Objects()[Id];
    if (!holder || holder == this)
    {
        holder = this;
        _added = true;
    }
    else
        Log::E(Format("Dublicate id {0} on {1}", Id, Name()));

    if (_added)
        _lastId = std::max(_lastId, Id);
}

// Once accepted, an asset answers for its id: it takes the entry with it even when another asset holds it now.
void UIDObjectBase::Unregister()
{
    if (_added)
        Objects().Remove(Id);
}
}
