#pragma once
// A realistic office of any size, for benchmarks, the demo office and tests: clients (companies
// with valid CNPJ and persons with valid CPF) with addresses, responsible staff and partners,
// fixed services, currencies with dated quotes, the tax tables the clients name (Simples
// tables of 23 bands for the micro and small enterprises), the clients' tax references, a
// year of gross revenue with the due and correction dates of its taxes, and a year of the
// office's work: billing entries and payments, receipts, occurrences, follow-ups, phone
// agenda, protocols, quotes with their items and the processes of the approved ones. The
// same options (seed, size, today) give the same data on every machine. Everything is
// written in one transaction through the bulk writers.
//
// Callers that add their own rows (the demo's users and permissions) hook into the same
// transaction with ScaleOptions::extraSteps, or call the steps themselves.

#include "db/BulkWriter.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <tuple>

namespace quintor {

class ScaleDataGenerator;

struct ScaleOptions {
    int clients = 50;
    quint32 seed = 1;
    QDate today;                 // invalid: the current date. Revenue and quotes end the month before.
    int revenueMonths = 12;      // months of gross revenue per company client
    int activityMonths = 12;     // months of billing, payments, contacts, protocols and quotes, up to today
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
    int simplesClients = 0;      // micro and small enterprises (federal "1" and "2") with a Simples table
    int taxParameters = 0;       // PARAMETROS_RECEITA rows
    int billingEntries = 0;
    int clientPayments = 0;      // COBRANCA_PAGAMENTOS
    int receipts = 0;            // PAGAMENTOS
    int occurrences = 0;
    int followUps = 0;
    int agendaRows = 0;
    int protocols = 0;
    int quotations = 0;          // ORCAMENTO (quotes for one-off services)
    int quotationItems = 0;
    int processSteps = 0;        // PROCESSOS
    int processInteractions = 0;
};

// The dates the generated office gives the taxes of a reference month (the first day of the
// month): the due date (the 20th of the next month, a weekend moved back to the Friday), and
// the correction date and period of assessment (the month's last day). Currency quotes of the
// tax codes' correction currency exist on both dates whenever they are not after today.
QDate scaleTaxDueDate(const QDate &month);
QDate scaleTaxCorrectionDate(const QDate &month);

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
    void writeTaxCalendar();      // due and correction dates of the revenue months, their quotes
    void writeWorkflowTables();   // document and procedure types, the procedures of services
    void writeBilling();          // billing entries, client payments and receipts
    void writeClientHistory();    // occurrences, follow-ups (and the last contact), phone agenda
    void writeWorkflow();         // protocols, quotes with items, processes and their interactions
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
    struct Client {
        int code = 0;
        bool active = false;
        bool person = false;
        QString name;
        QString document;
        QString federal;
        int dueDay = 10;
        QDate registered;
        QList<QVariantList> fixedServices;  // service, quantity, value (NULL: the catalogue's)
    };
    struct ServicePrice {
        QString code;
        QString type;      // "P" percentage of the currency's quote, "V" value in reais
        QString currency;
        double value = 0;
    };

    int pick(int n) { return int(m_random.bounded(quint32(n))); }
    QDate dayIn(const QDate &first, const QDate &last);  // a day between the two, both included
    QDateTime momentOn(const QDate &day);                // a working hour of the day
    QDate dayUpToToday(const QDate &month);              // a day of the month, not after today
    // Moments of the months in time order, `least` to `least + extra` in each month.
    QList<QDateTime> momentsOver(const QList<QDate> &months, int least, int extra);
    // The months of activity, first days, oldest first; the last is today's month.
    QList<QDate> activityMonths() const;
    // Quotes: remembered for valuing entries, written by the step that adds them.
    bool addQuote(const QString &currency, const QDate &day, double value);
    double quoteOn(const QString &currency, const QDate &day) const;  // latest up to the day; 0 if none
    void writeQuotes(int from);
    double entryValue(const QVariantList &fixedService, const QDate &day) const;
    void writeSimplesTables();
    void rememberCounter(const QString &key, int value);
    // Counters numbered per year (prefix and year): the last number of each year.
    void rememberSeries(const QString &prefix, const QMap<int, int> &lastOfYear);
    const QString &clientName(int code) const { return m_clients.at(code - 1).name; }

    struct QuotationWriters;
    void writeProtocols(const QList<QDate> &months, const QList<int> &activeClients);
    void writeQuotations(const QList<QDate> &months, const QList<int> &activeClients);
    bool writeProcess(QuotationWriters &w, const QString &number, int item, const QString &service, bool closed,
                      const QDateTime &approved, const QDateTime &now, QDateTime &lastFinish);

    template <typename T, size_t N> const T &pickFrom(const T (&list)[N]) { return list[pick(int(N))]; }
    template <typename T> const T &anyOf(const QList<T> &list) { return list.at(pick(int(list.size()))); }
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
    QList<Client> m_clients;
    QHash<QString, ServicePrice> m_services;
    QHash<QString, QMap<QDate, double>> m_quoteBook;
    QList<std::tuple<QString, QDate, double>> m_quoteRows;  // in the order added
    QMap<QString, int> m_counters;                          // SEQUENCIAIS written at the end
    QHash<QString, QList<int>> m_procedures;                // service -> procedure types in order
    QHash<int, double> m_procedureHours;
};

} // namespace quintor
