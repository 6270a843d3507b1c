#include "db/ErrorMessages.h"

#include "db/DbError.h"

namespace quintor {

bool isOperationRefused(const QString &nativeCode)
{
    const QString code = nativeCode.trimmed();
    if (code.isEmpty())
        return false;
    bool numeric = false;
    const int value = code.toInt(&numeric);
    if (numeric && code.size() < 5) {
        // SQLite: the primary result code is the low byte of the extended one.
        const int primary = value & 0xFF;
        return primary == 5 /* BUSY */ || primary == 6 /* LOCKED */ || primary == 8 /* READONLY */;
    }
    // PostgreSQL SQLSTATE: invalid transaction state (read-only transaction...), transaction
    // rollback (serialization failure, deadlock), object not in prerequisite state (lock not
    // available).
    return code.size() == 5
           && (code.startsWith(QLatin1String("25")) || code.startsWith(QLatin1String("40"))
               || code.startsWith(QLatin1String("55")));
}

QString dbErrorMessage(const DbError &error)
{
    const QString text = error.text() + QLatin1Char('\n');
    switch (error.category()) {
    case DbErrorCategory::DuplicateKey:
        return text + QString::fromUtf8(kMsgRegistroDuplicado);
    case DbErrorCategory::ReferencedRow:
        return text + QString::fromUtf8(kMsgRegistroReferenciado);
    case DbErrorCategory::InvalidValue:
        return text + QString::fromUtf8(kMsgValorInvalido);
    case DbErrorCategory::Other:
        break;
    }
    if (isOperationRefused(error.nativeCode()))
        return text + QString::fromUtf8(kMsgOperacaoNaoAplicada) + QLatin1Char('\n')
               + QString::fromUtf8(kMsgCodigoErro) + error.nativeCode();
    return text + QString::fromUtf8(kMsgCodigoErro) + error.nativeCode();
}

QString errorMessage(const std::exception &error)
{
    if (const auto *db = dynamic_cast<const DbError *>(&error))
        return dbErrorMessage(*db);
    const auto *conversion = dynamic_cast<const ConversionError *>(&error);
    const auto *own = dynamic_cast<const QuintorError *>(&error);
    const QString text = own ? own->text() : QString::fromUtf8(error.what());
    // Dates and times by their kind, or by the classic runtime wording of a text that comes
    // from elsewhere.
    if ((conversion && conversion->kind() == ConversionError::Kind::Date)
        || text.contains(QLatin1String("is not a valid date")))
        return QString::fromUtf8(kMsgDataInvalida);
    if ((conversion && conversion->kind() == ConversionError::Kind::Time)
        || text.contains(QLatin1String("is not a valid time")))
        return QString::fromUtf8(kMsgHoraInvalida);
    return text;
}

} // namespace quintor
