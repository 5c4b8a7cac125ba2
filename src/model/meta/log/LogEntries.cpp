/*
 * Describes the basic log entries for JSON and defines the constructors that the header only
 * declares. The begin and end entries take the transaction type from their common base, under
 * "tt".
 */
#include "model/meta/log/LogEntries.h"

#include "utility/ClassName.h"
#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(LogEntryBase)
{
    BASE(ISubtypes);
}

DESCRIBE(TransactionEntryBase)
{
    BASE(LogEntryBase);
    FIELD(TransactionType).Named("tt");
}

DESCRIBE(TransactionBeginEntry)
{
    BASE(TransactionEntryBase);
}

DESCRIBE(TransactionEndEntry)
{
    BASE(TransactionEntryBase);
    FIELD(IsSuccess).Named("suc");
}

DESCRIBE(TextEntry)
{
    BASE(LogEntryBase);
    FIELD(Message).Named("msg");
}

DESCRIBE(ErrorEntry)
{
    BASE(LogEntryBase);
    // Stored as "err", whereas the message of a TextEntry or ExceptionEntry is "msg".
    FIELD(Message).Named("err");
}

DESCRIBE(ExceptionEntry)
{
    BASE(LogEntryBase);
    FIELD(ExceptionType).Named("etyp");
    FIELD(Message).Named("msg");
    FIELD(StackTrace).Named("st");
}

TransactionBeginEntry::TransactionBeginEntry(GameEngine::TransactionType transactionType)
    : TransactionEntryBase(transactionType)
{
}

TransactionEndEntry::TransactionEndEntry(GameEngine::TransactionType transactionType, bool isSuccess)
    : TransactionEntryBase(transactionType), IsSuccess(isSuccess)
{
}

// typeid on the dereferenced pointer gives the dynamic type, so a std::runtime_error passed as
// std::exception is recorded as what it is. A null pointer gives the type "NULL" and no message.
ExceptionEntry::ExceptionEntry(const std::exception* exception)
    : ExceptionType(exception ? Utility::ClassName(typeid(*exception)) : "NULL")
{
    if (exception)
        Message = exception->what();
}
}
