/*
 * Defines a small hierarchy of records that can be written as JSON and read back. Transactions
 * queue them through a LogEntryBase pointer, and DBLogEntry parses its text as a LogEntryBase, so
 * a new kind of entry must derive from that class. The entries that frame a transaction also carry
 * its type, while the others stand between them without it.
 */
#pragma once

#include "model/meta/database/ISubtypes.h"
#include "utility/Enum.h"

#include <exception>
#include <optional>

// The transaction log's base record, and the entries that frame or annotate a transaction. Those that say what
// happened to the player are in InventoryEntries.h, ProgressEntries.h and ShopEntries.h.
namespace GameEngine
{
// The numbers are explicit, so inserting or reordering names leaves the existing values as they
// are.
enum class TransactionType
{
    UnlinkAccount = -11,
    LinkAccount = -10,
    UpdateProfile = -1,
    // The default argument {} of the begin and end entries yields this value.
    None = 0,
    StartSession = 1,
    StartLevel = 10,
    CompleteLevel = 11,
    SP_OpenCrystals = 20,
    SP_GetReward = 21,
    LB_StartOpen = 30,
    LB_OpenCrystals = 31,
    LB_OpenFree = 32,
    SHOP_BuyShopItem = 41,
    SHOP_UpgradeItem = 42,
    SHOP_DoubleReward = 43,
    SHOP_RandomReward = 44,
    SHOP_RefreshExpiredShopGroup = 45,
    SHOP_BuyShopItemV2 = 46,
    SHOP_UnlockShopGroup = 47,
    SHOP_BuildItem = 48,
    // Lies apart from the other SHOP_ values, so a range test from 41 to 48 misses it.
    SHOP_UnlockDailyDeals = -1001
};
// This list is separate from the enum, so a new enumerator has to be added in both places.
ENUM_NAMES(TransactionType, UnlinkAccount, LinkAccount, UpdateProfile, None, StartSession, StartLevel, CompleteLevel,
           SP_OpenCrystals, SP_GetReward, LB_StartOpen, LB_OpenCrystals, LB_OpenFree, SHOP_BuyShopItem,
           SHOP_UpgradeItem, SHOP_DoubleReward, SHOP_RandomReward, SHOP_RefreshExpiredShopGroup, SHOP_BuyShopItemV2,
           SHOP_UnlockShopGroup, SHOP_BuildItem, SHOP_UnlockDailyDeals)

class LogEntryBase : public ISubtypes
{
public:
    DESCRIBED(LogEntryBase);
};

class TransactionEntryBase : public LogEntryBase
{
public:
    DESCRIBED(TransactionEntryBase);

    // The member has the name of its type and hides it inside the class, hence the GameEngine::
    // wherever the type is meant.
    GameEngine::TransactionType TransactionType;

protected:
    // There is no default here: each derived entry has to pass a type on.
    explicit TransactionEntryBase(GameEngine::TransactionType transactionType) : TransactionType(transactionType) {}
};

class TransactionBeginEntry : public TransactionEntryBase
{
public:
    DESCRIBED(TransactionBeginEntry);

    explicit TransactionBeginEntry(GameEngine::TransactionType transactionType = {});
};

class TransactionEndEntry : public TransactionEntryBase
{
public:
    DESCRIBED(TransactionEndEntry);

    explicit TransactionEndEntry(GameEngine::TransactionType transactionType = {}, bool isSuccess = false);

    // Has no initialiser, because the only constructor sets it, to false unless told otherwise.
    bool IsSuccess;
};

class TextEntry : public LogEntryBase
{
public:
    DESCRIBED(TextEntry);

    explicit TextEntry(std::string message = {}) : Message(std::move(message)) {}

    std::string Message;
};

// Holds the same data as a TextEntry. Only its type and its JSON name set it apart.
class ErrorEntry : public LogEntryBase
{
public:
    DESCRIBED(ErrorEntry);

    explicit ErrorEntry(std::string message = {}) : Message(std::move(message)) {}

    std::string Message;
};

class ExceptionEntry : public LogEntryBase
{
public:
    DESCRIBED(ExceptionEntry);

    // Leaves all three members unset, whereas a null pointer given to the next constructor records
    // a type of "NULL".
    ExceptionEntry() = default;
    explicit ExceptionEntry(const std::exception* exception);
    explicit ExceptionEntry(const std::exception& exception) : ExceptionEntry(&exception) {}

    std::optional<std::string> ExceptionType;
    std::optional<std::string> Message;
    // A C++ exception carries none, so this is null unless the caller has one to give.
    std::optional<std::string> StackTrace;
};
}
