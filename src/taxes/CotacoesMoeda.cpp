/*
 * Loads every currency quote into a hash keyed by currency and day, then answers lookups only with
 * finite positive values. cotacao finds nothing until carrega has run.
 */
#include "taxes/CotacoesMoeda.h"

#include "db/Database.h"
#include "db/SqlDialect.h"

#include <QSqlQuery>

#include <cmath>

namespace quintor {

namespace {

QString keyOf(const QString &moeda, const QDate &dia)
{
    // The currency is trimmed and upper-cased, so " usd " and "USD" on the same day share one key
    // ("USD|" followed by the ISO day).
    return moeda.trimmed().toUpper() + QLatin1Char('|') + dia.toString(Qt::ISODate);
}

} // namespace

QDate dayOfStoredValue(const QVariant &value)
{
    if (value.isNull())
        return QDate();
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().date();
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate();
    // Any other value, such as SQLite's ISO text, is parsed by parseIsoStorageText, and only its
    // day is kept.
    return parseIsoStorageText(value.toString()).date();
}

void CotacoesMoeda::carrega(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    runStatement(q, QStringLiteral("SELECT CCODMOEDA, CDATA_COTACAO, CVALOR_COTACAO FROM COTACAO_MOEDA"));
    m_quotes.clear();
    while (q.next()) {
        const QDate dia = dayOfStoredValue(q.value(1));
        // Rows without a valid day or with a null value are dropped. Two rows with the same
        // currency and day keep the value read last.
        if (dia.isValid() && !q.value(2).isNull())
            m_quotes.insert(keyOf(q.value(0).toString(), dia), q.value(2).toDouble());
    }
}

std::optional<double> CotacoesMoeda::cotacao(const QString &moeda, const QDate &dia) const
{
    const auto it = m_quotes.constFind(keyOf(moeda, dia));
    if (it == m_quotes.cend() || !std::isfinite(*it) || *it <= 0)
        return std::nullopt;
    return *it;
}

} // namespace quintor
