#pragma once
// The currency quotes the tax screens convert with, looked up by exact currency and day
// (COTACAO_MOEDA.CDATA_COTACAO is a date-time: its day counts). Read whole with one statement.
// A quote of zero or less counts as missing: no amount is ever divided by it.

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace quintor {

class CotacoesMoeda {
public:
    void carrega(const QSqlDatabase &db);
    std::optional<double> cotacao(const QString &moeda, const QDate &dia) const;
    int size() const { return int(m_quotes.size()); }

private:
    QHash<QString, double> m_quotes;  // by currency and ISO day
};

// The day of a date or date-time read straight from a query (SQLite gives ISO text).
QDate dayOfStoredValue(const QVariant &value);

} // namespace quintor
