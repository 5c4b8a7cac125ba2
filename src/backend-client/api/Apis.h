#pragma once

#include "backend-client/api/OperationForms.h"

// The game's road to the backend: one class for each group of paths. Their operations are the rows of
// model/Endpoints.h, each in the four forms that OperationForms.h describes:
//
//     const auto answer = co_await profileApi.ApiUserProfileBuildItemPostAsync(BuildItemCommand(guid));
//     if (!answer->Succeeded) ...
namespace WebClient
{
API_CLASS(UserProfileApi, USER_PROFILE_ENDPOINTS);
API_CLASS(AccountApi, ACCOUNT_ENDPOINTS);
API_CLASS(DataApi, DATA_ENDPOINTS);
API_CLASS(MetaApi, META_ENDPOINTS);
API_CLASS(MigrationApi, MIGRATION_ENDPOINTS);
}
