/*
 * Keeps the profile, tutorial and upload texts as they are given, without parsing them, one for
 * each account or upload kind, so that a later save replaces the earlier one.
 */
#include "server/store/ProfileStore.h"

namespace Server
{
std::optional<std::string> ProfileStore::FindProfile(const std::string& accountId)
{
    return _connection.FindText("SELECT json FROM profiles WHERE account = ?", accountId);
}

void ProfileStore::SaveProfile(const std::string& accountId, std::string_view json)
{
    _connection.Execute("INSERT INTO profiles VALUES (?1, ?2) ON CONFLICT DO UPDATE SET json = ?2", accountId, json);
}

std::vector<std::string> ProfileStore::AccountsWithProfile()
{
    std::vector<std::string> ids;
    // The ids are copied out first, so the caller can save profiles while going through them with
    // no query still open. Their order is not defined.
    for (Rows rows = _connection.Query("SELECT account FROM profiles"); rows.Next();)
        ids.push_back(rows.Text(0));
    return ids;
}

std::optional<std::string> ProfileStore::FindTutorial(const std::string& accountId)
{
    return _connection.FindText("SELECT text FROM tutorials WHERE account = ?", accountId);
}

void ProfileStore::SaveTutorial(const std::string& accountId, std::string_view text)
{
    _connection.Execute("REPLACE INTO tutorials VALUES (?, ?)", accountId, text);
}

std::optional<std::string> ProfileStore::FindUpload(Upload kind)
{
    // The row is found by the enum's number, so renumbering the kinds would mismatch the uploads
    // already stored.
    return _connection.FindText("SELECT json FROM uploads WHERE kind = ?", kind);
}

void ProfileStore::SaveUpload(Upload kind, std::string_view json)
{
    _connection.Execute("REPLACE INTO uploads VALUES (?, ?)", kind, json);
}
}
