#pragma once

#include "backend-client/model/WireRecord.h"

// The bodies with which an administrator replaces stored data. Each carries the model's JSON text, which may not be
// null.
namespace WebClient
{
struct UpdateDatabaseCommand
{
    WIRE_RECORD(UpdateDatabaseCommand);

    UpdateDatabaseCommand() = default;
    explicit UpdateDatabaseCommand(Text databaseData);

    Text DatabaseData;
};

struct UpdateDefaultUserProfileCommand
{
    WIRE_RECORD(UpdateDefaultUserProfileCommand);

    UpdateDefaultUserProfileCommand() = default;
    explicit UpdateDefaultUserProfileCommand(Text userProfileData);

    Text UserProfileData;
};

struct UpdateUserProfileCommand
{
    WIRE_RECORD(UpdateUserProfileCommand);

    UpdateUserProfileCommand() = default;
    UpdateUserProfileCommand(Text userId, Text userProfileData);

    Text UserId;
    Text UserProfileData;
};
}
