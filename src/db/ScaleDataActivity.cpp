// The scale generator's year of the office's work: the tax calendar of the revenue months,
// billing entries valued as the monthly transport values them, payments and receipts,
// contacts with the clients, protocols, quotes and the processes of the approved quotes.
#include "db/Database.h"
#include "db/DbError.h"
#include "db/ScaleData.h"
#include "db/ScaleData_p.h"

#include <QSqlError>
#include <QTime>

#include <algorithm>

namespace quintor {

using namespace scale_detail;

namespace {

// Adding one month to the first day and stepping back one day gives the month's last day. For any
// day in February 2024, March 1 minus one day is February 29. Callers use it to clamp days and to
// end ranges at a month's close.
QDate lastDayOf(const QDate &month) { return QDate(month.year(), month.month(), 1).addMonths(1).addDays(-1); }

// The day `day` of the month, or the month's last day when it has fewer.
QDate dayOfMonth(const QDate &month, int day)
{
    // Only the year and month of `month` are used, and the day is clamped to that month's length.
    // Day 31 in April gives April 30, and in February 2023 it gives February 28.
    return QDate(month.year(), month.month(), std::min(day, lastDayOf(month).day()));
}

// QDate numbers the days of the week 1 (Monday) to 7 (Sunday), so values above 5 are Saturday and
// Sunday. A weekend day moves back to Friday and a weekday is returned as it is. Holidays are not
// considered.
QDate previousWorkingDay(QDate day)
{
    while (day.dayOfWeek() > 5)
        day = day.addDays(-1);
    return day;
}

// Uses the same weekend test as previousWorkingDay but moves forward, so a Saturday or Sunday
// becomes the following Monday.
QDate nextWorkingDay(QDate day)
{
    while (day.dayOfWeek() > 5)
        day = day.addDays(1);
    return day;
}

// One row of the procedure catalogue for TIPO_PROCEDIMENTO. Its hours are also kept in
// m_procedureHours for the process forecasts.
struct ProcedureType {
    int code;
    const char16_t *description;
    double hours;
    const char16_t *office;
    // Document codes are 1-based positions in kDocumentTypes, because writeWorkflowTables numbers
    // that array from 1 in order.
    std::initializer_list<int> documents;
};

// The position in this array, counted from 1, is the document code written to TIPO_DOCUMENTO and
// referenced by kProcedureTypes. Reordering it changes which documents each procedure requires.
const char16_t *const kDocumentTypes[] = {
    u"CONTRATO SOCIAL",         u"RG DOS SÓCIOS",      u"CPF DOS SÓCIOS", u"COMPROVANTE DE ENDEREÇO",
    u"IPTU DO IMÓVEL",          u"CARTÃO CNPJ",        u"ALVARÁ ANTERIOR", u"PROCURAÇÃO",
    u"CERTIDÃO DE CASAMENTO",   u"PLANTA BAIXA DO IMÓVEL",
};

// Codes here run from 1 to 11, matching the array size that writeWorkflowTables stores as the
// TPPROC counter. The procedure numbers in kServiceProcedures refer to these codes.
const ProcedureType kProcedureTypes[] = {
    {1, u"CONSULTA PRÉVIA DE VIABILIDADE", 2.0, u"PREFEITURA MUNICIPAL", {4, 5}},
    {2, u"REGISTRO NA JUNTA COMERCIAL", 8.0, u"JUCEC", {1, 2, 3}},
    {3, u"INSCRIÇÃO NO CNPJ", 4.0, u"RECEITA FEDERAL", {1, 3}},
    {4, u"INSCRIÇÃO ESTADUAL (CGF)", 4.0, u"SEFAZ-CE", {1, 6}},
    {5, u"INSCRIÇÃO MUNICIPAL", 3.0, u"PREFEITURA MUNICIPAL", {6, 5}},
    {6, u"VISTORIA DO CORPO DE BOMBEIROS", 6.0, u"CORPO DE BOMBEIROS", {10}},
    {7, u"EMISSÃO DE CERTIDÕES NEGATIVAS", 1.5, u"RECEITA FEDERAL", {6}},
    {8, u"ELABORAÇÃO DO CONTRATO SOCIAL", 5.0, u"ESCRITÓRIO", {2, 3, 9}},
    {9, u"COLETA DE ASSINATURAS DOS SÓCIOS", 2.5, u"CLIENTE", {8}},
    {10, u"ALVARÁ DE FUNCIONAMENTO", 3.0, u"PREFEITURA MUNICIPAL", {7, 4}},
    {11, u"RECOLHIMENTO DE TAXAS", 0.5, u"BANCO", {}},
};

// The one-off services and the procedures each takes, in order.
struct ServiceProcedures {
    // The service code as stored in CCODSERVICO. It is also the key of m_procedures and one of the
    // only services writeQuotations offers.
    const char *service;
    // This order becomes NORDEM from 1, and it is the order in which writeProcess finishes the
    // procedures.
    std::initializer_list<int> procedures;
};
const ServiceProcedures kServiceProcedures[] = {
    {"006", {8, 1, 2, 3, 4, 5, 10}}, {"007", {8, 9, 2, 3}}, {"009", {11}}, {"010", {7}}, {"015", {6, 10}},
};

// Returns the service codes in table order. writeQuotations takes a fresh copy for each quote and
// removes what it draws, so no quote repeats a service.
QStringList quotableServices()
{
    QStringList out;
    for (const ServiceProcedures &sp : kServiceProcedures)
        out << QString::fromLatin1(sp.service);
    return out;
}

// Text pools that pickFrom draws from for the remark and history columns. This one fills the
// hand-typed billing entries, and kPaymentRemarks fills the payment history.
const char16_t *const kEntryRemarks[] = {u"SERVIÇO AVULSO", u"CONFORME SOLICITAÇÃO", u"REF. NF D'ÁVILA",
                                         u"HORAS EXTRAS \"URGENTE\""};
const char16_t *const kPaymentRemarks[] = {u"PIX", u"BOLETO BANCÁRIO", u"DEPÓSITO EM CONTA", u"DINHEIRO",
                                           u"TRANSFERÊNCIA (TED)"};
// Used both as occurrence history, cut to 40 characters, and as full follow-up history.
const char16_t *const kFollowUps[] = {
    u"INFORMADO SOBRE A ENTREGA DO BALANÇO",
    u"SOLICITADOS OS EXTRATOS BANCÁRIOS DO MÊS",
    u"CLIENTE PEDIU PRAZO ATÉ SEXTA-FEIRA PARA AS NOTAS",
    u"COMBINADA A COLETA DOS DOCUMENTOS NA SEGUNDA",
    u"AVISADO DO VENCIMENTO DO ALVARÁ",
    u"ENVIADA A GUIA DO DAS POR E-MAIL",
    u"CLIENTE DISSE: \"PAGO AMANHÃ\"",
    u"LEMBRETE: TRAZER O RECIBO D'ÁGUA E LUZ",
};
// Fills the PROCEDIMENTOS column of protocols.
const char16_t *const kProtocolContents[] = {
    u"GUIAS DE RECOLHIMENTO DO MÊS (DARF, GPS, FGTS)",
    u"FOLHA DE PAGAMENTO E CONTRACHEQUES",
    u"LIVROS FISCAIS PARA ASSINATURA",
    u"BALANÇO PATRIMONIAL E DRE",
    u"CERTIDÕES NEGATIVAS",
    u"CONTRATO SOCIAL ALTERADO - VIA REGISTRADA",
};
// Fills CFORMAPAGAMENTO on quotations, and kTerms below fills CPRAZOENTREGA.
const char16_t *const kPaymentTerms[] = {u"À VISTA", u"30 DIAS", u"50% ENTRADA + 50% EM 30 DIAS", u"BOLETO 28 DIAS"};
const char16_t *const kTerms[] = {u"15 DIAS ÚTEIS", u"30 DIAS", u"CONFORME ÓRGÃOS PÚBLICOS", u"10 DIAS"};
// Fills CHISTORICO of process interactions.
const char16_t *const kInteractions[] = {u"DOCUMENTOS PROTOCOLADOS", u"AGUARDANDO ANÁLISE DO ÓRGÃO",
                                        u"EXIGÊNCIA CUMPRIDA", u"CLIENTE ENTREGOU OS DOCUMENTOS",
                                        u"TAXA PAGA", u"PROCEDIMENTO CONCLUÍDO"};

} // namespace

// The first of the month plus one month plus 19 days is the 20th of the next month, pulled back to
// Friday on a weekend. For March 2024, April 20 is a Saturday, so the due date is April 19.
QDate scaleTaxDueDate(const QDate &month)
{
    return previousWorkingDay(QDate(month.year(), month.month(), 1).addMonths(1).addDays(19));
}

// The correction date is the reference month's own last day, which is earlier than the due date.
// writeTaxCalendar writes it as both DDAT_COR and DPER_APU.
QDate scaleTaxCorrectionDate(const QDate &month) { return lastDayOf(month); }

// ---------------------------------------------------------------------------------------
// Helpers of the generator

QDate ScaleDataGenerator::dayIn(const QDate &first, const QDate &last)
{
    // daysTo counts calendar days. A one-day or reversed range gives span <= 0 and returns `first`
    // without drawing. Otherwise the offset comes from pick(span + 1) days after `first`.
    const qint64 span = first.daysTo(last);
    return span <= 0 ? first : first.addDays(pick(int(span) + 1));
}

QDateTime ScaleDataGenerator::momentOn(const QDate &day)
{
    // Times fall in working hours: hour 8 + pick(10), with a drawn minute and second.
    return QDateTime(day, QTime(8 + pick(10), pick(60), pick(60)));
}

// Caps the range at today, so no day after today is drawn for the current month, while past months
// stay fully open. With today on the 14th, the current month's days run from the 1st to the 14th.
QDate ScaleDataGenerator::dayUpToToday(const QDate &month)
{
    return dayIn(month, std::min(lastDayOf(month), m_today));
}

// Each month gets `least + pick(extra + 1)` moments, each on a day no later than today.
QList<QDateTime> ScaleDataGenerator::momentsOver(const QList<QDate> &months, int least, int extra)
{
    QList<QDateTime> out;
    for (const QDate &month : months)
        for (int n = least + pick(extra + 1); n > 0; --n)
            out << momentOn(dayUpToToday(month));
    // Sorting by time lets callers number their series in issue order, so a later number never
    // carries an earlier date.
    std::sort(out.begin(), out.end());
    return out;
}

// Keeps one counter per year, named prefix plus year, holding that year's last number. With prefix
// "PTC", {2023: 240, 2024: 95} gives PTC2023 = 240 and PTC2024 = 95.
void ScaleDataGenerator::rememberSeries(const QString &prefix, const QMap<int, int> &lastOfYear)
{
    for (auto it = lastOfYear.cbegin(); it != lastOfYear.cend(); ++it)
        rememberCounter(prefix + QString::number(it.key()), it.value());
}

// Months run oldest first and end at the current month, each as its first day. With activityMonths
// = 3 and today in May, the list is March, April, May. Zero or a negative option gives an empty
// list, which the writers check.
QList<QDate> ScaleDataGenerator::activityMonths() const
{
    QList<QDate> out;
    const QDate current(m_today.year(), m_today.month(), 1);
    for (int m = m_options.activityMonths - 1; m >= 0; --m)
        out << current.addMonths(-m);
    return out;
}

bool ScaleDataGenerator::addQuote(const QString &currency, const QDate &day, double value)
{
    // operator[] creates an empty book for a new currency, so this lookup always yields a map.
    QMap<QDate, double> &book = m_quoteBook[currency];
    if (book.contains(day))
        return false;  // one quote per currency and day
    book.insert(day, value);
    // m_quoteRows keeps insertion order. writeQuotes uses an index into it as a watermark, writing
    // only the rows added since.
    m_quoteRows.append({currency, day, value});
    ++m_summary.quotes;
    return true;
}

double ScaleDataGenerator::quoteOn(const QString &currency, const QDate &day) const
{
    const auto it = m_quoteBook.constFind(currency);
    if (it == m_quoteBook.cend())
        return 0.0;
    // upperBound returns the first date after `day`, so the element before it is the latest quote
    // on or before `day`. With quotes on the 1st and the 10th, day 5 gives the 1st's value and day
    // 10 the 10th's. An unknown currency, or no quote on or before `day`, gives 0.0.
    const auto after = it->upperBound(day);
    return after == it->cbegin() ? 0.0 : std::prev(after).value();
}

void ScaleDataGenerator::writeQuotes(int from)
{
    BulkInserter quotes(m_db, QStringLiteral("COTACAO_MOEDA"),
                        {QStringLiteral("CCODMOEDA"), QStringLiteral("CDATA_COTACAO"), QStringLiteral("CVALOR_COTACAO")});
    // Starts at `from`, an index into m_quoteRows, so this call does not write the rows before it.
    for (qsizetype i = from; i < m_quoteRows.size(); ++i) {
        const auto &[currency, day, value] = m_quoteRows.at(i);
        quotes.add({currency, day, value});
    }
    quotes.flush();
}

// What the monthly transport writes for a fixed service on `day`: a fixed value times the
// quantity, else a volume service's value times the quantity, else the percentage of the
// currency's latest quote (nothing rounded).
double ScaleDataGenerator::entryValue(const QVariantList &fixedService, const QDate &day) const
{
    // The fixed-service list is read as [service code, quantity, fixed value], and the code looks
    // up the price table.
    const ServicePrice service = m_services.value(fixedService.at(0).toString());
    const double quantity = fixedService.at(1).toDouble();
    const double fixedValue = fixedService.at(2).toDouble();
    // A nonzero fixed value wins over the price table, even for a volume service.
    if (fixedValue != 0.0)
        return quantity * fixedValue;
    if (service.type == QLatin1String("V"))
        return quantity * service.value;
    // In the percentage case, a service value of 50 with a quote of 1320 and quantity 1 gives 1320
    // × 50 × 1 / 100 = 660. With no quote on or before `day`, quoteOn returns 0 and so does the
    // entry.
    return quoteOn(service.currency, day) * service.value * quantity / 100.0;
}

// ---------------------------------------------------------------------------------------
// Tax calendar

void ScaleDataGenerator::writeTaxCalendar()
{
    struct TaxCode {
        QString code, guideCurrency, correctionCurrency;
    };
    QList<TaxCode> codes;
    {
        // The block ends the query's lifetime before bulk inserting begins.
        QSqlQuery q(m_db);
        const QString sql = QStringLiteral("SELECT CCOD_REC, CMOE_DAR, CMOE_COR FROM RECEITAS ORDER BY CCOD_REC");
        // A failing query stops the calendar with a DbError that carries the SQL. At that point no
        // row has been added to any inserter.
        if (!execQuery(m_db, q, sql))
            throw DbError::fromSqlError(q.lastError(), sql);
        while (q.next())
            codes.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    }
    BulkInserter parameters(m_db, QStringLiteral("PARAMETROS_RECEITA"),
                            {QStringLiteral("CMES_REF"), QStringLiteral("CREC_VEN"), QStringLiteral("DVEN_REC"),
                             QStringLiteral("DDAT_COR"), QStringLiteral("DPER_APU"), QStringLiteral("CMOE_DAR"),
                             QStringLiteral("CMOE_COR")});
    BulkInserter dueDates(m_db, QStringLiteral("TRIBUTO_REAL"),
                          {QStringLiteral("MES_REF"), QStringLiteral("SIMPLES"), QStringLiteral("CONFINS"),
                           QStringLiteral("PIS"), QStringLiteral("CONT_SOCIAL"), QStringLiteral("IMP_RENDA"),
                           QStringLiteral("ISS"), QStringLiteral("ICMS_NORMAL"), QStringLiteral("ICMS_SUBST"),
                           QStringLiteral("ICMS_ME"), QStringLiteral("ICMS_EPP"), QStringLiteral("ICMS_ANTEC"),
                           QStringLiteral("ICMS_IND"), QStringLiteral("IPI"), QStringLiteral("REFIS")});
    // Quote rows that exist before the loop are left alone; only the ones this calendar adds are
    // written at the end.
    const int firstNewQuote = int(m_quoteRows.size());
    // The revenue months are the revenueMonths months before the current one, with the current
    // month left out. With today in May and revenueMonths 3, they are February, March and April.
    const QDate firstMonth = QDate(m_today.year(), m_today.month(), 1).addMonths(-m_options.revenueMonths);
    for (int m = 0; m < m_options.revenueMonths; ++m) {
        const QDate month = firstMonth.addMonths(m);
        const QDate next = month.addMonths(1);
        // The due and correction dates belong to the month itself; the other dates come from the
        // next month. `federal` is its last working day, `day25` is the 25th pulled back, and
        // `icms` is the 15th pushed forward. For March 2024, April 25 is a Thursday and April 15 a
        // Monday, so both stay, and federal is Tuesday April 30.
        const QDate due = scaleTaxDueDate(month);
        const QDate correction = scaleTaxCorrectionDate(month);
        const QDate federal = previousWorkingDay(lastDayOf(next));
        const QDate day25 = previousWorkingDay(dayOfMonth(next, 25));
        const QDate icms = nextWorkingDay(dayOfMonth(next, 15));
        // The values follow the 15 columns in order. SIMPLES gets the due date, CONFINS and PIS
        // the 25th, and CONT_SOCIAL and IMP_RENDA the federal date. ISS gets the 10th pushed
        // forward, the six ICMS columns the 15th, IPI the 25th and REFIS the federal date. This
        // row is written even for months skipped below.
        dueDates.add({billingReference(month.month(), month.year()), due, day25, day25, federal, federal,
                      nextWorkingDay(dayOfMonth(next, 10)), icms, icms, icms, icms, icms, icms, day25, federal});
        // The screens refuse a generation without the quotes of both dates; no quote is
        // written for a day after today.
        if (due > m_today)
            continue;
        const QString reference = taxReference(month.month(), month.year());
        for (const TaxCode &code : codes) {
            // The correction date fills both DDAT_COR and DPER_APU.
            parameters.add({reference, code.code, due, correction, correction, code.guideCurrency,
                            code.correctionCurrency});
            ++m_summary.taxParameters;
            // Copies the latest correction-currency quote on or before each date onto that exact
            // date. If the day already has a quote, quoteOn returns it and addQuote refuses the
            // duplicate. If there is no earlier quote, nothing is added. Only the correction
            // currency gets these rows.
            for (const QDate &day : {due, correction}) {
                const double value = quoteOn(code.correctionCurrency, day);
                if (value > 0.0)
                    addQuote(code.correctionCurrency, day, value);
            }
        }
    }
    parameters.flush();
    dueDates.flush();
    // Quotes are written last, after both inserters have flushed.
    writeQuotes(firstNewQuote);
}

// ---------------------------------------------------------------------------------------
// Workflow reference tables

void ScaleDataGenerator::writeWorkflowTables()
{
    BulkInserter documents(m_db, QStringLiteral("TIPO_DOCUMENTO"), {QStringLiteral("NCODDOC"), QStringLiteral("CDESCRICAODOC")});
    // Codes run from 1 in array order. After the loop, `code` holds the count, which is stored as
    // the TPDOC counter.
    int code = 0;
    for (const char16_t *d : kDocumentTypes)
        documents.add({++code, s(d)});
    documents.flush();
    rememberCounter(QStringLiteral("TPDOC"), code);

    BulkInserter procedures(m_db, QStringLiteral("TIPO_PROCEDIMENTO"),
                            {QStringLiteral("NCODPROCEDIMENTO"), QStringLiteral("CDESCRICAO"),
                             QStringLiteral("NTEMPOHORAS"), QStringLiteral("CREPARTICAO")});
    BulkInserter needs(m_db, QStringLiteral("PROCEDIMENTO_DOCUMENTOS"),
                       {QStringLiteral("NCODPROCEDIMENTO"), QStringLiteral("NCODTIPODOCUMENTO")});
    for (const ProcedureType &p : kProcedureTypes) {
        procedures.add({p.code, s(p.description), p.hours, s(p.office)});
        // writeProcess reads m_procedureHours. If this has not run first, every procedure
        // forecasts 0 hours.
        m_procedureHours.insert(p.code, p.hours);
        // Procedure 11 lists no documents and adds no row here.
        for (int d : p.documents)
            needs.add({p.code, d});
    }
    procedures.flush();
    needs.flush();
    rememberCounter(QStringLiteral("TPPROC"), int(std::size(kProcedureTypes)));

    BulkInserter steps(m_db, QStringLiteral("SERVICOS_PROCEDIMENTOS"),
                       {QStringLiteral("CCODSERVICO"), QStringLiteral("NORDEM"), QStringLiteral("NCODPROCEDIMENTO"),
                        QStringLiteral("COBSERVACOES")});
    for (const ServiceProcedures &sp : kServiceProcedures) {
        const QString service = QString::fromLatin1(sp.service);
        int order = 0;
        for (int p : sp.procedures) {
            // NORDEM counts from 1 for each service. Only the first step gets the remark; the
            // others store NULL.
            steps.add({service, ++order, p, order == 1 ? QVariant(QStringLiteral("CONFERIR DOCUMENTOS")) : QVariant()});
            // m_procedures is what writeProcess walks. Until this runs, every service has an empty
            // list and approved quotes get no process rows. Each call appends again, so a second
            // run would double every list.
            m_procedures[service].append(p);
        }
    }
    steps.flush();
}

// ---------------------------------------------------------------------------------------
// Billing

void ScaleDataGenerator::writeBilling()
{
    BulkInserter entries(m_db, QStringLiteral("LANCAMENTOS_COBRANCA"),
                         {QStringLiteral("NCONTROLE"), QStringLiteral("CCODREDUZIDO"), QStringLiteral("CCODSERVICO"),
                          QStringLiteral("CREFERENCIA"), QStringLiteral("DDATA"), QStringLiteral("NQUANTIDADE"),
                          QStringLiteral("NVALOR"), QStringLiteral("CHISTORICO")});
    BulkInserter payments(m_db, QStringLiteral("COBRANCA_PAGAMENTOS"),
                          {QStringLiteral("NCONTROLE"), QStringLiteral("CCODREDUZIDO"), QStringLiteral("CREFERENCIA"),
                           QStringLiteral("DDATA_PAGAMENTO"), QStringLiteral("NVALOR"), QStringLiteral("CHISTORICO")});
    BulkInserter receipts(m_db, QStringLiteral("PAGAMENTOS"),
                          {QStringLiteral("NNUMEROPAGAMENTO"), QStringLiteral("CCODREDUZIDO"),
                           QStringLiteral("DDATA_PAGAMENTO"), QStringLiteral("CFAVORECIDO"), QStringLiteral("CDOCUMENTO"),
                           QStringLiteral("CREFERENCIA_PAGAMENTO"), QStringLiteral("HISTORICO_PAGAMENTO"),
                           QStringLiteral("NVALOR_PRINCIPAL"), QStringLiteral("NVALOR_ACRESCIMO"),
                           QStringLiteral("NVALOR_DESCONTO"), QStringLiteral("NVALOR_PAGAMENTO"),
                           QStringLiteral("RECIBO_EMITIDO")});
    // Three separate numbering series, each starting at 1 and stored as counters at the end.
    int entryNo = 0, paymentNo = 0, receiptNo = 0;
    const QDate currentMonth(m_today.year(), m_today.month(), 1);
    for (const QDate &month : activityMonths()) {
        // Entries are dated on the month's first working day, but never after today. June 2024
        // starts on a Saturday, so its entries fall on Monday, June 3.
        const QDate entryDay = std::min(nextWorkingDay(month), m_today);
        const QString reference = billingReference(month.month(), month.year());
        for (const Client &client : std::as_const(m_clients)) {
            // A client registered after the month's last day has no entries for that month; one
            // registered on that last day does.
            if (!client.active || client.registered > lastDayOf(month))
                continue;
            double total = 0.0;
            for (const QVariantList &fixed : client.fixedServices) {
                // Every fixed entry is valued on entryDay, so a percentage service uses the quote
                // on or before that day.
                const double value = entryValue(fixed, entryDay);
                entries.add({++entryNo, client.code, fixed.at(0), reference, entryDay, fixed.at(1), value, QVariant()});
                total += value;
            }
            if (chance(0.05)) {  // typed by hand
                // The hand entry is 1 + pick(6) hours at service 012's table value. It is dated
                // between entryDay and the earlier of the month's end and today.
                const double hours = double(1 + pick(6));
                const double value = hours * m_services.value(QStringLiteral("012")).value;
                entries.add({++entryNo, client.code, QStringLiteral("012"), reference, dayIn(entryDay, std::min(lastDayOf(month), m_today)),
                             hours, value, s(pickFrom(kEntryRemarks))});
                total += value;
            }
            // Paid on the client's due day of the next month, give or take; a few never pay,
            // a few pay in two halves; nothing is paid after today.
            const QDate due = dayOfMonth(month.addMonths(1), client.dueDay);
            // The due day is clamped to the next month's length, so a due day of 31 for January
            // 2024 gives February 29. An r below 0.05 means no payment, 0.05 up to 0.08 means two
            // halves, and 0.08 or above means one full payment.
            const double r = m_random.generateDouble();
            QList<QPair<QDate, double>> paid;
            // A zero total means nothing is owed, so no payment is made whatever r is.
            if (total > 0.0 && r >= 0.08) {
                // The payment day is the due day plus pick(13) − 5 days, so it can fall before the
                // due day.
                paid.append({due.addDays(pick(13) - 5), cents(total)});
            } else if (total > 0.0 && r >= 0.05) {
                const double half = cents(total / 2.0);
                paid.append({due.addDays(pick(6) - 3), half});
                // The second part is cents(total) minus the first half, so the two parts always
                // add up to the rounded total even when halving leaves an odd cent.
                paid.append({due.addDays(10 + pick(20)), cents(total) - half});
            }
            for (const auto &p : paid) {
                // Payments dated after today are dropped and not counted; only written rows
                // advance paymentNo.
                if (p.first > m_today)
                    continue;
                payments.add({++paymentNo, client.code, reference, p.first, p.second, s(pickFrom(kPaymentRemarks))});
                ++m_summary.clientPayments;
            }
            if (chance(0.04)) {
                const double principal = amount(80, 1500);
                const double discount = chance(0.2) ? amount(5, 50) : 0.0;
                const double addition = chance(0.1) ? amount(5, 40) : 0.0;
                // Filled by column name, so the order of the set calls does not matter.
                BulkRow row(receipts);
                row.set(QStringLiteral("NNUMEROPAGAMENTO"), ++receiptNo)
                    .set(QStringLiteral("CCODREDUZIDO"), client.code)
                    .set(QStringLiteral("DDATA_PAGAMENTO"), dayUpToToday(month))
                    .set(QStringLiteral("CFAVORECIDO"), client.name.left(30))
                    .set(QStringLiteral("CDOCUMENTO"), client.document)
                    .set(QStringLiteral("CREFERENCIA_PAGAMENTO"), QStringLiteral("HONORÁRIOS REF. %1").arg(reference))
                    .set(QStringLiteral("HISTORICO_PAGAMENTO"), QStringLiteral("RECIBO AVULSO"))
                    .set(QStringLiteral("NVALOR_PRINCIPAL"), principal)
                    .set(QStringLiteral("NVALOR_ACRESCIMO"), addition)
                    .set(QStringLiteral("NVALOR_DESCONTO"), discount)
                    .set(QStringLiteral("NVALOR_PAGAMENTO"), cents(principal - discount + addition))
                    .set(QStringLiteral("RECIBO_EMITIDO"), month == currentMonth ? QStringLiteral("N") : QStringLiteral("S"));
                receipts.add(row);
                ++m_summary.receipts;
            }
        }
    }
    entries.flush();
    payments.flush();
    receipts.flush();
    // Every entry add increments entryNo, so it equals the number of entry rows.
    m_summary.billingEntries = entryNo;
    rememberCounter(QStringLiteral("CONCOB"), entryNo);
    rememberCounter(QStringLiteral("CONPAGCOB"), paymentNo);
    rememberCounter(QStringLiteral("NUMPAGTO"), receiptNo);
}

// ---------------------------------------------------------------------------------------
// Occurrences, follow-ups and the phone agenda

void ScaleDataGenerator::writeClientHistory()
{
    BulkInserter types(m_db, QStringLiteral("OCORRENCIAS"),
                       {QStringLiteral("ID_OCORRENCIA"), QStringLiteral("DESCRICAO_OCORRENCIA"), QStringLiteral("PRIORIDADE")});
    static const struct {
        const char16_t *description;
        const char *priority;
    } occurrenceTypes[] = {{u"DOCUMENTAÇÃO PENDENTE", "1"}, {u"ATRASO NO PAGAMENTO", "1"},
                           {u"ALTERAÇÃO CADASTRAL", "2"},   {u"SOLICITAÇÃO DE CERTIDÃO", "2"},
                           {u"RECLAMAÇÃO DO CLIENTE", "1"}, {u"VISITA AO CLIENTE", "3"},
                           {u"OUTROS", "4"}};
    // IDs run from 1 to 7 in array order. typeCount also bounds the type drawn for each occurrence
    // below.
    int typeCount = 0;
    for (const auto &t : occurrenceTypes)
        types.add({++typeCount, s(t.description), QString::fromLatin1(t.priority)});
    types.flush();
    rememberCounter(QStringLiteral("ID_OCOR"), typeCount);

    BulkInserter groups(m_db, QStringLiteral("AGENDA_GRUPOS"), {QStringLiteral("CCODGRUPO"), QStringLiteral("CGRUPO")});
    static const char16_t *const groupNames[][2] = {{u"CLI", u"CLIENTES"},          {u"FOR", u"FORNECEDORES"},
                                                    {u"ORG", u"ÓRGÃOS PÚBLICOS"},   {u"BAN", u"BANCOS"},
                                                    {u"CON", u"CONTADORES"}};
    for (const auto &g : groupNames)
        groups.add({s(g[0]), s(g[1])});
    groups.flush();

    BulkInserter agenda(m_db, QStringLiteral("AGENDA_TELEFONICA"),
                        {QStringLiteral("CCODREDUZIDO"), QStringLiteral("CNOME"), QStringLiteral("CCONTATO"),
                         QStringLiteral("CENDERECO"), QStringLiteral("CTELEFONE"), QStringLiteral("CGRUPO")});
    // The office's own numbers belong to no client.
    static const char16_t *const offices[][3] = {
        {u"JUCEC - JUNTA COMERCIAL DO CEARÁ", u"ATENDIMENTO", u"ORG"},
        {u"SEFAZ-CE", u"PLANTÃO FISCAL", u"ORG"},
        {u"RECEITA FEDERAL - CAC FORTALEZA", u"ATENDIMENTO", u"ORG"},
        {u"PREFEITURA - SEFIN", u"ISS", u"ORG"},
        {u"BANCO DO NORDESTE - AG. ALDEOTA", u"GERENTE PJ", u"BAN"},
        {u"CAIXA ECONÔMICA - AG. CENTRO", u"FGTS", u"BAN"},
        {u"PAPELARIA SÃO JOSÉ", u"VENDAS", u"FOR"},
    };
    for (const auto &o : offices) {
        // Office rows have a NULL client code. The phone is "(85) 3" followed by pick(10000000)
        // zero-padded to seven digits, so 4521 gives "(85) 30004521".
        agenda.add({QVariant(), s(o[0]), s(o[1]), QStringLiteral("FORTALEZA - CE"),
                    QStringLiteral("(85) 3%1").arg(pick(10000000), 7, 10, QLatin1Char('0')), s(o[2])});
        ++m_summary.agendaRows;
    }

    BulkInserter occurrences(m_db, QStringLiteral("OCORRENCIA_CLIENTES"),
                             {QStringLiteral("NUMERO_OCORRENCIA"), QStringLiteral("ID_OCORRENCIA"),
                              QStringLiteral("DATA_OCORRENCIA"), QStringLiteral("CODIGO_CLIENTE"),
                              QStringLiteral("HISTORICO_OCORRENCIA"), QStringLiteral("VALIDADE_OCORRENCIA"),
                              QStringLiteral("DATA_FECHAMENTO"), QStringLiteral("USUARIO")});
    BulkInserter followUps(m_db, QStringLiteral("CLIENTES_FOLLOW_UP"),
                           {QStringLiteral("CONTROLE"), QStringLiteral("CLIENTE"), QStringLiteral("DATA_HORA"),
                            QStringLiteral("HISTORICO"), QStringLiteral("USUARIO")});
    // Each follow-up stamps the client's last contact, as the follow-up window does.
    BulkUpdater lastContact(m_db, QStringLiteral("CLIENTES"), {QStringLiteral("CCODREDUZIDO")},
                            {QStringLiteral("DDATACONTATO")});
    const QList<QDate> months = activityMonths();
    // `first` is used only when months is not empty; the m_today fallback just keeps it defined.
    const QDate first = months.isEmpty() ? m_today : months.first();
    int occurrenceNo = 0, followUpNo = 0;
    for (const Client &client : std::as_const(m_clients)) {
        // Only clients with `person` false can get agenda rows. Half of them, by the draw, get 1 +
        // pick(2) rows, each with "(85) 9" followed by eight zero-padded digits.
        if (!client.person && chance(0.5)) {
            for (int n = 1 + pick(2); n > 0; --n) {
                agenda.add({client.code, client.name.left(60), personName().left(60),
                            chance(0.3) ? QVariant(QStringLiteral("FALAR COM O SÓCIO")) : QVariant(),
                            QStringLiteral("(85) 9%1").arg(pick(100000000), 8, 10, QLatin1Char('0')),
                            QStringLiteral("CLI")});
                ++m_summary.agendaRows;
            }
        }
        // The agenda rows above are written for every client, including inactive ones and when
        // there are no activity months. Occurrences and follow-ups need both an activity month and
        // an active client.
        if (months.isEmpty() || !client.active)
            continue;
        // Nothing is dated before the first activity month or before the client registered.
        const QDate since = std::max(first, client.registered);
        // Half the clients get no occurrence, and the rest get 1 + pick(3).
        for (int n = chance(0.5) ? 0 : 1 + pick(3); n > 0; --n) {
            const QDate day = dayIn(since, m_today);
            const QDate validity = day.addDays(30);
            QVariant closed;
            // An occurrence can close only after its 30-day validity has passed, and then with
            // chance 0.8. The closing day falls between opening and ten days after validity,
            // capped at today. Opened March 1, an occurrence is valid to March 31 and closes
            // between March 1 and April 10.
            if (validity < m_today && chance(0.8))
                closed = dayIn(day, std::min(validity.addDays(10), m_today));
            // The occurrence type is 1 + pick(typeCount), and the history is cut to 40 characters.
            occurrences.add({++occurrenceNo, 1 + pick(typeCount), day, client.code,
                             s(pickFrom(kFollowUps)).left(40), validity, closed, slug(anyOf(m_staff))});
        }
        QDateTime latest;
        for (int n = pick(5); n > 0; --n) {
            const QDateTime moment = momentOn(dayIn(since, m_today));
            // `latest` tracks the newest follow-up, which becomes the client's last-contact date.
            latest = std::max(latest, moment);
            followUps.add({++followUpNo, client.code, moment, s(pickFrom(kFollowUps)),
                           slug(anyOf(m_staff)).left(6)});
        }
        // When pick(5) draws no follow-up, no update is queued and the client's stored contact
        // date stays.
        if (latest.isValid())
            lastContact.add({client.code, latest});
    }
    // The agenda is flushed after the loop, so office rows and client rows are written together.
    agenda.flush();
    occurrences.flush();
    followUps.flush();
    lastContact.flush();
    m_summary.occurrences = occurrenceNo;
    m_summary.followUps = followUpNo;
    rememberCounter(QStringLiteral("NUM_OCOR"), occurrenceNo);
    rememberCounter(QStringLiteral("FOLLOWUP"), followUpNo);
}

// ---------------------------------------------------------------------------------------
// Protocols, quotes and processes

void ScaleDataGenerator::writeWorkflow()
{
    const QList<QDate> months = activityMonths();
    QList<int> activeClients;
    for (const Client &c : std::as_const(m_clients))
        if (c.active)
            activeClients << c.code;
    // anyOf draws from activeClients and the moments come from months, so both must be non-empty.
    // Otherwise neither protocols nor quotations are written.
    if (months.isEmpty() || activeClients.isEmpty())
        return;
    // Protocols and quotations each keep their own per-year series.
    writeProtocols(months, activeClients);
    writeQuotations(months, activeClients);
}

// Protocols: about two a client a year, numbered per year in the order they were issued.
void ScaleDataGenerator::writeProtocols(const QList<QDate> &months, const QList<int> &activeClients)
{
    // Integer arithmetic sets the monthly range. 120 active clients give perMonth 20, so least is
    // 14 and extra is 12. Under 12 clients, perMonth is 1, least and extra are both 0, and the
    // count is left to pick(1).
    const int perMonth = std::max(1, int(activeClients.size()) / 6);
    const QList<QDateTime> issued = momentsOver(months, perMonth * 7 / 10, perMonth * 6 / 10);
    BulkInserter protocols(m_db, QStringLiteral("PROTOCOLO"),
                           {QStringLiteral("NUMERO"), QStringLiteral("DATA"), QStringLiteral("HORA"),
                            QStringLiteral("ORIGEM"), QStringLiteral("DESTINO"), QStringLiteral("ASSUNTO"),
                            QStringLiteral("PROCEDIMENTOS"), QStringLiteral("PENDENCIAS"), QStringLiteral("RECEBIDOPOR"),
                            QStringLiteral("DATARECEBIMENTO")});
    QMap<int, int> series;
    for (const QDateTime &moment : issued) {
        const int year = moment.date().year();
        // Because `issued` is sorted, numbers rise with time within a year, and each year restarts
        // at 1.
        const int number = ++series[year];
        const QDate day = moment.date();
        // A protocol can be received only if it was issued more than three days before today, and
        // then with chance 0.85. The receipt day lies between issue and three days later, capped
        // at today.
        const bool received = day.addDays(3) < m_today && chance(0.85);
        BulkRow row(protocols);
        // The number is zero-padded to five digits, then followed by the year: the 7th protocol of
        // 2024 becomes "00007/2024".
        row.set(QStringLiteral("NUMERO"), QStringLiteral("%1/%2").arg(number, 5, 10, QLatin1Char('0')).arg(year))
            .set(QStringLiteral("DATA"), moment)
            .set(QStringLiteral("HORA"), moment.toString(QStringLiteral("hh:mm")))
            .set(QStringLiteral("ORIGEM"), QStringLiteral("LUMIVALE CONTABILIDADE"))
            .set(QStringLiteral("DESTINO"), clientName(anyOf(activeClients)).left(30))
            .set(QStringLiteral("ASSUNTO"), QStringLiteral("ENVIO DE DOCUMENTOS"))
            .set(QStringLiteral("PROCEDIMENTOS"), s(pickFrom(kProtocolContents)));
        if (chance(0.2))
            row.set(QStringLiteral("PENDENCIAS"), QStringLiteral("DEVOLVER ASSINADO"));
        if (received)
            row.set(QStringLiteral("RECEBIDOPOR"), personName().left(30))
                .set(QStringLiteral("DATARECEBIMENTO"), dayIn(day, std::min(day.addDays(3), m_today)));
        protocols.add(row);
        ++m_summary.protocols;
    }
    protocols.flush();
    // Stores each year's last number under PTC plus the year.
    rememberSeries(QStringLiteral("PTC"), series);
}

// The tables a quotation writes: the quotation, its items, and the process of an approved one
// (its procedures and their interactions).
struct ScaleDataGenerator::QuotationWriters {
    // Four inserters on one database. writeQuotations adds to all of them and flushes once at the
    // end.
    BulkInserter quotes, items, steps, interactions;

    explicit QuotationWriters(const QSqlDatabase &db)
        : quotes(db, QStringLiteral("ORCAMENTO"),
                 {QStringLiteral("CNUMORCAMENTO"), QStringLiteral("DDATAORCAMENTO"), QStringLiteral("CCODREDUZIDO"),
                  QStringLiteral("CFORMAPAGAMENTO"), QStringLiteral("CCODCOLABORADOR"), QStringLiteral("DDATAAPROVACAO"),
                  QStringLiteral("DDATAENCERRAMENTO"), QStringLiteral("NTOTALORCAMENTO"), QStringLiteral("CSTATUS"),
                  QStringLiteral("CPRAZOENTREGA"), QStringLiteral("CDOCUMENTOS"), QStringLiteral("COPERADOR"),
                  QStringLiteral("COBSERVACOES"), QStringLiteral("CLANCACOBRANCA")})
        , items(db, QStringLiteral("ORCAMENTO_ITENS"),
                {QStringLiteral("CNUMORCAMENTO"), QStringLiteral("NITEM"), QStringLiteral("CCODSERVICO"),
                 QStringLiteral("NQUANTIDADE"), QStringLiteral("NPRECO"), QStringLiteral("NPERCDESCONTO"),
                 QStringLiteral("NTOTAL")})
        , steps(db, QStringLiteral("PROCESSOS"),
                {QStringLiteral("NNUMPROCESSO"), QStringLiteral("NITEMORCAMENTO"), QStringLiteral("CCODSERVICO"),
                 QStringLiteral("NCODPROCEDIMENTO"), QStringLiteral("NTEMPO"), QStringLiteral("NORDEM"),
                 QStringLiteral("DDATAINICIO"), QStringLiteral("DPREVISAOTERMINO"), QStringLiteral("DDATAFINALIZACAO")})
        , interactions(db, QStringLiteral("PROCESSOS_INTERACOES"),
                       {QStringLiteral("NNUMPROCESSO"), QStringLiteral("NITEMORCAMENTO"),
                        QStringLiteral("NORDEMPROCEDIMENTO"), QStringLiteral("NNUMINTERACAO"),
                        QStringLiteral("DDATAINTERACAO"), QStringLiteral("CHISTORICO"), QStringLiteral("COPERADOR")})
    {
    }
    // Flushes the quotations first, then items, process steps and interactions.
    void flush()
    {
        quotes.flush();
        items.flush();
        steps.flush();
        interactions.flush();
    }
};

// Quotes for one-off services: open while recent, then approved (with the process of each
// item's procedures), closed once every procedure is done, or cancelled.
void ScaleDataGenerator::writeQuotations(const QList<QDate> &months, const QList<int> &activeClients)
{
    // There is one quote per 40 active clients a month. 120 active clients give perMonth 3, so
    // least is 1 and extra 3. Below 80 clients, perMonth is 1, so least is 0 and extra 1.
    const int perMonth = std::max(1, int(activeClients.size()) / 40);
    const QList<QDateTime> quoted = momentsOver(months, perMonth / 2, perMonth);
    QuotationWriters w(m_db);
    // Approval, finish and closing moments are all capped at `now`, 18:00 today.
    const QDateTime now(m_today, QTime(18, 0));
    QMap<int, int> series;
    for (const QDateTime &moment : quoted) {
        const int year = moment.date().year();
        // A six-digit zero-padded number followed directly by the year: the 12th quote of 2024 is
        // "0000122024".
        const QString number = QStringLiteral("%1%2").arg(++series[year], 6, 10, QLatin1Char('0')).arg(year);
        const qint64 age = moment.date().daysTo(m_today);
        const double r = m_random.generateDouble();
        // Status depends on age in days. Up to 10 days it stays A. From 11 to 60, r < 0.6 gives P,
        // r < 0.8 gives A, and otherwise C. Over 60, r < 0.7 gives E, r < 0.85 gives C, and
        // otherwise P. Only P and E get process rows, and only E can get a closing date.
        QString status = QStringLiteral("A");
        if (age > 60)
            status = r < 0.7 ? QStringLiteral("E") : r < 0.85 ? QStringLiteral("C") : QStringLiteral("P");
        else if (age > 10)
            status = r < 0.6 ? QStringLiteral("P") : r < 0.8 ? QStringLiteral("A") : QStringLiteral("C");
        QDateTime approved;
        // Every status but A gets an approval 24 + pick(24 × 9) hours after the quote, never later
        // than now.
        if (status != QLatin1String("A"))
            approved = std::min(moment.addSecs(3600 * (24 + pick(24 * 9))), now);

        // Items: one to three services, each once.
        QStringList services = quotableServices();
        double total = 0.0;
        const int itemCount = 1 + pick(3);
        // lastFinish starts at the approval, so a closing date always has a base even before any
        // step finishes.
        QDateTime lastFinish = approved;
        bool allDone = true;
        for (int item = 1; item <= itemCount; ++item) {
            // takeAt removes the drawn service. With at most three items out of five services, no
            // service repeats within a quote.
            const QString service = services.takeAt(pick(int(services.size())));
            // Only service 010 gets quantity 1 + pick(3); every other service has quantity 1.
            const double quantity = service == QLatin1String("010") ? double(1 + pick(3)) : 1.0;
            const double price = m_services.value(service).value;
            const double discount = chance(0.3) ? 5.0 * (1 + pick(2)) : 0.0;
            // The discount is a percentage: quantity 2, price 150 and a 10% discount give 300 − 30
            // = 270.
            const double itemTotal = cents(quantity * price - quantity * price * discount / 100.0);
            w.items.add({number, item, service, quantity, price, discount, itemTotal});
            ++m_summary.quotationItems;
            total += itemTotal;
            if (status == QLatin1String("P") || status == QLatin1String("E"))
                allDone = writeProcess(w, number, item, service, status == QLatin1String("E"), approved, now, lastFinish)
                          && allDone;
        }
        // For E, writeProcess finishes every procedure, so allDone holds. The closing moment is
        // then lastFinish plus pick(72) hours, capped at now.
        const QVariant closedAt = status == QLatin1String("E") && allDone
                                      ? QVariant(std::min(lastFinish.addSecs(3600 * pick(72)), now))
                                      : QVariant();
        // The client is drawn independently of the items and of the approval.
        const int client = anyOf(activeClients);
        BulkRow row(w.quotes);
        row.set(QStringLiteral("CNUMORCAMENTO"), number)
            .set(QStringLiteral("DDATAORCAMENTO"), moment)
            .set(QStringLiteral("CCODREDUZIDO"), client)
            .set(QStringLiteral("CFORMAPAGAMENTO"), s(pickFrom(kPaymentTerms)))
            .set(QStringLiteral("CCODCOLABORADOR"), 1 + pick(int(m_staff.size())))
            .set(QStringLiteral("DDATAAPROVACAO"), approved.isValid() ? QVariant(approved) : QVariant())
            .set(QStringLiteral("DDATAENCERRAMENTO"), closedAt)
            .set(QStringLiteral("NTOTALORCAMENTO"), total)
            .set(QStringLiteral("CSTATUS"), status)
            .set(QStringLiteral("CPRAZOENTREGA"), s(pickFrom(kTerms)))
            .set(QStringLiteral("CDOCUMENTOS"), personName().left(40))
            .set(QStringLiteral("COPERADOR"), QStringLiteral("000001"));
        if (chance(0.3))
            row.set(QStringLiteral("COBSERVACOES"), QStringLiteral("VALORES DAS TAXAS PÚBLICAS PODEM MUDAR"));
        row.set(QStringLiteral("CLANCACOBRANCA"), chance(0.7) ? QStringLiteral("S") : QStringLiteral("N"));
        w.quotes.add(row);
        ++m_summary.quotations;
    }
    w.flush();
    rememberSeries(QStringLiteral("NORC"), series);
}

// The process of an approved item: every procedure of the service starts at the approval;
// the done ones (all of them for a closed quotation) end in order, each with at least one
// interaction, the open ones may have some. Moves `lastFinish` to the latest end; true when
// every procedure is done.
bool ScaleDataGenerator::writeProcess(QuotationWriters &w, const QString &number, int item, const QString &service,
                                      bool closed, const QDateTime &approved, const QDateTime &now,
                                      QDateTime &lastFinish)
{
    const QList<int> procedures = m_procedures.value(service);
    // A closed item finishes every procedure. An open one finishes the first pick(size + 1)
    // procedures, which may be none.
    const int done = closed ? int(procedures.size()) : pick(int(procedures.size()) + 1);
    QDateTime finish = approved;
    for (int order = 1; order <= procedures.size(); ++order) {
        const int procedure = procedures.at(order - 1);
        // For example, 2.5 hours becomes 2, 1.5 becomes 2, and 0.5 becomes 0.
        const double hours = std::nearbyint(m_procedureHours.value(procedure));  // halves to even
        QVariant finished;
        QDateTime until = now;
        if (order <= done) {
            // Each finished procedure ends 2 + pick(96) hours after the previous end, starting
            // from the approval and capped at now. So the ends follow the procedure order.
            finish = std::min(finish.addSecs(3600 * (2 + pick(24 * 4))), now);
            finished = finish;
            until = finish;
            lastFinish = std::max(lastFinish, finish);
        }
        // Every step starts at the approval. The forecast end is the approval plus the rounded
        // hours, and DDATAFINALIZACAO stays NULL for open steps.
        w.steps.add({number, item, service, procedure, hours, order, approved, approved.addSecs(qint64(hours) * 3600),
                     finished});
        ++m_summary.processSteps;
        // Finished steps get 1 + pick(2) interactions and open ones get pick(2). Interaction
        // numbers restart at 1 for each step.
        for (int n = order <= done ? 1 + pick(2) : pick(2), i = 1; i <= n; ++i) {
            // Interactions fall between the approval and the step's end, or now for an open step.
            // The span is at least one second, and it is clamped to 0x7fffffff before narrowing to
            // quint32.
            const qint64 span = std::max<qint64>(1, approved.secsTo(until));
            w.interactions.add({number, item, order, i,
                                approved.addSecs(qint64(m_random.bounded(quint32(std::min<qint64>(span, 0x7fffffff))))),
                                s(pickFrom(kInteractions)), QStringLiteral("000001")});
            ++m_summary.processInteractions;
        }
    }
    // An empty procedure list counts as all done, so such an item never blocks closing.
    return done >= procedures.size();
}

} // namespace quintor
