#pragma once
// A realistic office of any size, for benchmarks, the demo office and tests: clients (companies
// with valid CNPJ and persons with valid CPF) with addresses, responsible staff and partners,
// fixed services, currencies with dated quotes, the tax tables the clients name, the clients'
// tax references and a year of gross revenue. The same options (seed, size, today) give the
// same data on every machine. Everything is written in one transaction with multi-row
// prepared inserts.
//
// Callers that add their own rows (the demo's users and permissions) hook into the same
// transaction with ScaleOptions::extraSteps, or call the steps themselves.

#include <QDate>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace quintor {

class ScaleDataGenerator;

struct ScaleOptions {
    int clients = 50;
    quint32 seed = 1;
    QDate today;                 // invalid: the current date. Revenue and quotes end the month before.
    int revenueMonths = 12;      // months of gross revenue per company client
    double inactiveShare = 0.08; // clients with CSITUACAO "I"
    double personShare = 0.15;   // clients that are persons (CPF, category "F")
    // Runs inside the transaction after the office is written (users, permissions...).
    std::function<void(ScaleDataGenerator &)> extraSteps;
};

struct ScaleSummary {
    int clients = 0;
    int activeClients = 0;
    int persons = 0;
    int partners = 0;
    int staff = 0;
    int services = 0;
    int fixedServices = 0;
    int currencies = 0;
    int quotes = 0;
    int taxReferences = 0;
    int revenueRows = 0;
};

// Rows appended to one table through a prepared multi-row INSERT; the statement runs each
// time it is full, and flush() writes the rest. Throws DbError on failure.
class BulkInserter {
public:
    BulkInserter(const QSqlDatabase &db, const QString &table, const QStringList &columns, int rowsPerStatement = 0);
    ~BulkInserter();  // does not flush: call flush() (a destructor must not throw)

    void add(const QVariantList &row);
    void flush();
    int rowsWritten() const { return m_written; }

private:
    QString statementFor(int rows) const;
    void run(QSqlQuery &query, int rows);

    QSqlDatabase m_db;
    QString m_table;
    QStringList m_columns;
    int m_rowsPerStatement;
    QVariantList m_pending;
    std::optional<QSqlQuery> m_full;
    int m_written = 0;
};

// The check digits of a CPF (9 digits) and of a CNPJ (12 digits), as two characters.
QString cpfCheckDigits(const QString &nineDigits);
QString cnpjCheckDigits(const QString &twelveDigits);
// "999.999.999-99" and "99.999.999/9999-99" from 11 and 14 digits.
QString formatCpf(const QString &digits);
QString formatCnpj(const QString &digits);

class ScaleDataGenerator {
public:
    ScaleDataGenerator(const QSqlDatabase &db, const ScaleOptions &options);

    // Fills a database whose tables exist and hold no clients, in one transaction; throws
    // DbError (or QuintorError when clients exist) and then writes nothing.
    ScaleSummary generate();

    // The steps of generate(), in its order, for callers that run their own transaction.
    void writeReferenceTables();  // regions, groups, unions, staff, currencies and quotes
    void writeServices();
    void writeTaxTables();
    void writeClients();          // clients, partners, fixed services, tax references, revenue
    void writeCounters();         // SEQUENCIAIS continues after every code written

    QSqlDatabase database() const { return m_db; }
    const ScaleOptions &options() const { return m_options; }
    QDate today() const { return m_today; }
    QRandomGenerator &random() { return m_random; }
    const ScaleSummary &summary() const { return m_summary; }
    // Names of the office's staff (the CRESPONSAVEL_... values and COLABORADORES).
    const QStringList &staff() const { return m_staff; }
    // A valid, unused CPF or CNPJ with its mask.
    QString newCpf();
    QString newCnpj();
    // A person's name in upper case.
    QString personName();

private:
    int pick(int n) { return int(m_random.bounded(quint32(n))); }
    template <typename T, size_t N> const T &pickFrom(const T (&list)[N]) { return list[pick(int(N))]; }
    bool chance(double p) { return m_random.generateDouble() < p; }
    double amount(double low, double high);

    QSqlDatabase m_db;
    ScaleOptions m_options;
    QDate m_today;
    QRandomGenerator m_random;
    ScaleSummary m_summary;
    QStringList m_staff;
    QStringList m_serviceCodes;
    QSet<QString> m_documents;
};

} // namespace quintor
