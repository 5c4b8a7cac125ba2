/*
 * Describes the JSON of the commands that replace stored data, and has their constructors refuse a
 * null payload under its JSON name.
 */
#include "backend-client/model/DataRequests.h"

#include "backend-client/model/WireFields.h"

namespace WebClient
{
UpdateDatabaseCommand::UpdateDatabaseCommand(Text databaseData) : DatabaseData(std::move(databaseData))
{
    RequireProperty(DatabaseData, "databaseData", Schema());
}

DESCRIBE_WIRE(UpdateDatabaseCommand)
{
    FIELD(DatabaseData).OmitDefault();
}

UpdateDefaultUserProfileCommand::UpdateDefaultUserProfileCommand(Text userProfileData)
    : UserProfileData(std::move(userProfileData))
{
    RequireProperty(UserProfileData, "userProfileData", Schema());
}

DESCRIBE_WIRE(UpdateDefaultUserProfileCommand)
{
    FIELD(UserProfileData).OmitDefault();
}

UpdateUserProfileCommand::UpdateUserProfileCommand(Text userId, Text userProfileData)
    : UserId(std::move(userId)), UserProfileData(std::move(userProfileData))
{
    // Only the profile is required. A null user id passes this constructor.
    RequireProperty(UserProfileData, "userProfileData", Schema());
}

DESCRIBE_WIRE(UpdateUserProfileCommand)
{
    // Not omitted when null, unlike the profile below, so the field is present in the JSON even
    // without a user.
    FIELD(UserId);
    FIELD(UserProfileData).OmitDefault();
}
}
