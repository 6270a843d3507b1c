/*
 * Fills an empty database with generated data for an accounting office: reference tables,
 * services, tax tables, clients with their partners, fixed services and revenue, and finally the
 * counters that hand out the next codes. generate() refuses a database that already has clients,
 * and runs the write steps in a fixed order inside one transaction. The steps share the
 * generator's state: one seeded random source, the set of documents already issued, the service
 * codes and prices, the staff names, the per-client records in m_clients, the counter values and
 * the running summary that generate() returns. Check digits and document formatting are free
 * functions placed above the generator.
 */
#include "db/ScaleData.h"
#include "db/ScaleData_p.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/SqlDialect.h"
#include "db/Transaction.h"

#include <QSqlError>

#include <algorithm>
#include <cmath>

namespace quintor {

using namespace scale_detail;

// ---------------------------------------------------------------------------------------
// Documents

namespace {

// Returns the numeric value of the character at i; callers pass strings made only of decimal
// digits.
int digitAt(const QString &digits, int i) { return digits.at(i).digitValue(); }

// Computes one CPF check digit. The digits are weighted from firstWeight down by one each; the
// digit is ten times the sum modulo 11, with a result of 10 written as 0.
QChar cpfDigit(const QString &digits, int firstWeight)
{
    int sum = 0;
    for (int i = 0; i < digits.size(); ++i)
        sum += digitAt(digits, i) * (firstWeight - i);
    const int r = (sum * 10) % 11;
    return QChar(u'0' + (r == 10 ? 0 : r));
}

// A remainder of 0 or 1 gives the digit 0; any other remainder r gives 11 − r.
QChar cnpjDigit(const QString &digits)
{
    // Weights 2..9 from the right, repeated.
    int sum = 0;
    int weight = 2;
    for (int i = int(digits.size()) - 1; i >= 0; --i) {
        sum += digitAt(digits, i) * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    const int r = sum % 11;
    return QChar(u'0' + (r < 2 ? 0 : 11 - r));
}

bool allSameDigit(const QString &digits)
{
    return std::all_of(digits.begin(), digits.end(), [&](QChar c) { return c == digits.front(); });
}

} // namespace

// The second digit is computed over the nine digits plus the first check digit. For 123456789, the
// weights 10 to 2 sum to 210, and 2100 mod 11 = 10 gives '0'. Then 1234567890 with weights 11 to 2
// sums to 255, and 2550 mod 11 = 9, so the result is "09".
QString cpfCheckDigits(const QString &nineDigits)
{
    const QChar d1 = cpfDigit(nineDigits, 10);
    const QChar d2 = cpfDigit(nineDigits + d1, 11);
    return QString(d1) + d2;
}

// For 112223330001 the weighted sum is 102, and 102 mod 11 = 3 gives 8. Over 1122233300018 the sum
// is 120, and 120 mod 11 = 10 gives 1, so the result is "81".
QString cnpjCheckDigits(const QString &twelveDigits)
{
    const QChar d1 = cnpjDigit(twelveDigits);
    const QChar d2 = cnpjDigit(twelveDigits + d1);
    return QString(d1) + d2;
}

// Expects eleven digits: 12345678909 becomes 123.456.789-09. formatCnpj expects fourteen digits:
// 11222333000181 becomes 11.222.333/0001-81.
QString formatCpf(const QString &d)
{
    return QStringLiteral("%1.%2.%3-%4").arg(d.mid(0, 3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 2));
}

QString formatCnpj(const QString &d)
{
    return QStringLiteral("%1.%2.%3/%4-%5").arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
}

// ---------------------------------------------------------------------------------------
// Word lists

namespace {

// A city a client can be placed in. Its UF, IBGE municipality code, area code and postcode prefix
// go to the client row. region is a REGIOES code; a null region makes writeClients draw a district
// from kDistricts and a region with code3(1 + pick(4)).
struct City {
    const char16_t *name;
    const char *uf;
    int ibge;
    const char *ddd;
    const char *cepPrefix;
    const char *region;
};

// Six of the fifteen entries are Fortaleza, which weights the draw toward it. The other cities'
// regions, "005" and "006", are the INTERIOR and OUTROS ESTADOS rows written by
// writeReferenceTables().
const City kCities[] = {
    {u"FORTALEZA", "CE", 2304400, "85", "60", nullptr},
    {u"FORTALEZA", "CE", 2304400, "85", "60", nullptr},
    {u"FORTALEZA", "CE", 2304400, "85", "60", nullptr},
    {u"FORTALEZA", "CE", 2304400, "85", "60", nullptr},
    {u"FORTALEZA", "CE", 2304400, "85", "60", nullptr},
    {u"FORTALEZA", "CE", 2304400, "85", "60", nullptr},
    {u"CAUCAIA", "CE", 2303709, "85", "616", "005"},
    {u"MARACANAÚ", "CE", 2307650, "85", "619", "005"},
    {u"EUSÉBIO", "CE", 2304285, "85", "617", "005"},
    {u"SOBRAL", "CE", 2312908, "88", "620", "005"},
    {u"JUAZEIRO DO NORTE", "CE", 2307304, "88", "630", "005"},
    {u"NATAL", "RN", 2408102, "84", "59", "006"},
    {u"TERESINA", "PI", 2211001, "86", "64", "006"},
    {u"RECIFE", "PE", 2611606, "81", "50", "006"},
    {u"SÃO PAULO", "SP", 3550308, "11", "01", "006"},
};

const char16_t *const kDistricts[] = {u"ALDEOTA", u"MEIRELES", u"CENTRO", u"FÁTIMA", u"BENFICA", u"MONTESE",
                                      u"PARQUELÂNDIA", u"MESSEJANA", u"COCÓ", u"PAPICU", u"VARJOTA",
                                      u"JOAQUIM TÁVORA", u"DIONÍSIO TORRES", u"PARANGABA", u"CAJAZEIRAS"};
// Repeated entries weight the draw: three of the six entries are RUA and two are AV.
const char16_t *const kStreetKinds[] = {u"RUA", u"RUA", u"RUA", u"AV.", u"AV.", u"TRAVESSA"};
const char16_t *const kStreets[] = {u"BARÃO DE STUDART", u"SANTOS DUMONT", u"DOM LUÍS", u"MONSENHOR TABOSA",
                                    u"DESEMBARGADOR MOREIRA", u"TIBÚRCIO CAVALCANTE", u"PEREIRA FILGUEIRAS",
                                    u"GENERAL SAMPAIO", u"SENADOR POMPEU", u"JOSÉ VILAR", u"ANTÔNIO SALES",
                                    u"PADRE VALDEVINO", u"CARLOS VASCONCELOS", u"VISCONDE DE MAUÁ",
                                    u"BARÃO DO RIO BRANCO", u"TREZE DE MAIO", u"DA UNIVERSIDADE", u"BEZERRA DE MENEZES"};
// The three empty entries leave some clients with an empty complement.
const char16_t *const kComplements[] = {u"", u"", u"", u"SALA 101", u"SALA 204", u"LOJA 3", u"BLOCO B", u"TÉRREO",
                                        u"GALPÃO 2", u"APTO 1302", u"ANEXO"};
const char16_t *const kFirstNames[] = {u"JOSÉ", u"MARIA", u"FRANCISCO", u"ANTÔNIO", u"FRANCISCA", u"JOÃO",
                                       u"ANA", u"RAIMUNDO", u"LUIZ", u"PAULO", u"CARLOS", u"MÁRCIA", u"LUCIANA",
                                       u"FERNANDA", u"PEDRO", u"SEBASTIÃO", u"TEREZA", u"JÚLIA", u"RAFAEL",
                                       u"GABRIEL", u"LETÍCIA", u"VITÓRIA", u"EDUARDO", u"CLÁUDIA", u"SÉRGIO"};
// The two empty entries make the middle name optional; personName() skips it when the drawn entry
// is empty.
const char16_t *const kMiddleNames[] = {u"", u"", u"DE", u"DA", u"DOS", u"APARECIDA", u"AUGUSTO", u"CRISTINA",
                                        u"HENRIQUE", u"DE FÁTIMA", u"LÚCIA"};
const char16_t *const kSurnames[] = {u"SILVA", u"SOUSA", u"OLIVEIRA", u"LIMA", u"PEREIRA", u"COSTA", u"ARAÚJO",
                                     u"RODRIGUES", u"ALVES", u"BEZERRA", u"CAVALCANTE", u"MAIA", u"GOMES",
                                     u"BARROS", u"ROCHA", u"FEITOSA", u"GIRÃO", u"PINHEIRO", u"MONTEIRO",
                                     u"TAVARES", u"BRAGA", u"FROTA", u"ARRUDA", u"MAGALHÃES", u"JEREISSATI"};
// goods and services decide a company's state regime, Simples table, tax references and revenue
// kinds. industry fills CINDUSTRIA, cae fills the economic activity code, and group is a GRUPOS
// code: the list uses 1, 2, 3 and 5 of the five written.
struct Activity {
    const char16_t *name;
    const char *cae;
    bool goods;
    bool services;
    bool industry;
    int group;
};
const Activity kActivities[] = {
    {u"COMÉRCIO DE ALIMENTOS", "4721102", true, false, false, 1},
    {u"MATERIAIS DE CONSTRUÇÃO", "4744099", true, false, false, 1},
    {u"CONFECÇÕES", "1412601", true, false, true, 3},
    {u"SERVIÇOS MÉDICOS", "8630503", false, true, false, 2},
    {u"TRANSPORTES", "4930202", false, true, false, 2},
    {u"INFORMÁTICA", "6201501", false, true, false, 2},
    {u"AUTO PEÇAS", "4530703", true, false, false, 1},
    {u"PANIFICADORA", "1091102", true, false, true, 3},
    {u"ENGENHARIA", "7112000", false, true, false, 2},
    {u"FARMÁCIA", "4771701", true, false, false, 1},
    {u"CALÇADOS", "1531901", true, false, true, 3},
    {u"REPRESENTAÇÕES", "4619200", false, true, false, 2},
    {u"RESTAURANTE", "5611201", true, true, false, 1},
    {u"ODONTOLOGIA", "8630504", false, true, false, 2},
    {u"ÓTICA", "4774100", true, false, false, 1},
    {u"ASSOCIAÇÃO BENEFICENTE", "9430800", false, true, false, 5},
};
const char16_t *const kCompanySuffix[] = {u"LTDA", u"LTDA", u"LTDA", u"ME", u"EIRELI", u"S/A", u"LTDA - EPP"};

struct StaffMember {
    const char16_t *shortName;  // CRESPONSAVEL_... (15)
    const char16_t *surname;
    // Only the part before the '@'; writeReferenceTables() appends the domain.
    const char *mail;
};
const StaffMember kStaff[] = {
    {u"ANA PAULA", u"FREITAS", "ana.paula"},     {u"CARLOS", u"MENEZES", "carlos"},
    {u"FRANCISCA", u"NOGUEIRA", "francisca"},    {u"JOSÉ ROBERTO", u"SAMPAIO", "jose.roberto"},
    {u"MÁRCIA", u"LEITÃO", "marcia"},            {u"RAIMUNDO", u"QUEIROZ", "raimundo"},
    {u"LUCIANA", u"BEZERRA", "luciana"},         {u"FERNANDO", u"CASTRO", "fernando"},
    {u"PATRÍCIA", u"HOLANDA", "patricia"},       {u"ANTÔNIO", u"MOTA", "antonio"},
    {u"SANDRA", u"RIBEIRO", "sandra"},           {u"WELLINGTON", u"SALES", "wellington"},
};

} // namespace

// ---------------------------------------------------------------------------------------
// Generator

ScaleDataGenerator::ScaleDataGenerator(const QSqlDatabase &db, const ScaleOptions &options)
    : m_db(db), m_options(options), m_today(options.today.isValid() ? options.today : QDate::currentDate()),
      m_random(options.seed)
{
    // m_staff gets one entry per kStaff member, built from the short name. The four CRESPONSAVEL_
    // columns of each client draw from it with anyOf.
    for (const StaffMember &m : kStaff)
        m_staff << s(m.shortName);
}

// Scales one random draw into the span from low to high, then passes the result through cents.
double ScaleDataGenerator::amount(double low, double high)
{
    return cents(low + m_random.generateDouble() * (high - low));
}

QString ScaleDataGenerator::newCpf()
{
    // Draws until it finds a document not yet issued. m_documents also holds CNPJs, and the
    // formatted text is what is compared, so clients, responsible persons and partners never share
    // a CPF.
    for (;;) {
        // The base is zero-padded to nine digits: a draw of 4567 gives 000004567. A base made of
        // one repeated digit is drawn again.
        QString base = QStringLiteral("%1").arg(m_random.bounded(1000000000u), 9, 10, QLatin1Char('0'));
        if (allSameDigit(base))
            continue;
        const QString doc = formatCpf(base + cpfCheckDigits(base));
        if (!m_documents.contains(doc)) {
            m_documents.insert(doc);
            return doc;
        }
    }
}

QString ScaleDataGenerator::newCnpj()
{
    for (;;) {
        const QString root = QStringLiteral("%1").arg(m_random.bounded(100000000u), 8, 10, QLatin1Char('0'));
        if (allSameDigit(root))
            continue;
        // The branch is 0001 when chance(0.9) holds. Otherwise it is 2 + pick(8), padded to four
        // digits.
        const QString branch = chance(0.9) ? QStringLiteral("0001")
                                           : QStringLiteral("%1").arg(2 + pick(8), 4, 10, QLatin1Char('0'));
        const QString base = root + branch;
        const QString doc = formatCnpj(base + cnpjCheckDigits(base));
        if (!m_documents.contains(doc)) {
            m_documents.insert(doc);
            return doc;
        }
    }
}

// Builds a first name, then the middle name when the drawn entry is not empty, then one surname,
// and a second surname when chance(0.5) holds.
QString ScaleDataGenerator::personName()
{
    QString name = s(pickFrom(kFirstNames));
    const QString middle = s(pickFrom(kMiddleNames));
    if (!middle.isEmpty())
        name += QLatin1Char(' ') + middle;
    name += QLatin1Char(' ') + s(pickFrom(kSurnames));
    if (chance(0.5))
        name += QLatin1Char(' ') + s(pickFrom(kSurnames));
    return name;
}

ScaleSummary ScaleDataGenerator::generate()
{
    {
        // The count runs in its own block, before the transaction opens. Client codes are
        // generated from 1 upward, so any existing client is enough to refuse the run.
        QSqlQuery q(m_db);
        if (!execQuery(m_db, q, QStringLiteral("SELECT COUNT(*) FROM CLIENTES")))
            throw DbError::fromSqlError(q.lastError(), q.lastQuery());
        if (q.next() && q.value(0).toInt() > 0)
            throw QuintorError(QStringLiteral("A base de dados já tem clientes."));
    }
    // The steps run in this order. writeClients() fills m_clients and the summary before the steps
    // after it run, and writeCounters() reads the summary's client, service and staff counts, so
    // it comes after them. A throw from any step skips commit().
    Transaction transaction(m_db);
    writeReferenceTables();
    writeServices();
    writeTaxTables();
    writeClients();
    writeTaxCalendar();
    writeWorkflowTables();
    writeBilling();
    writeClientHistory();
    writeWorkflow();
    writeCounters();
    // The optional hook runs inside the same transaction and after the counters, so its rows are
    // committed together with the rest.
    if (m_options.extraSteps)
        m_options.extraSteps(*this);
    transaction.commit();
    return m_summary;
}

void ScaleDataGenerator::writeReferenceTables()
{
    // Region codes are "001" to "006", in the order of regionNames; the kCities regions and the
    // client regions refer to these.
    BulkInserter regions(m_db, QStringLiteral("REGIOES"), {QStringLiteral("CCODREGIAO"), QStringLiteral("CNOME")});
    const char16_t *const regionNames[] = {u"CENTRO", u"LESTE", u"OESTE", u"SUL", u"INTERIOR", u"OUTROS ESTADOS"};
    for (int i = 0; i < 6; ++i)
        regions.add({QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')), s(regionNames[i])});
    regions.flush();

    BulkInserter groups(m_db, QStringLiteral("GRUPOS"), {QStringLiteral("COD_GRU"), QStringLiteral("DES_GRU")});
    const char16_t *const groupNames[] = {u"COMÉRCIO", u"SERVIÇOS", u"INDÚSTRIA", u"PROFISSIONAIS LIBERAIS",
                                          u"TERCEIRO SETOR"};
    for (int i = 0; i < 5; ++i)
        groups.add({i + 1, s(groupNames[i])});
    groups.flush();

    BulkInserter unions(m_db, QStringLiteral("SINDICATOS"),
                        {QStringLiteral("CODIGO"), QStringLiteral("NOME_SINDICATO"), QStringLiteral("TELEFONE")});
    const char16_t *const unionNames[] = {u"SIND. DOS COMERCIÁRIOS DE FORTALEZA", u"SINDILOJAS FORTALEZA",
                                          u"SIND. EMPREG. EMPRESAS DE SERVIÇOS", u"SESCAP-CE",
                                          u"SIND. IND. CONSTRUÇÃO CIVIL", u"SIND. TRAB. IND. CONSTRUÇÃO"};
    for (int i = 0; i < 6; ++i)
        unions.add({QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')), s(unionNames[i]),
                    QStringLiteral("3%1").arg(m_random.bounded(10000000u), 7, 10, QLatin1Char('0'))});
    unions.flush();

    BulkInserter staff(m_db, QStringLiteral("COLABORADORES"),
                       {QStringLiteral("CCODCOLABORADOR"), QStringLiteral("CNOMECOLABORADOR"),
                        QStringLiteral("CEMAILCOLABORADOR")});
    // Staff codes run 1 to 12 in kStaff order, and the full name is cut to 30 characters. The
    // final code becomes the staff count that writeCounters() records.
    int code = 0;
    for (const StaffMember &m : kStaff)
        staff.add({++code, (s(m.shortName) + QLatin1Char(' ') + s(m.surname)).left(30),
                   QString::fromLatin1(m.mail) + QStringLiteral("@lumivale.com.br")});
    staff.flush();
    m_summary.staff = code;

    // Currencies and their quotes: the real, the minimum wage (yearly), a fiscal unit
    // (monthly) and the dollar (every working day of the last four months).
    BulkInserter currencies(m_db, QStringLiteral("MOEDAS"),
                            {QStringLiteral("CCODMOEDA"), QStringLiteral("CMOEDA"), QStringLiteral("CTIPO_CORRECAO"),
                             QStringLiteral("CSIMBOLO"), QStringLiteral("CEXTENSO_SINGULAR"),
                             QStringLiteral("CEXTENSO_PLURAL"), QStringLiteral("CFRACAO_SINGULAR"),
                             QStringLiteral("CFRACAO_PLURAL")});
    currencies.add({QStringLiteral("R"), QStringLiteral("REAL"), QStringLiteral("0"), QStringLiteral("R$"),
                    QStringLiteral("REAL"), QStringLiteral("REAIS"), QStringLiteral("CENTAVO"), QStringLiteral("CENTAVOS")});
    currencies.add({QStringLiteral("S"), s(u"SALÁRIO MÍNIMO"), QStringLiteral("7"), QStringLiteral("SM"),
                    s(u"SALÁRIO"), s(u"SALÁRIOS"), QStringLiteral("CENTAVO"), QStringLiteral("CENTAVOS")});
    currencies.add({QStringLiteral("U"), QStringLiteral("UFIRCE"), QStringLiteral("3"), QStringLiteral("UFIR"),
                    QStringLiteral("UFIR"), QStringLiteral("UFIRS"), QStringLiteral("CENTAVO"), QStringLiteral("CENTAVOS")});
    currencies.add({QStringLiteral("D"), s(u"DÓLAR"), QStringLiteral("1"), QStringLiteral("US$"), s(u"DÓLAR"),
                    s(u"DÓLARES"), QStringLiteral("CENT"), QStringLiteral("CENTS")});
    currencies.flush();
    m_summary.currencies = 4;

    // The minimum wage of the year: the known values, then about 6 % a year.
    auto minimumWage = [](int year) {
        // Known years return their listed value. Any other year compounds 6 % a year from the
        // nearest end of the list. For 2026: 1518 × 1.06 = 1609.08, rounded to 1609. For 2017: 998
        // / 1.06 / 1.06 ≈ 888.2, rounded to 888.
        static const int known[][2] = {{2019, 998}, {2020, 1045}, {2021, 1100}, {2022, 1212},
                                       {2023, 1320}, {2024, 1412}, {2025, 1518}};
        for (const auto &k : known)
            if (k[0] == year)
                return double(k[1]);
        const int base = year < 2019 ? 2019 : 2025;
        double v = year < 2019 ? 998.0 : 1518.0;
        // y starts at the end of the list and steps toward the requested year, multiplying when
        // moving later and dividing when moving earlier.
        for (int y = base; y != year; y += year < base ? -1 : 1)
            v = year < base ? v / 1.06 : v * 1.06;
        return std::round(v);
    };
    addQuote(QStringLiteral("R"), QDate(2000, 1, 1), 1.0);
    // Uses the first month of activity, or the first day of the current month when
    // activityMonths() is empty.
    const QDate firstActivity = activityMonths().value(0, QDate(m_today.year(), m_today.month(), 1));
    // Covers the current year and the three before it, reaching back further when activity starts
    // earlier. Each year gets one quote, dated January 1.
    for (int year = std::min(m_today.year() - 3, firstActivity.year()); year <= m_today.year(); ++year)
        addQuote(QStringLiteral("S"), QDate(year, 1, 1), minimumWage(year));
    double ufir = 5.2;
    // At least 24 monthly quotes, or one more than the months of activity. m counts down, so the
    // oldest month is written first and the value compounds forward: with 24, the quotes run from
    // 23 months back to the current month.
    const int ufirMonths = std::max(24, m_options.activityMonths + 1);
    for (int m = ufirMonths; m >= 1; --m) {
        // Each month raises the value by 0.4 % times the random draw, so the series never falls.
        ufir *= 1.0 + 0.004 * m_random.generateDouble();
        const QDate month = QDate(m_today.year(), m_today.month(), 1).addMonths(-m + 1);
        // Quotes are rounded to four decimals: 5.23456 is stored as 5.2346.
        addQuote(QStringLiteral("U"), month, std::round(ufir * 10000.0) / 10000.0);
    }
    // Every working day since the first month of activity (at least the last four months).
    double dollar = 5.0 + m_random.generateDouble();
    // Starts at the earlier of 120 days back and the first activity month. dayOfWeek() values 6
    // and 7, Saturday and Sunday, get no quote.
    for (QDate d = std::min(m_today.addDays(-120), firstActivity); d <= m_today; d = d.addDays(1)) {
        if (d.dayOfWeek() > 5)
            continue;
        // A random walk: each working day moves the rate by (draw − 0.5) × 2 % of its last value.
        dollar *= 1.0 + (m_random.generateDouble() - 0.5) * 0.02;
        addQuote(QStringLiteral("D"), d, std::round(dollar * 10000.0) / 10000.0);
    }
    writeQuotes(0);
}

void ScaleDataGenerator::writeServices()
{
    BulkInserter groups(m_db, QStringLiteral("GRUPO_SERVICO"), {QStringLiteral("NCODGRUPO"), QStringLiteral("CDESCRICAO")});
    const char16_t *const groupNames[] = {u"CONTABILIDADE", u"DEPARTAMENTO PESSOAL", u"ESCRITA FISCAL",
                                          u"LEGALIZAÇÃO"};
    for (int i = 0; i < 4; ++i)
        groups.add({i + 1, s(groupNames[i])});
    groups.flush();

    // Service codes come from the order of this array, 001 to 016. writeClients() names services
    // by code: 001 accounting fees, 002 tax bookkeeping, 003 and 004 payroll and pró-labore, 005
    // the personal income-tax return, 009 the office fee, 013 MEI fees, 016 import advisory.
    // Reordering the entries changes which service each client is given.
    struct Service {
        const char16_t *name;
        const char *type;
        const char *currency;
        double value;
        const char *department;
        const char *classification;
        int group;
    };
    // Percentage services are priced in percent of the currency's latest quote.
    static const Service services[] = {
        {u"HONORÁRIOS CONTÁBEIS", "P", "S", 100.0, "C", "S", 1},
        {u"ESCRITURAÇÃO FISCAL", "P", "S", 50.0, "F", "S", 3},
        {u"FOLHA DE PAGAMENTO (POR EMPREGADO)", "V", "R", 35.0, "P", "S", 2},
        {u"PRÓ-LABORE", "V", "R", 45.0, "P", "S", 2},
        {u"DECLARAÇÃO DE IMPOSTO DE RENDA PF", "V", "R", 250.0, "F", "S", 3},
        {u"ABERTURA DE EMPRESA", "V", "R", 1200.0, "A", "S", 4},
        {u"ALTERAÇÃO CONTRATUAL", "V", "R", 600.0, "A", "S", 4},
        {u"BALANÇO PATRIMONIAL", "P", "S", 80.0, "C", "S", 1},
        {u"TAXA DE EXPEDIENTE", "V", "R", 15.0, "C", "T", 1},
        {u"CERTIDÕES NEGATIVAS", "V", "R", 40.0, "A", "T", 4},
        {u"RAIS / DIRF", "V", "R", 90.0, "P", "S", 2},
        {u"CONSULTORIA TRIBUTÁRIA (HORA)", "V", "R", 180.0, "F", "S", 3},
        {u"HONORÁRIOS MEI", "P", "S", 20.0, "C", "S", 1},
        {u"SPED CONTÁBIL", "P", "U", 3000.0, "C", "S", 1},
        {u"ALVARÁ DE FUNCIONAMENTO", "V", "R", 350.0, "A", "T", 4},
        {u"ASSESSORIA EM IMPORTAÇÃO", "P", "D", 5000.0, "F", "S", 3},
    };
    BulkInserter rows(m_db, QStringLiteral("SERVICOS"),
                      {QStringLiteral("CCODSERVICO"), QStringLiteral("CSERVICO"), QStringLiteral("CTIPO"),
                       QStringLiteral("NQUANTIDADE"), QStringLiteral("CMOEDA"), QStringLiteral("NVALOR"),
                       QStringLiteral("CDEPARTAMENTO"), QStringLiteral("CCLASSIFICACAO"), QStringLiteral("NCODGRUPO")});
    int code = 0;
    for (const Service &sv : services) {
        const QString c = QStringLiteral("%1").arg(++code, 3, 10, QLatin1Char('0'));
        // m_serviceCodes keeps the codes in array order, and m_services keeps each code's type,
        // currency and value for later lookups by code.
        m_serviceCodes << c;
        m_services.insert(c, ServicePrice{c, QString::fromLatin1(sv.type), QString::fromLatin1(sv.currency), sv.value});
        rows.add({c, s(sv.name), QString::fromLatin1(sv.type), 1.0, QString::fromLatin1(sv.currency), sv.value,
                  QString::fromLatin1(sv.department), QString::fromLatin1(sv.classification), sv.group});
    }
    rows.flush();
    m_summary.services = code;
}

void ScaleDataGenerator::writeTaxTables()
{
    BulkInserter types(m_db, QStringLiteral("TIPO_IMPOSTO"),
                       {QStringLiteral("CCODIGO"), QStringLiteral("CDESCRICAO"), QStringLiteral("CAMBITO")});
    types.add({QStringLiteral("IRPJ"), QStringLiteral("IMPOSTO DE RENDA PJ"), QStringLiteral("F")});
    types.add({QStringLiteral("CSLL"), s(u"CONTRIBUIÇÃO SOCIAL S/ LUCRO"), QStringLiteral("F")});
    types.add({QStringLiteral("PIS"), QStringLiteral("PIS"), QStringLiteral("F")});
    types.add({QStringLiteral("COFI"), QStringLiteral("COFINS"), QStringLiteral("F")});
    types.add({QStringLiteral("SIMP"), QStringLiteral("SIMPLES NACIONAL"), QStringLiteral("F")});
    types.add({QStringLiteral("ICMS"), QStringLiteral("ICMS"), QStringLiteral("E")});
    types.add({QStringLiteral("ISS"), QStringLiteral("ISS"), QStringLiteral("M")});
    types.flush();

    BulkInserter revenueTypes(m_db, QStringLiteral("TIPOS_RECEITA"),
                              {QStringLiteral("CCOD_TIP"), QStringLiteral("CDES_TIP"), QStringLiteral("CTIPO")});
    revenueTypes.add({QStringLiteral("01"), QStringLiteral("VENDA DE MERCADORIAS"), QStringLiteral("M")});
    revenueTypes.add({QStringLiteral("02"), s(u"PRESTAÇÃO DE SERVIÇOS"), QStringLiteral("S")});
    revenueTypes.add({QStringLiteral("03"), QStringLiteral("RECEITAS FINANCEIRAS"), QStringLiteral("F")});
    revenueTypes.add({QStringLiteral("04"), s(u"REVENDA DE COMBUSTÍVEIS"), QStringLiteral("C")});
    revenueTypes.flush();

    BulkInserter codes(m_db, QStringLiteral("RECEITAS"),
                       {QStringLiteral("CCOD_REC"), QStringLiteral("CDES_REC"), QStringLiteral("CMOE_DAR"),
                        QStringLiteral("CMOE_COR"), QStringLiteral("CTIP_IMP"), QStringLiteral("CTRIMESTRAL")});
    // Each revenue code links to a TIPO_IMPOSTO code through CTIP_IMP; IRPJ and CSLL are marked
    // quarterly, PIS and COFINS are not.
    codes.add({QStringLiteral("2089"), QStringLiteral("IRPJ - LUCRO PRESUMIDO"), QStringLiteral("R"), QStringLiteral("R"),
               QStringLiteral("IRPJ"), QStringLiteral("S")});
    codes.add({QStringLiteral("2372"), QStringLiteral("CSLL - LUCRO PRESUMIDO"), QStringLiteral("R"), QStringLiteral("R"),
               QStringLiteral("CSLL"), QStringLiteral("S")});
    codes.add({QStringLiteral("8109"), QStringLiteral("PIS - FATURAMENTO"), QStringLiteral("R"), QStringLiteral("R"),
               QStringLiteral("PIS"), QStringLiteral("N")});
    codes.add({QStringLiteral("2172"), QStringLiteral("COFINS - FATURAMENTO"), QStringLiteral("R"), QStringLiteral("R"),
               QStringLiteral("COFI"), QStringLiteral("N")});
    codes.flush();

    // How each tax code is computed per kind of revenue: Receita x Base x Alíquota.
    BulkInserter subs(m_db, QStringLiteral("SUB_RECEITAS"),
                      {QStringLiteral("CCOD_REC"), QStringLiteral("CCOD_SUB"), QStringLiteral("CDES_SUB"),
                       QStringLiteral("CTIP_REC"), QStringLiteral("NBAS_CAL"), QStringLiteral("NALI_SUB"),
                       QStringLiteral("CDIV_MUL"), QStringLiteral("NBAS_ADI"), QStringLiteral("NALI_ADI"),
                       QStringLiteral("NREC_EXC"), QStringLiteral("NBAS_EXC"), QStringLiteral("NALI_EXC")});
    struct Sub {
        const char *rec, *sub;
        const char16_t *desc;
        const char *type;
        double base, rate, addBase, addRate, excess;
    };
    // Each entry ties a tax code to a TIPOS_RECEITA kind ("01" sales, "02" services, "03"
    // financial) with its base and rate in percent. The IRPJ entries also carry an additional
    // base, rate and excess. Sub codes 01 to 10 are the ones writeClients() attaches to companies
    // on the normal regimes.
    static const Sub list[] = {
        {"2089", "01", u"IRPJ S/ VENDAS", "01", 8, 15, 8, 10, 60000},
        {"2089", "02", u"IRPJ S/ SERVIÇOS", "02", 32, 15, 32, 10, 60000},
        {"2089", "03", u"IRPJ S/ REC. FINANCEIRAS", "03", 100, 15, 100, 10, 60000},
        {"2372", "04", u"CSLL S/ VENDAS", "01", 12, 9, 0, 0, 0},
        {"2372", "05", u"CSLL S/ SERVIÇOS", "02", 32, 9, 0, 0, 0},
        {"2372", "06", u"CSLL S/ REC. FINANCEIRAS", "03", 100, 9, 0, 0, 0},
        {"8109", "07", u"PIS S/ VENDAS", "01", 100, 0.65, 0, 0, 0},
        {"8109", "08", u"PIS S/ SERVIÇOS", "02", 100, 0.65, 0, 0, 0},
        {"2172", "09", u"COFINS S/ VENDAS", "01", 100, 3, 0, 0, 0},
        {"2172", "10", u"COFINS S/ SERVIÇOS", "02", 100, 3, 0, 0, 0},
    };
    // The excess columns are filled only when excess is positive. IRPJ on sales writes NREC_EXC
    // 60000, NBAS_EXC 8 and NALI_EXC 10; CSLL, PIS and COFINS write zeros there. CDIV_MUL is "2"
    // for every entry.
    for (const Sub &x : list)
        subs.add({QString::fromLatin1(x.rec), QString::fromLatin1(x.sub), s(x.desc), QString::fromLatin1(x.type), x.base,
                  x.rate, QStringLiteral("2"), x.addBase, x.addRate, x.excess, x.excess > 0 ? x.base : 0.0,
                  x.excess > 0 ? x.addRate : 0.0});
    subs.flush();

    writeSimplesTables();
}

void ScaleDataGenerator::writeSimplesTables()
{
    // One ladder of 23 contiguous bands of the year's revenue: the micro enterprise's four
    // (up to 240.000,00) and the small enterprise's nineteen (steps of 120.000,00 up to
    // 2.520.000,00); every band has its bounds and both rates.
    QStringList columns{QStringLiteral("CIMP_SIM"), QStringLiteral("CDES_SIM"), QStringLiteral("CTIP_IMP"),
                        QStringLiteral("NPERC_ACRES"), QStringLiteral("NPERC_AMAIS")};
    // Adds four columns per band: NDE_001, NATE_001, NAL_001 and NAL_001I up to NAL_023I. addTable
    // sets exactly these names on each row.
    for (int b = 1; b <= 23; ++b) {
        const QString n = QStringLiteral("%1").arg(b, 3, 10, QLatin1Char('0'));
        columns << QStringLiteral("NDE_") + n << QStringLiteral("NATE_") + n << QStringLiteral("NAL_") + n
                << QStringLiteral("NAL_") + n + QLatin1Char('I');
    }
    BulkInserter simples(m_db, QStringLiteral("TABELA_SIMPLES"), columns);
    static const double meLimits[] = {60000, 90000, 120000, 240000};
    // increase and servicesShare fill NPERC_ACRES and NPERC_AMAIS once per table. firstRate is the
    // rate of band 1, from which every other band's rate is derived.
    auto addTable = [&](const char *code, const char16_t *desc, double firstRate, double increase, double servicesShare) {
        BulkRow row(simples);
        row.set(QStringLiteral("CIMP_SIM"), QString::fromLatin1(code))
            .set(QStringLiteral("CDES_SIM"), s(desc))
            .set(QStringLiteral("CTIP_IMP"), QStringLiteral("SIMP"))
            .set(QStringLiteral("NPERC_ACRES"), increase)
            .set(QStringLiteral("NPERC_AMAIS"), servicesShare);
        double from = 0.0;
        for (int b = 1; b <= 23; ++b) {
            const QString n = QStringLiteral("%1").arg(b, 3, 10, QLatin1Char('0'));
            // Bands 1 to 4 end at 60000, 90000, 120000 and 240000. Band b from 5 on ends at 240000
            // + 120000 × (b − 4): band 5 ends at 360000 and band 23 at 2520000.
            const double upTo = b <= 4 ? meLimits[b - 1] : 240000.0 + 120000.0 * (b - 4);
            const double rate = std::round((firstRate + 0.4 * (b - 1) + (b > 4 ? 0.4 : 0.0)) * 100.0) / 100.0;
            row.set(QStringLiteral("NDE_") + n, from)
                .set(QStringLiteral("NATE_") + n, upTo)
                .set(QStringLiteral("NAL_") + n, rate)
                .set(QStringLiteral("NAL_") + n + QLatin1Char('I'), rate + 0.5);
            // Bands are contiguous to the cent: band 2 starts at 60000.01, and band 5 at
            // 240000.01.
            from = upTo + 0.01;
        }
        simples.add(row);
    };
    // These codes are the ones writeClients() stores in CREC_SIM: 0001 for activities with goods,
    // 0003 for the rest.
    addTable("0001", u"SIMPLES - COMÉRCIO", 3.0, 0.0, 0.0);
    addTable("0003", u"SIMPLES - SERVIÇOS", 4.5, 50.0, 30.0);
    simples.flush();
}

void ScaleDataGenerator::writeClients()
{
    static const QStringList clientColumns{
        QStringLiteral("CCODREDUZIDO"), QStringLiteral("CCODCLIENTE"), QStringLiteral("CCODCATEGORIA"),
        QStringLiteral("CNOME"), QStringLiteral("CFANTASIA"), QStringLiteral("CCGF"),
        QStringLiteral("CINSCRICAO_MUNICIPAL"), QStringLiteral("CENDERECO"), QStringLiteral("CNUMERO"),
        QStringLiteral("CCOMPLEMENTO"), QStringLiteral("CBAIRRO"), QStringLiteral("CCEP"),
        QStringLiteral("CCIDADE"), QStringLiteral("CUF"), QStringLiteral("CCODMUNICIPIO"),
        QStringLiteral("CCODREGIAO"), QStringLiteral("CDDD"), QStringLiteral("CFONE"),
        QStringLiteral("CCELULAR"), QStringLiteral("CFAX"), QStringLiteral("CCONTATO"),
        QStringLiteral("CEMAIL"), QStringLiteral("NDESCONTO"), QStringLiteral("NCREDITO"),
        QStringLiteral("NLIMITE"), QStringLiteral("CATIVIDADE_ECONOMICA"), QStringLiteral("CCONTABIL"),
        QStringLiteral("CFISCAL"), QStringLiteral("CPESSOAL"), QStringLiteral("NCAPITAL_SOCIAL"),
        QStringLiteral("NQUANTIDADE_SOCIOS"), QStringLiteral("CTIPO_FEDERAL"), QStringLiteral("CTIPO_ESTADUAL"),
        QStringLiteral("CTIPO_MUNICIPAL"), QStringLiteral("COBSERVACOES"), QStringLiteral("CUSUARIO"),
        QStringLiteral("CNOME_RESPONSAVEL"), QStringLiteral("CCPF_RESPONSAVEL"), QStringLiteral("CRG_RESPONSAVEL"),
        QStringLiteral("CSITUACAO"), QStringLiteral("CDIA_VENCIMENTO"), QStringLiteral("CEMITE_NOTA"),
        QStringLiteral("CEMITE_BOLETO"), QStringLiteral("CRESPONSAVEL_CONTABIL"), QStringLiteral("CRESPONSAVEL_FISCAL"),
        QStringLiteral("CRESPONSAVEL_PESSOAL"), QStringLiteral("CRESPONSAVEL_ENTREGA"), QStringLiteral("CREC_SIM"),
        QStringLiteral("CINDUSTRIA"), QStringLiteral("CTRIMESTRAL"), QStringLiteral("CESCRQUINZENAL"),
        QStringLiteral("CSEPQUINZENAL"), QStringLiteral("CDIACOLETA"), QStringLiteral("CCOLETASEG"),
        QStringLiteral("CCOLETATER"), QStringLiteral("CCOLETAQUA"), QStringLiteral("CCOLETAQUI"),
        QStringLiteral("CCOLETASEX"), QStringLiteral("CODIGO_SINDICATO"), QStringLiteral("SINDICATO_PATRONAL"),
        QStringLiteral("CLABORAL"), QStringLiteral("GRUPO"), QStringLiteral("DVECTOALVARA"),
        QStringLiteral("DDATACADASTRO")};
    BulkInserter clients(m_db, QStringLiteral("CLIENTES"), clientColumns);
    BulkInserter partners(m_db, QStringLiteral("SOCIOS"),
                          {QStringLiteral("CCODREDUZIDO"), QStringLiteral("CCPF"), QStringLiteral("CNOME"),
                           QStringLiteral("CENDERECO"), QStringLiteral("CBAIRRO"), QStringLiteral("CCIDADE"),
                           QStringLiteral("CUF"), QStringLiteral("NPERCENTUALCAPITAL"), QStringLiteral("CTEMGERENCIA")});
    BulkInserter fixed(m_db, QStringLiteral("SERVICOS_FIXOS"),
                       {QStringLiteral("CCODREDUZIDO"), QStringLiteral("CCODSERVICO"), QStringLiteral("NQUANTIDADE"),
                        QStringLiteral("NVALOR")});
    BulkInserter taxRefs(m_db, QStringLiteral("RECEITAS_EMPRESA"), {QStringLiteral("CCOD_EMP"), QStringLiteral("CCOD_SUB")});
    BulkInserter revenue(m_db, QStringLiteral("RECEITAS_BRUTAS"),
                         {QStringLiteral("CCOD_EMP"), QStringLiteral("CMES_REF"), QStringLiteral("CTIP_REC"),
                          QStringLiteral("NVAL_REC")});

    const auto yn = [](bool b) { return b ? QStringLiteral("S") : QStringLiteral("N"); };
    // Returns n digits drawn one at a time with pick(10); it is used for registrations, phone
    // numbers and the postcode tail.
    const auto digits = [this](int n) {
        QString out;
        for (int i = 0; i < n; ++i)
            out += QChar(u'0' + pick(10));
        return out;
    };
    const auto code3 = [](int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); };
    // Revenue covers the revenueMonths whole months before the current one. With 12 in March, it
    // runs from March of the year before through February.
    const QDate firstRevenueMonth = QDate(m_today.year(), m_today.month(), 1).addMonths(-m_options.revenueMonths);

    for (int code = 1; code <= m_options.clients; ++code) {
        const bool person = chance(m_options.personShare);
        const bool active = !chance(m_options.inactiveShare);
        const Activity &activity = pickFrom(kActivities);
        const City &city = pickFrom(kCities);
        const QString cityName = s(city.name);
        // Only cities with a null region draw a district and a region; the others get CENTRO and
        // the region of their table entry.
        const QString district = city.region ? QStringLiteral("CENTRO") : s(pickFrom(kDistricts));
        const QString region = city.region ? QString::fromLatin1(city.region) : code3(1 + pick(4));
        const QString street = s(pickFrom(kStreetKinds)) + QLatin1Char(' ') + s(pickFrom(kStreets));
        // The prefix plus eight drawn digits is cut to eight characters: "60" keeps six drawn
        // digits, and "616" keeps five.
        const QString cep = (QString::fromLatin1(city.cepPrefix) + digits(8)).left(8);
        const QString responsible = personName();
        // The responsible person's CPF is stored as bare digits, but it still comes from newCpf(),
        // so it is registered in m_documents like any other.
        const QString responsibleCpf = newCpf().remove(QLatin1Char('.')).remove(QLatin1Char('-'));

        // Federal regime of companies: micro (1) and small (2) enterprises on the Simples
        // tables, Lucro Presumido (3), Lucro Real (7) and Simples Nacional (8).
        QString document, name, tradeName, federal, stateRegime, simplesTable = QStringLiteral("0000");
        bool industry = false;
        if (person) {
            document = newCpf();
            name = responsible;
            stateRegime = QStringLiteral("X");
        } else {
            document = newCnpj();
            const QString owner = s(pickFrom(kSurnames));
            name = (owner + QLatin1Char(' ') + s(activity.name) + QLatin1Char(' ') + s(pickFrom(kCompanySuffix))).left(50);
            tradeName = (s(activity.name) + QLatin1Char(' ') + owner).left(40);
            industry = activity.industry;
            // Splits the draw into regimes: below 5 gives "1", 5 to 7 gives "2", 8 to 12 gives
            // "3", 13 and 14 give "7", and the rest give "8".
            const int r = pick(20);
            federal = r < 5    ? QStringLiteral("1")
                      : r < 8  ? QStringLiteral("2")
                      : r < 13 ? QStringLiteral("3")
                      : r < 15 ? QStringLiteral("7")
                               : QStringLiteral("8");
            // Only regimes 1 and 2 use a Simples table, chosen by whether the activity sells
            // goods. Every other client keeps "0000", which the simplesClients count below relies
            // on.
            const bool onSimplesTable = federal == QLatin1String("1") || federal == QLatin1String("2");
            if (onSimplesTable)
                simplesTable = activity.goods ? QStringLiteral("0001") : QStringLiteral("0003");
            // Service-only companies and persons get "X". Companies with goods get "7" for regime
            // 1, "9" for 2, "Z" for 8, and "1" for 3 and 7.
            if (!activity.goods)
                stateRegime = QStringLiteral("X");
            else if (federal == QLatin1String("1"))
                stateRegime = QStringLiteral("7");
            else if (federal == QLatin1String("2"))
                stateRegime = QStringLiteral("9");
            else if (federal == QLatin1String("8"))
                stateRegime = QStringLiteral("Z");
            else
                stateRegime = QStringLiteral("1");
        }
        // Every company is on accounting, and persons on none of the three. Tax bookkeeping and
        // payroll then decide the fixed services 002, 003 and 004 and whether CLABORAL can be "S".
        const bool accounting = !person;
        const bool fiscal = !person && chance(0.9);
        const bool payroll = !person && chance(0.7);
        const int partnerCount = person ? 0 : 1 + pick(3);
        const QString contact = s(pickFrom(kFirstNames));
        const QString mail = QStringLiteral("contato@%1.com.br").arg(slug(person ? responsible : name));
        // The registration date falls up to about fifteen years before m_today.
        const QDate registered = m_today.addDays(-pick(365 * 15));
        // 10 appears twice, so it is drawn more often than the other due days.
        static const int dueDays[] = {5, 10, 10, 15, 20, 25};
        const int dueDay = pickFrom(dueDays);

        BulkRow row(clients);
        row.set(QStringLiteral("CCODREDUZIDO"), code)
            .set(QStringLiteral("CCODCLIENTE"), document)
            .set(QStringLiteral("CCODCATEGORIA"), person ? QStringLiteral("F") : QStringLiteral("J"))
            .set(QStringLiteral("CNOME"), name);
        // Only companies get a trade name, state registration, activity code, federal regime and
        // permit date. The permit date is m_today shifted by pick(720) − 180 days, so it can be
        // past or future.
        if (!person) {
            row.set(QStringLiteral("CFANTASIA"), tradeName)
                .set(QStringLiteral("CCGF"), digits(9))
                .set(QStringLiteral("CATIVIDADE_ECONOMICA"), QString::fromLatin1(activity.cae))
                .set(QStringLiteral("CTIPO_FEDERAL"), federal)
                .set(QStringLiteral("DVECTOALVARA"), m_today.addDays(pick(720) - 180));
        }
        if (chance(0.6))
            row.set(QStringLiteral("CINSCRICAO_MUNICIPAL"), digits(7));
        row.set(QStringLiteral("CENDERECO"), street.left(50))
            .set(QStringLiteral("CNUMERO"), QString::number(1 + pick(3000)))
            .set(QStringLiteral("CCOMPLEMENTO"), s(pickFrom(kComplements)))
            .set(QStringLiteral("CBAIRRO"), district)
            .set(QStringLiteral("CCEP"), cep)
            .set(QStringLiteral("CCIDADE"), cityName)
            .set(QStringLiteral("CUF"), QString::fromLatin1(city.uf))
            .set(QStringLiteral("CCODMUNICIPIO"), QString::number(city.ibge))
            .set(QStringLiteral("CCODREGIAO"), region)
            .set(QStringLiteral("CDDD"), QString::fromLatin1(city.ddd))
            .set(QStringLiteral("CFONE"), QStringLiteral("3") + digits(7))
            .set(QStringLiteral("CCELULAR"), QStringLiteral("9") + digits(8));
        if (chance(0.1))
            row.set(QStringLiteral("CFAX"), QStringLiteral("3") + digits(7));
        row.set(QStringLiteral("CCONTATO"), contact.left(25))
            .set(QStringLiteral("CEMAIL"), mail.left(60))
            .set(QStringLiteral("NDESCONTO"), 0.0)
            .set(QStringLiteral("NCREDITO"), 0.0)
            .set(QStringLiteral("NLIMITE"), 0.0)
            .set(QStringLiteral("CCONTABIL"), yn(accounting))
            .set(QStringLiteral("CFISCAL"), yn(fiscal))
            .set(QStringLiteral("CPESSOAL"), yn(payroll))
            .set(QStringLiteral("NCAPITAL_SOCIAL"), person ? 0.0 : double(10000 * (1 + pick(50))))
            .set(QStringLiteral("NQUANTIDADE_SOCIOS"), partnerCount)
            .set(QStringLiteral("CTIPO_ESTADUAL"), stateRegime)
            .set(QStringLiteral("CTIPO_MUNICIPAL"), activity.services && !person ? QStringLiteral("1") : QStringLiteral("3"))
            .set(QStringLiteral("COBSERVACOES"), QStringLiteral("Empresa Nova"))
            .set(QStringLiteral("CUSUARIO"), QStringLiteral("000001"))
            .set(QStringLiteral("CNOME_RESPONSAVEL"), responsible.left(40))
            .set(QStringLiteral("CCPF_RESPONSAVEL"), responsibleCpf)
            .set(QStringLiteral("CRG_RESPONSAVEL"), digits(9))
            .set(QStringLiteral("CSITUACAO"), active ? QStringLiteral("A") : QStringLiteral("I"))
            .set(QStringLiteral("CDIA_VENCIMENTO"), dueDay)
            .set(QStringLiteral("CEMITE_NOTA"), yn(!person && chance(0.6)))
            .set(QStringLiteral("CEMITE_BOLETO"), yn(chance(0.5)))
            .set(QStringLiteral("CRESPONSAVEL_CONTABIL"), anyOf(m_staff))
            .set(QStringLiteral("CRESPONSAVEL_FISCAL"), anyOf(m_staff))
            .set(QStringLiteral("CRESPONSAVEL_PESSOAL"), anyOf(m_staff))
            .set(QStringLiteral("CRESPONSAVEL_ENTREGA"), anyOf(m_staff))
            .set(QStringLiteral("CREC_SIM"), simplesTable)
            .set(QStringLiteral("CINDUSTRIA"), yn(industry))
            .set(QStringLiteral("CTRIMESTRAL"), yn(!person && federal == QLatin1String("3") && chance(0.5)))
            .set(QStringLiteral("CESCRQUINZENAL"), yn(chance(0.2)))
            .set(QStringLiteral("CSEPQUINZENAL"), yn(chance(0.2)))
            .set(QStringLiteral("CDIACOLETA"), QString::number(1 + pick(28)))
            .set(QStringLiteral("CCOLETASEG"), yn(chance(0.3)))
            .set(QStringLiteral("CCOLETATER"), yn(chance(0.3)))
            .set(QStringLiteral("CCOLETAQUA"), yn(chance(0.3)))
            .set(QStringLiteral("CCOLETAQUI"), yn(chance(0.3)))
            .set(QStringLiteral("CCOLETASEX"), yn(chance(0.3)))
            .set(QStringLiteral("CODIGO_SINDICATO"), code3(1 + pick(3)))
            .set(QStringLiteral("SINDICATO_PATRONAL"), code3(4 + pick(3)))
            .set(QStringLiteral("CLABORAL"), yn(payroll && chance(0.5)))
            .set(QStringLiteral("GRUPO"), person ? 4 : activity.group)
            .set(QStringLiteral("DDATACADASTRO"), registered);
        clients.add(row);
        ++m_summary.clients;
        if (active)
            ++m_summary.activeClients;
        if (person)
            ++m_summary.persons;
        if (simplesTable != QLatin1String("0000"))
            ++m_summary.simplesClients;

        // The Client record keeps, for each client, the code, status, regime, due day,
        // registration date and fixed services alongside the rows written.
        Client client;
        client.code = code;
        client.active = active;
        client.person = person;
        client.name = name;
        client.document = document;
        client.federal = federal;
        client.dueDay = dueDay;
        client.registered = registered;

        // Partners: shares that add up to 100 %.
        int left = 100;
        for (int p = 0; p < partnerCount; ++p) {
            // Each partner except the last takes about half of what is left, moved by a draw; the
            // last takes the rest, so the shares add to 100. When each pick gives 0, three
            // partners get 50 − 12 = 38, then 31 − 7 = 24, then the remaining 38.
            const int share = p == partnerCount - 1 ? left : std::max(1, left / 2 + pick(std::max(1, left / 4)) - left / 8);
            left -= share;
            partners.add({code, newCpf(), personName().left(40), street.left(40), district.left(20), cityName.left(30),
                          QString::fromLatin1(city.uf), double(share), yn(p == 0)});
            ++m_summary.partners;
        }

        // Fixed services: what the office charges every month.
        QStringList services;
        // Persons get only 005. Regime-1 companies get 013 instead of 001, and the tax-bookkeeping
        // and payroll flags add their services.
        if (person) {
            services << QStringLiteral("005");
        } else {
            services << (federal == QLatin1String("1") ? QStringLiteral("013") : QStringLiteral("001"));
            if (fiscal)
                services << QStringLiteral("002");
            if (payroll)
                services << QStringLiteral("003") << QStringLiteral("004");
            if (chance(0.4))
                services << QStringLiteral("009");
            if (chance(0.05))
                services << QStringLiteral("016");
        }
        for (const QString &service : services) {
            // Only 003, payroll per employee, gets a quantity above one. NVALOR stays null unless
            // chance(0.1) holds, in which case an amount between 50 and 800 is stored.
            const double quantity = service == QLatin1String("003") ? double(1 + pick(40)) : 1.0;
            const QVariant value = chance(0.1) ? QVariant(amount(50, 800)) : QVariant();
            client.fixedServices.append({service, quantity, value});
            fixed.add({code, service, quantity, value});
            ++m_summary.fixedServices;
        }
        m_clients.append(client);

        // Persons stop here, with no tax references and no revenue.
        if (person)
            continue;
        // Tax references of the normal regime, by the kinds of revenue of the activity.
        if (federal == QLatin1String("3") || federal == QLatin1String("7")) {
            QStringList subs;
            if (activity.goods)
                subs << QStringLiteral("01") << QStringLiteral("04") << QStringLiteral("07") << QStringLiteral("09");
            if (activity.services)
                subs << QStringLiteral("02") << QStringLiteral("05") << QStringLiteral("08") << QStringLiteral("10");
            for (const QString &sub : subs) {
                taxRefs.add({code, sub});
                ++m_summary.taxReferences;
            }
        }
        // A year of gross revenue per kind of revenue, of a size that keeps the year's
        // revenue of a micro enterprise within its bands and that of a small one within its
        // table (months vary from 70 % to 130 % of the client's usual month).
        if (!active)
            continue;
        // The span of a usual month depends on the regime: 1500 to 14000 for regime 1, 25000 to
        // 150000 for regime 2, and 4000 to 350000 otherwise.
        double low = 4000.0, high = 350000.0;
        if (federal == QLatin1String("1")) {
            low = 1500.0;
            high = 14000.0;
        } else if (federal == QLatin1String("2")) {
            low = 25000.0;
            high = 150000.0;
        }
        // The draw is spread evenly on a log scale, so small and large clients are equally likely
        // per order of magnitude. For regime 1, a draw of 0.5 gives √(1500 × 14000) ≈ 4582.58.
        const double scale = std::exp(std::log(low) + m_random.generateDouble() * (std::log(high) - std::log(low)));
        QList<QPair<QString, double>> kinds;
        if (activity.goods)
            kinds.append({QStringLiteral("01"), scale});
        // Services revenue is 30 % of the scale when the activity also sells goods. Financial
        // revenue, added when chance(0.2) holds, is 1 % of the scale.
        if (activity.services)
            kinds.append({QStringLiteral("02"), activity.goods ? scale * 0.3 : scale});
        if (chance(0.2))
            kinds.append({QStringLiteral("03"), scale * 0.01});
        for (int m = 0; m < m_options.revenueMonths; ++m) {
            const QDate month = firstRevenueMonth.addMonths(m);
            const QString ref = taxReference(month.month(), month.year());
            for (const auto &kind : kinds) {
                // Each month varies from 70 % to 130 % of its kind's usual month, by 0.7 + 0.6 ×
                // the draw.
                revenue.add({code, ref, kind.first, cents(kind.second * (0.7 + 0.6 * m_random.generateDouble()))});
                ++m_summary.revenueRows;
            }
        }
    }
    // Each inserter is flushed once, after the loop, with CLIENTES first.
    clients.flush();
    partners.flush();
    fixed.flush();
    taxRefs.flush();
    revenue.flush();
}

void ScaleDataGenerator::rememberCounter(const QString &key, int value)
{
    // Keeps the larger of the stored and the new value; a key not yet present reads as zero.
    m_counters[key] = std::max(m_counters.value(key), value);
}

void ScaleDataGenerator::writeCounters()
{
    // The next code handed out by each counter follows the codes written here; one upsert
    // for all of them, keeping a counter that already stands higher.
    rememberCounter(QStringLiteral("CODCLI"), m_summary.clients);
    rememberCounter(QStringLiteral("CODSER"), m_summary.services);
    rememberCounter(QStringLiteral("GRUSERV"), 4);
    rememberCounter(QStringLiteral("CCODCOL"), m_summary.staff);
    // One "(?, ?)" per counter: four counters give VALUES (?, ?),(?, ?),(?, ?),(?, ?).
    QStringList rows;
    for (int i = 0; i < m_counters.size(); ++i)
        rows << QStringLiteral("(?, ?)");
    QSqlQuery q(m_db);
    // On an existing counter, the CASE keeps whichever of the stored and the new value is higher,
    // so a counter already further on is never moved back.
    const QString sql = QStringLiteral("INSERT INTO SEQUENCIAIS (CTIPO, ISEQL) VALUES %1 ON CONFLICT (CTIPO) DO UPDATE "
                                       "SET ISEQL = CASE WHEN SEQUENCIAIS.ISEQL > excluded.ISEQL THEN SEQUENCIAIS.ISEQL "
                                       "ELSE excluded.ISEQL END")
                            .arg(rows.join(QLatin1Char(',')));
    if (!q.prepare(sql))
        throw DbError::fromSqlError(q.lastError(), sql);
    int i = 0;
    // Each key and its value are bound next to each other in the iteration order, filling the
    // placeholder pairs in sequence. The value is bound as a double.
    for (auto it = m_counters.cbegin(); it != m_counters.cend(); ++it) {
        q.bindValue(i++, it.key());
        q.bindValue(i++, double(it.value()));
    }
    if (!execQuery(m_db, q))
        throw DbError::fromSqlError(q.lastError(), sql);
}

} // namespace quintor
