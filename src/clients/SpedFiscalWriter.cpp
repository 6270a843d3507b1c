/*
 * Builds a no-movement EFD ICMS/IPI file for one client and one month. The period's last day picks
 * a row of kLayouts, which gives the version code and which optional blocks and fields the file
 * carries. records() adds every record through Records, which counts lines per block and per
 * record type so that block closings and block 9 can be written at the end. content() turns the
 * lines into bytes, and write() refuses to write until problems() is empty. The static helpers
 * check a period or a client, name the file and resolve the folder without building a writer.
 */
#include "clients/SpedFiscalWriter.h"

#include "db/AppSettings.h"
#include "db/DataSet.h"
#include "framework/ComFuncoes.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <map>

namespace quintor {

namespace {

// One line per layout version, valid for the periods whose last day falls in [from, to].
// A new year's layout is one more line.
struct Layout {
    // The COD_VER written into record 0000 and returned by layoutVersion().
    const char *code;
    // Inclusive bounds, compared only with the period's last day.
    QDate from, to;
    bool blockG;          // CIAP, from 2011
    bool blockK;          // production and stock, from 2017
    bool blockB;          // ISS, from 2019
    int indicators1010;   // questions of record 1010 (0: no such record yet)
    bool inventoryReason; // H005 has MOT_INV
};

// Rows are in date order and do not overlap, so layoutFor() finds at most one row. periodProblem()
// reports the first row's start and the last row's end as the covered range.
const Layout kLayouts[] = {
    {"001", QDate(2008, 1, 1), QDate(2008, 12, 31), false, false, false, 0, false},
    {"002", QDate(2009, 1, 1), QDate(2009, 12, 31), false, false, false, 0, false},
    {"003", QDate(2010, 1, 1), QDate(2010, 12, 31), false, false, false, 0, false},
    {"004", QDate(2011, 1, 1), QDate(2011, 12, 31), true, false, false, 0, false},
    {"005", QDate(2012, 1, 1), QDate(2012, 6, 30), true, false, false, 0, false},
    {"006", QDate(2012, 7, 1), QDate(2012, 12, 31), true, false, false, 9, true},
    {"007", QDate(2013, 1, 1), QDate(2013, 12, 31), true, false, false, 9, true},
    {"008", QDate(2014, 1, 1), QDate(2014, 12, 31), true, false, false, 9, true},
    {"009", QDate(2015, 1, 1), QDate(2015, 12, 31), true, false, false, 9, true},
    {"010", QDate(2016, 1, 1), QDate(2016, 12, 31), true, false, false, 9, true},
    {"011", QDate(2017, 1, 1), QDate(2017, 12, 31), true, true, false, 9, true},
    {"012", QDate(2018, 1, 1), QDate(2018, 12, 31), true, true, false, 9, true},
    {"013", QDate(2019, 1, 1), QDate(2019, 12, 31), true, true, true, 12, true},
    {"014", QDate(2020, 1, 1), QDate(2020, 12, 31), true, true, true, 13, true},
    {"015", QDate(2021, 1, 1), QDate(2021, 12, 31), true, true, true, 13, true},
    {"016", QDate(2022, 1, 1), QDate(2022, 12, 31), true, true, true, 13, true},
    {"017", QDate(2023, 1, 1), QDate(2023, 12, 31), true, true, true, 13, true},
    {"018", QDate(2024, 1, 1), QDate(2024, 12, 31), true, true, true, 13, true},
    {"019", QDate(2025, 1, 1), QDate(2025, 12, 31), true, true, true, 13, true},
    {"020", QDate(2026, 1, 1), QDate(2026, 12, 31), true, true, true, 13, true},
};

// Example: an end of 30/06/2012 gives "005" and 31/07/2012 gives "006"; an invalid date, or one
// outside all rows, gives nullptr.
const Layout *layoutFor(const QDate &end)
{
    for (const Layout &l : kLayouts)
        if (end.isValid() && end >= l.from && end <= l.to)
            return &l;
    return nullptr;
}

// The 27 federative units that clientProblems() accepts as the client's UF.
const char *const kUfs[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                            "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};

// Example: 31/01/2024 is written as "31012024".
QString date(const QDate &d) { return d.toString(QStringLiteral("ddMMyyyy")); }

// Zero with a decimal comma, used for every amount in this no-movement file.
const QString kZero = QStringLiteral("0,00");

// A phone as "DDD+FONE" (at most 11 digits): the area code without its leading zero; empty
// when there is no number.
QString phoneField(const QString &ddd, const QString &number)
{
    // Example: DDD "(085)" and phone "3222-1111" give "85" + "32221111" = "8532221111". A DDD
    // without a phone gives nothing.
    const QString digits = spedDigits(number);
    if (digits.isEmpty())
        return QString();
    QString area = spedDigits(ddd);
    while (area.startsWith(QLatin1Char('0')))
        area.remove(0, 1);
    return area + digits;
}

// The records of the file, with the count per block and per record type.
class Records {
public:
    // Fields are taken by value so each can be cleaned in place. The first field is the record
    // type, and the line becomes "|" + the fields joined by "|" + "|".
    void add(QStringList fields)
    {
        for (QString &f : fields)
            f = spedText(f);
        const QString type = fields.first();
        m_lines << QLatin1Char('|') + fields.join(QLatin1Char('|')) + QLatin1Char('|');
        // m_order keeps types in the order they first appear, which becomes the order of the 9900
        // lines; m_count keeps how many of each type were added.
        if (!m_count.count(type))
            m_order << type;
        ++m_count[type];
        ++m_inBlock;
    }
    // Opens a block with its indicator, or closes it with its line count.
    void open(const QString &block, const QString &indicator)
    {
        // The counter is reset before the opening record is added, so the block's count includes
        // that record.
        m_inBlock = 0;
        add({block + QStringLiteral("001"), indicator});
    }
    // The +1 is the closing record itself. Example for block E: E001, E100 and E110 make 3, so
    // E990 says 4.
    void close(const QString &block) { add({block + QStringLiteral("990"), QString::number(m_inBlock + 1)}); }
    // Block 0 counts record 0000 too.
    void countOpeningRecord() { ++m_inBlock; }
    void closeFile()
    {
        // Block 9's opening record is added before the type list is copied, so 9001 gets its own
        // 9900 line.
        open(QStringLiteral("9"), QStringLiteral("0"));
        QStringList types = m_order;
        // These three types have no lines yet when the list is copied, so their counts are set by
        // hand: 9900 counts one line per listed type, and 9990 and 9999 count one each.
        types << QStringLiteral("9900") << QStringLiteral("9990") << QStringLiteral("9999");
        const int typeCount = int(types.size());
        for (const QString &type : types) {
            int n = m_count.count(type) ? m_count.at(type) : 0;
            if (type == QLatin1String("9900"))
                n = typeCount;
            else if (type == QLatin1String("9990") || type == QLatin1String("9999"))
                n = 1;
            add({QStringLiteral("9900"), type, QString::number(n)});
        }
        // Block 9 counts record 9999 too.
        add({QStringLiteral("9990"), QString::number(m_inBlock + 2)});
        // All lines so far, plus the 9999 record itself.
        add({QStringLiteral("9999"), QString::number(m_lines.size() + 1)});
    }
    const QStringList &lines() const { return m_lines; }

private:
    QStringList m_lines;
    QStringList m_order;
    std::map<QString, int> m_count;
    int m_inBlock = 0;
};

} // namespace

// "|" separates fields, so it becomes a space. Code points below 32, 127, and 0x80 to 0x9F are
// dropped, and the result is trimmed.
QString spedText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        if (ch == QLatin1Char('|'))
            out += QLatin1Char(' ');
        else if (ch.unicode() >= 32 && ch.unicode() != 127 && !(ch.unicode() >= 0x80 && ch.unicode() < 0xA0))
            out += ch;
    }
    return out.trimmed();
}

// Only ASCII 0 to 9 are kept, so digits from other scripts are dropped as well.
QString spedDigits(const QString &text)
{
    QString out;
    for (const QChar ch : text)
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            out += ch;
    return out;
}

SpedClient SpedClient::fromRecord(const DataSet &clients)
{
    auto text = [&](const char *column) { return clients.fieldValue(QLatin1String(column)).toString(); };
    SpedClient c;
    // Only a category of "F", after trimming and upper-casing, marks a person. Anything else,
    // blank included, is treated as a company with a CNPJ.
    c.person = text("CCODCATEGORIA").trimmed().toUpper() == QLatin1String("F");
    c.number = text("CCODCLIENTE");
    c.name = text("CNOME");
    c.uf = text("CUF");
    c.stateRegistration = text("CCGF");
    c.municipalityCode = text("CCODMUNICIPIO");
    c.cep = text("CCEP");
    c.street = text("CENDERECO");
    c.streetNumber = text("CNUMERO");
    c.complement = text("CCOMPLEMENTO");
    c.district = text("CBAIRRO");
    c.ddd = text("CDDD");
    c.phone = text("CFONE");
    c.fax = text("CFAX");
    c.email = text("CEMAIL");
    return c;
}

SpedFiscalWriter::SpedFiscalWriter(const SpedClient &client, const OfficeIdentity &office, const QDate &start,
                                   const QDate &end)
    : m_client(client), m_office(office), m_start(start), m_end(end)
{
}

QString SpedFiscalWriter::layoutVersion(const QDate &end)
{
    const Layout *l = layoutFor(end);
    return l ? QLatin1String(l->code) : QString();
}

QString SpedFiscalWriter::periodProblem(const QDate &start, const QDate &end)
{
    // The checks stop at the first failure, so at most one period message is returned.
    if (!start.isValid() || !end.isValid())
        return QStringLiteral("Informe datas válidas para o período.");
    if (start > end)
        return QStringLiteral("O período inicial não pode ser posterior ao período final.");
    if (start.year() != end.year() || start.month() != end.month())
        return QStringLiteral("O período do SPED Fiscal deve estar dentro de um mesmo mês.");
    // Example: with the rows shown, the message names "01/2008" to "12/2026".
    if (!layoutFor(end)) {
        const Layout &first = kLayouts[0];
        const Layout &last = kLayouts[std::size(kLayouts) - 1];
        return QStringLiteral("Não há leiaute do SPED Fiscal para o período informado (períodos de %1 a %2).")
            .arg(first.from.toString(QStringLiteral("MM/yyyy")), last.to.toString(QStringLiteral("MM/yyyy")));
    }
    return QString();
}

QStringList SpedFiscalWriter::clientProblems(const SpedClient &client)
{
    QStringList problems;
    const QString number = spedDigits(client.number);
    if (client.person) {
        // Punctuation is stripped before the length test, so formatted numbers still pass it.
        // Unlike periodProblem(), every failing check is collected.
        if (number.size() != 11 || !ValidaCPF(number))
            problems << QStringLiteral("CPF do cliente inválido: \"%1\".").arg(client.number.trimmed());
    } else if (number.size() != 14 || !ValidaCNPJ(number)) {
        problems << QStringLiteral("CNPJ do cliente inválido: \"%1\".").arg(client.number.trimmed());
    }
    const QString municipality = client.municipalityCode.trimmed();
    // The trimmed code must be exactly seven characters, all digits, so "12345" and "12345-6" both
    // fail.
    if (municipality.size() != 7 || spedDigits(municipality) != municipality)
        problems << QStringLiteral("Código do município do cliente inválido (7 dígitos do IBGE): \"%1\".")
                        .arg(municipality);
    const QString uf = client.uf.trimmed().toUpper();
    bool knownUf = false;
    // The client's UF is trimmed and upper-cased first, so " ce" matches "CE".
    for (const char *u : kUfs)
        knownUf = knownUf || uf == QLatin1String(u);
    if (!knownUf)
        problems << QStringLiteral("UF do cliente inválida: \"%1\".").arg(client.uf.trimmed());
    return problems;
}

QString SpedFiscalWriter::fileName(const SpedClient &client, const QDate &start, const QDate &end)
{
    // Year, day, month: the name the offices know these files by.
    const QString format = QStringLiteral("yyyyddMM");
    // Example: number "12.345.678/0001-90" with a period from 01/03/2024 to 31/03/2024 gives
    // "SPED_12345678000190_20240103_20243103.txt".
    return QStringLiteral("SPED_%1_%2_%3.txt").arg(spedDigits(client.number), start.toString(format), end.toString(format));
}

// Example: "sped" with program folder "C:/Q" gives "C:/Q/sped". An absolute path is returned as
// typed, and a blank setting gives Documents/QUINTOR.
QString SpedFiscalWriter::folder(const QString &configured, const QString &programFolder)
{
    const QString chosen = configured.trimmed();
    if (chosen.isEmpty())
        return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(QStringLiteral("QUINTOR"));
    if (QDir::isRelativePath(chosen))
        return QDir(programFolder).filePath(chosen);
    return chosen;
}

QStringList SpedFiscalWriter::problems() const
{
    const QString period = periodProblem(m_start, m_end);
    QStringList all;
    if (!period.isEmpty())
        all << period;
    // The period problem comes first, then every client problem.
    return all + clientProblems(m_client);
}

QStringList SpedFiscalWriter::records() const
{
    const Layout *layout = layoutFor(m_end);
    // Without a layout there is nothing to write. write() checks problems() first, so it never
    // gets here with an uncovered period.
    if (!layout)
        return {};
    const QString number = spedDigits(m_client.number);
    Records r;
    // The number goes into the CNPJ field for a company and into the CPF field for a person, with
    // the other field left empty. The state registration loses its mask through RetiraMascara.
    r.add({QStringLiteral("0000"), QLatin1String(layout->code), QStringLiteral("0"), date(m_start), date(m_end),
           m_client.name, m_client.person ? QString() : number, m_client.person ? number : QString(),
           m_client.uf.trimmed().toUpper(), RetiraMascara(m_client.stateRegistration), m_client.municipalityCode.trimmed(),
           QString(), QString(), QStringLiteral("B"), QStringLiteral("1")});
    // Blocks that carry records open with "0"; emptyBlock() opens with "1".
    r.open(QStringLiteral("0"), QStringLiteral("0"));
    // open() reset the counter after 0000 was added, so this call puts 0000 back into block 0's
    // count.
    r.countOpeningRecord();
    r.add({QStringLiteral("0005"), m_client.name, spedDigits(m_client.cep), m_client.street, m_client.streetNumber,
           m_client.complement, m_client.district, phoneField(m_client.ddd, m_client.phone),
           phoneField(m_client.ddd, m_client.fax), m_client.email});
    const OfficeIdentity &o = m_office;
    // The office's municipality code is left empty unless it is positive.
    r.add({QStringLiteral("0100"), o.name, spedDigits(o.cpf), o.crc, spedDigits(o.cnpj), spedDigits(o.cep), o.street,
           o.number, o.complement, o.district, spedDigits(o.phone), spedDigits(o.fax), o.email,
           o.municipalityCode > 0 ? QString::number(o.municipalityCode) : QString()});
    r.close(QStringLiteral("0"));

    auto emptyBlock = [&r](const char *block) {
        r.open(QLatin1String(block), QStringLiteral("1"));
        r.close(QLatin1String(block));
    };
    // The calls follow the file's block order: 0, B, C, D, E, G, H, K, 1, 9. Moving a call moves
    // that block's records in the file.
    if (layout->blockB)
        emptyBlock("B");
    emptyBlock("C");
    emptyBlock("D");

    r.open(QStringLiteral("E"), QStringLiteral("0"));
    r.add({QStringLiteral("E100"), date(m_start), date(m_end)});
    QStringList e110{QStringLiteral("E110")};
    // E110 carries 14 amounts after its type, all "0,00".
    for (int i = 0; i < 14; ++i)
        e110 << kZero;
    r.add(e110);
    r.close(QStringLiteral("E"));

    if (layout->blockG)
        emptyBlock("G");
    // February's file carries the inventory of the last 31 December (without stock).
    if (m_end.month() == 2) {
        // Example: a February 2024 period writes H005 dated "31122023" with total "0,00", plus
        // "01" when the layout has MOT_INV.
        r.open(QStringLiteral("H"), QStringLiteral("0"));
        QStringList h005{QStringLiteral("H005"), date(QDate(m_end.year() - 1, 12, 31)), kZero};
        if (layout->inventoryReason)
            h005 << QStringLiteral("01");
        r.add(h005);
        r.close(QStringLiteral("H"));
    } else {
        emptyBlock("H");
    }
    if (layout->blockK)
        emptyBlock("K");

    // Layouts before "006" have no record 1010 and get an empty block 1; the later layouts answer
    // each question with "N".
    if (layout->indicators1010 > 0) {
        r.open(QStringLiteral("1"), QStringLiteral("0"));
        QStringList r1010{QStringLiteral("1010")};
        for (int i = 0; i < layout->indicators1010; ++i)
            r1010 << QStringLiteral("N");
        r.add(r1010);
        r.close(QStringLiteral("1"));
    } else {
        emptyBlock("1");
    }
    // This call must come last, because block 9 counts every record added before it.
    r.closeFile();
    return r.lines();
}

QByteArray SpedFiscalWriter::content() const
{
    QByteArray bytes;
    for (const QString &line : records()) {
        bytes += line.toLatin1();  // characters outside ISO-8859-1 become '?'
        bytes += "\r\n";
    }
    return bytes;
}

QString SpedFiscalWriter::write(const QString &folder, QString *error) const
{
    // Problems are checked first, so records() is only reached with a known layout. error must be
    // non-null whenever a check can fail.
    const QStringList found = problems();
    if (!found.isEmpty()) {
        *error = found.join(QLatin1Char('\n'));
        return QString();
    }
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(QDir::toNativeSeparators(folder));
        return QString();
    }
    const QString path = QDir(folder).filePath(fileName(m_client, m_start, m_end));
    QSaveFile file(path);
    const QByteArray bytes = content();
    // A short write counts as a failure, just like a failed open or commit.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                     .arg(QDir::toNativeSeparators(path), file.errorString());
        return QString();
    }
    return path;
}

} // namespace quintor
