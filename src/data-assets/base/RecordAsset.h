#pragma once

#include "data-assets/base/WindowedDataAsset.h"
#include "utility/IWrapper.h"

namespace Game
{
// Throws if an asset is met again while it is being unwrapped.
class UnwrapGuard
{
public:
    UnwrapGuard(const Engine::Asset& asset, bool& unwrapping);
    UnwrapGuard(const UnwrapGuard&) = delete;
    ~UnwrapGuard() { _unwrapping = false; }

private:
    bool& _unwrapping;
};

// A designer asset that stands for one record of the model, which knows nothing of assets. It makes the record once
// and refills it, and those of the assets below it, on every call: whoever keeps the record sees the new values, and
// all who refer to the asset share it.
template <class Record, class Base = Utility::SceneKit::WindowedDataAsset>
class RecordAsset : public Base, public Utility::IWrapper<std::shared_ptr<Record>>
{
public:
    using Config = Record;

    std::shared_ptr<Record> GetConfig()
    {
        const UnwrapGuard guard(*this, _unwrapping);
        if (!_config)
            _config = CreateConfig();
        Fill(*_config);
        return _config;
    }
    std::shared_ptr<Record> Unwrap() final { return GetConfig(); }

protected:
    RecordAsset() = default;
    // For a family whose kinds make their own record before the family's fields are set up.
    explicit RecordAsset(std::shared_ptr<Record> record) : _config(std::move(record)) {}

    virtual std::shared_ptr<Record> CreateConfig() const = 0;
    virtual void Fill(Record& config) = 0;

    // The record, made now if need be. A list of plain values (flag operations, comparisons, price tables) is kept in
    // the record rather than copied into it, so that an edit of the asset's list is the record's at once: such a field
    // is a reference into the record, bound with this when the asset is made, and read with SHARED_FIELD.
    Record& HeldRecord()
    {
        if (!_config)
            _config = CreateConfig();
        return *_config;
    }

private:
    std::shared_ptr<Record> _config;
    bool _unwrapping = false;
};

// The asset of a record that has no subclasses.
template <class Record, class Base = RecordAsset<Record>>
class PlainAsset : public Base
{
    std::shared_ptr<Record> CreateConfig() const final { return std::make_shared<Record>(); }
};

// One kind within a family of assets. The family fills the fields of its base record, and then the kind fills its own.
template <class Record, class Family>
class KindOf : public Family
{
public:
    template <class... Arguments>
    explicit KindOf(Arguments&&... arguments) : Family(std::forward<Arguments>(arguments)...)
    {
    }

    std::shared_ptr<Record> GetTConfig() { return std::static_pointer_cast<Record>(this->GetConfig()); }

protected:
    virtual void FillOwn(Record& config) {}

    Record& HeldRecord() { return static_cast<Record&>(Family::HeldRecord()); }

    std::shared_ptr<typename Family::Config> CreateConfig() const override { return std::make_shared<Record>(); }
    void Fill(typename Family::Config& config) override
    {
        Family::Fill(config);
        FillOwn(static_cast<Record&>(config));
    }
};

// Adds a line to a validation's report. Always true, which is how Validate says that it found something.
bool Report(std::string& sb, std::string_view problem);
}
