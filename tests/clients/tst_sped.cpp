// The SPED Fiscal file of a client without movement: the exact bytes of one file, and a
// structural check of our own (field counts, block order, every count of blocks and of block
// 9, the layout version of the period, encoding and line ends) over periods of several
// layouts; the client's data that keeps a file from being written; writing the file.
#include "clients/SpedFiscalWriter.h"

#include "db/AppSettings.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <map>

using namespace quintor;
using namespace Qt::StringLiterals;

namespace {

// Builds the accountant's identity written into record 0100. The CPF and CEP carry punctuation on
// purpose: the expected 0100 line shows them as bare digits. The municipality code is an int here,
// while the client's is a string.
OfficeIdentity accountant()
{
    OfficeIdentity o;
    o.name = QStringLiteral("RENATA MOURA SALES");
    o.cpf = QStringLiteral("284.731.556-02");
    o.crc = QStringLiteral("CE-012345/O-6");
    o.cep = QStringLiteral("60150-160");
    o.street = QStringLiteral("AV. SANTOS DUMONT");
    o.number = QStringLiteral("1510");
    o.complement = QStringLiteral("SALA 804");
    o.district = QStringLiteral("ALDEOTA");
    o.email = QStringLiteral("contabil@lumivale.com.br");
    o.municipalityCode = 2304400;
    return o;
}

// Builds a valid company client whose fields each need cleaning before they are written. In the
// expected bytes the pipe in the name becomes a space, the CRLF in the complement is dropped
// ("LOJA 1FUNDOS"), the lowercase UF becomes "CE", and the state registration and CEP keep only
// their digits.
SpedClient padaria()
{
    SpedClient c;
    c.number = QStringLiteral("12.345.678/0001-95");
    c.name = QStringLiteral("PADARIA PÃO QUENTE|FILIAL");
    c.uf = QStringLiteral("ce");
    c.stateRegistration = QStringLiteral("06.123456-7");
    c.municipalityCode = QStringLiteral("2304400");
    c.cep = QStringLiteral("60.150-160");
    c.street = QStringLiteral("RUA DAS FLORES");
    c.streetNumber = QStringLiteral("10");
    c.complement = QStringLiteral("LOJA 1\r\nFUNDOS");
    c.district = QStringLiteral("CENTRO");
    c.ddd = QStringLiteral("085");
    c.phone = QStringLiteral("3261-4400");
    c.fax = QString();
    c.email = QStringLiteral("contato@padaria.com.br");
    return c;
}

// What a file must hold, as the tax authority's layout tables give it, written here apart from
// the writer's own table.
struct Expected {
    // Compared with field COD_VER of record 0000 and with SpedFiscalWriter::layoutVersion(end).
    QString version;
    QString blocks;     // in file order
    // A line always splits into at least one field, so a 0 here makes any 1010 line that does
    // appear fail the field count.
    int fields1010;     // fields of record 1010, REG included (0: no record)
    int fieldsH005;     // fields of record H005 (0: none)
};

// Gives field counts, REG included, for the records whose width is the same in every layout the
// rows cover. For example, the January 0000 line splits into 15 fields, counting its three empty
// ones.
std::map<QString, int> fixedFieldCounts()
{
    return {{QStringLiteral("0000"), 15}, {QStringLiteral("0005"), 10}, {QStringLiteral("0100"), 14},
            {QStringLiteral("E100"), 3},  {QStringLiteral("E110"), 15}, {QStringLiteral("9900"), 3}};
}

// Checks the structure of a file; returns what is wrong ("" when nothing).
QString structuralProblem(const QByteArray &bytes, const QDate &start, const QDate &end, const Expected &expected)
{
    // This is checked before splitting, so the split on '\n' below always leaves exactly one empty
    // trailing piece, which removeLast drops.
    if (!bytes.endsWith("\r\n"))
        return QStringLiteral("the file does not end with CRLF");
    QList<QByteArray> raw = bytes.split('\n');
    raw.removeLast();
    QStringList lines;
    for (const QByteArray &line : raw) {
        // Each line must end in one '\r' and hold no other. A CR left inside a text field, such as
        // the client's complement, fails here.
        if (!line.endsWith('\r') || line.count('\r') != 1)
            return QStringLiteral("a line without CRLF: ") + QString::fromLatin1(line);
        // Latin-1 maps each byte to one character, so the one-byte "Ã" neither breaks the text nor
        // changes field contents. chopped(1) removes the '\r'.
        lines << QString::fromLatin1(line.chopped(1));
    }
    // perType counts lines per record type and is checked against the 9900 list. perBlock counts
    // lines per block letter and is checked by each x990 closer. listed9900 holds what the 9900
    // lines claim.
    std::map<QString, int> perType;
    std::map<QString, int> perBlock;
    QString blockOrder;
    QString previousType;
    std::map<QString, int> listed9900;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (!line.startsWith(QLatin1Char('|')) || !line.endsWith(QLatin1Char('|')))
            return QStringLiteral("line %1 not delimited: %2").arg(i + 1).arg(line);
        // Drops the outer pipes and splits the rest, keeping empty fields. "|E990|4|" gives
        // {"E990","4"}, so REG counts as a field and the type is at index 0.
        const QStringList fields = line.mid(1, line.size() - 2).split(QLatin1Char('|'));
        const QString type = fields.first();
        const QString block = type.left(1);
        ++perType[type];
        // The count is raised before the 990 check below, so a closer counts itself. In January,
        // E001, E100, E110 and E990 give 4, matching "|E990|4|".
        ++perBlock[type == QLatin1String("0000") ? QStringLiteral("0") : type == QLatin1String("9999") ? QStringLiteral("9") : block];
        // A letter is added only when it differs from the last one. If a block showed up again
        // after another block, its letter would repeat and the order would no longer match
        // expected.blocks.
        if (!blockOrder.endsWith(block) && type != QLatin1String("9999"))
            blockOrder += block;
        // Types are looked up in order: the fixed table first, then the x001 openers, the x990
        // closers and 9999 (two fields each), then the per-layout 1010 and H005 widths. Any other
        // type keeps 0 and fails.
        int wanted = 0;
        const auto fixed = fixedFieldCounts();
        if (fixed.count(type))
            wanted = fixed.at(type);
        else if (type.endsWith(QLatin1String("001")) || type.endsWith(QLatin1String("990")) || type == QLatin1String("9999"))
            wanted = 2;
        else if (type == QLatin1String("1010"))
            wanted = expected.fields1010;
        else if (type == QLatin1String("H005"))
            wanted = expected.fieldsH005;
        if (fields.size() != wanted)
            return QStringLiteral("%1 has %2 fields, %3 expected").arg(type).arg(fields.size()).arg(wanted);
        // 9990 is skipped here because block 9 ends with 9999, which comes after 9990. Its count
        // is checked separately below.
        if (type.endsWith(QLatin1String("990")) && type != QLatin1String("9990")) {
            // toInt gives 0 for text that is not a number, so a garbled count fails unless the
            // block were empty.
            if (fields.at(1).toInt() != perBlock[block])
                return QStringLiteral("%1 counts %2 lines, the block has %3").arg(type, fields.at(1)).arg(perBlock[block]);
        }
        // Keyed by the type named in the line. If the same type were listed twice, the last count
        // would win.
        if (type == QLatin1String("9900"))
            listed9900[fields.at(1)] = fields.at(2).toInt();
        // previousType holds the type of the line just before, so E110 must directly follow an
        // E100.
        if (type == QLatin1String("E110") && previousType != QLatin1String("E100"))
            return QStringLiteral("E110 not under an E100");
        // The bound check keeps a final E100 from reading past the last line.
        if (type == QLatin1String("E100") && (i + 1 >= lines.size() || !lines.at(i + 1).startsWith(QLatin1String("|E110|"))))
            return QStringLiteral("E100 without its E110");
        if (type == QLatin1String("0000")) {
            if (fields.at(1) != expected.version)
                return QStringLiteral("COD_VER %1, %2 expected").arg(fields.at(1), expected.version);
            // Fields 3 and 4 are the period's start and end in ddMMyyyy, e.g. "01012024" and
            // "31012024".
            if (fields.at(3) != start.toString(QStringLiteral("ddMMyyyy")) || fields.at(4) != end.toString(QStringLiteral("ddMMyyyy")))
                return QStringLiteral("0000 dates %1 %2").arg(fields.at(3), fields.at(4));
        }
        // At 9990, block 9 already holds 9001, the 9900 lines and 9990 itself; 1 is added for the
        // 9999 still to come. January has 1 + 28 + 1 = 30, plus 1, giving "|9990|31|".
        if (type == QLatin1String("9990") && fields.at(1).toInt() != perBlock[QStringLiteral("9")] + 1)
            return QStringLiteral("9990 counts %1").arg(fields.at(1));
        // 9999 counts every line of the file, itself included: 55 in the January file.
        if (type == QLatin1String("9999") && fields.at(1).toInt() != lines.size())
            return QStringLiteral("9999 counts %1 of %2 lines").arg(fields.at(1)).arg(lines.size());
        previousType = type;
    }
    if (blockOrder != expected.blocks)
        return QStringLiteral("blocks %1, %2 expected").arg(blockOrder, expected.blocks);
    // Equal sizes, together with each seen type being listed below, mean 9900 names every type
    // exactly once and no extra ones.
    if (listed9900.size() != perType.size())
        return QStringLiteral("9900 lists %1 record types of %2").arg(listed9900.size()).arg(perType.size());
    for (const auto &[type, count] : perType)
        if (!listed9900.count(type) || listed9900.at(type) != count)
            return QStringLiteral("9900 of %1 wrong").arg(type);
    // These records must appear exactly once in every layout. The B, G and K openers are not
    // listed because older layouts lack those blocks. operator[] puts 0 for an absent type, so a
    // missing record is reported as appearing 0 times.
    for (const char *once : {"0000", "0001", "0005", "0100", "0990", "1001", "9001", "9990", "9999", "E001", "E990"})
        if (perType[QLatin1String(once)] != 1)
            return QStringLiteral("%1 appears %2 times").arg(QLatin1String(once)).arg(perType[QLatin1String(once)]);
    // An empty string means every check passed.
    return QString();
}

} // namespace

class TestSped : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Compares the whole January 2024 file of a client with no movement against fixed bytes.
    void theFileOfAJanuaryByteForByte()
    {
        const SpedFiscalWriter writer(padaria(), accountant(), QDate(2024, 1, 1), QDate(2024, 1, 31));
        QVERIFY(writer.problems().isEmpty());
        // \xC3 is "Ã" as one Latin-1 byte. Blocks without data open with indicator 1 and close
        // with 2. Blocks 0, E, 1 and 9 hold data and open with 0. E110 carries fourteen zero
        // amounts with a comma as decimal separator.
        const QByteArray expected =
            "|0000|018|0|01012024|31012024|PADARIA P\xC3O QUENTE FILIAL|12345678000195||CE|061234567|2304400|||B|1|\r\n"
            "|0001|0|\r\n"
            "|0005|PADARIA P\xC3O QUENTE FILIAL|60150160|RUA DAS FLORES|10|LOJA 1FUNDOS|CENTRO|8532614400||"
            "contato@padaria.com.br|\r\n"
            "|0100|RENATA MOURA SALES|28473155602|CE-012345/O-6||60150160|AV. SANTOS DUMONT|1510|SALA 804|ALDEOTA|||"
            "contabil@lumivale.com.br|2304400|\r\n"
            "|0990|5|\r\n"
            "|B001|1|\r\n|B990|2|\r\n"
            "|C001|1|\r\n|C990|2|\r\n"
            "|D001|1|\r\n|D990|2|\r\n"
            "|E001|0|\r\n"
            "|E100|01012024|31012024|\r\n"
            "|E110|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|\r\n"
            "|E990|4|\r\n"
            "|G001|1|\r\n|G990|2|\r\n"
            "|H001|1|\r\n|H990|2|\r\n"
            "|K001|1|\r\n|K990|2|\r\n"
            "|1001|0|\r\n"
            "|1010|N|N|N|N|N|N|N|N|N|N|N|N|N|\r\n"
            "|1990|3|\r\n"
            "|9001|0|\r\n"
            "|9900|0000|1|\r\n|9900|0001|1|\r\n|9900|0005|1|\r\n|9900|0100|1|\r\n|9900|0990|1|\r\n"
            "|9900|B001|1|\r\n|9900|B990|1|\r\n|9900|C001|1|\r\n|9900|C990|1|\r\n|9900|D001|1|\r\n|9900|D990|1|\r\n"
            "|9900|E001|1|\r\n|9900|E100|1|\r\n|9900|E110|1|\r\n|9900|E990|1|\r\n|9900|G001|1|\r\n|9900|G990|1|\r\n"
            "|9900|H001|1|\r\n|9900|H990|1|\r\n|9900|K001|1|\r\n|9900|K990|1|\r\n|9900|1001|1|\r\n|9900|1010|1|\r\n"
            "|9900|1990|1|\r\n|9900|9001|1|\r\n|9900|9900|28|\r\n|9900|9990|1|\r\n|9900|9999|1|\r\n"
            "|9990|31|\r\n"
            "|9999|55|\r\n";
        const QByteArray actual = writer.content();
        // On a mismatch, lines are compared one by one first. QCOMPARE stops at the first failure,
        // so the report shows the first differing line rather than the whole file.
        if (actual != expected) {
            const QList<QByteArray> a = actual.split('\n'), e = expected.split('\n');
            for (int i = 0; i < qMin(a.size(), e.size()); ++i)
                QCOMPARE(a.at(i), e.at(i));
        }
        // Still needed after the loop: it catches lines beyond the shorter file's end, which the
        // loop never reaches.
        QCOMPARE(actual, expected);
        // The name is built from the client number's digits and the two period dates.
        QCOMPARE(SpedFiscalWriter::fileName(padaria(), QDate(2024, 1, 1), QDate(2024, 1, 31)),
                 QStringLiteral("SPED_12345678000195_20240101_20243101.txt"));
    }

    // Each row gives a period, the layout version its end date selects, the blocks in file order,
    // and the widths of 1010 and H005. The rows follow block G, record 1010, block K and block B
    // as they enter the layouts. The February rows carry an H005 of 3 or 4 fields.
    void everyPeriodPassesTheStructuralCheck_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("blocks");
        QTest::addColumn<int>("fields1010");
        QTest::addColumn<int>("fieldsH005");
        QTest::newRow("2010, before block G") << QDate(2010, 5, 1) << QDate(2010, 5, 31) << u"003"_s << u"0CDEH19"_s << 0 << 0;
        QTest::newRow("February 2010: inventory without reason")
            << QDate(2010, 2, 1) << QDate(2010, 2, 28) << u"003"_s << u"0CDEH19"_s << 0 << 3;
        QTest::newRow("2011") << QDate(2011, 3, 1) << QDate(2011, 3, 31) << u"004"_s << u"0CDEGH19"_s << 0 << 0;
        QTest::newRow("first half of 2012") << QDate(2012, 6, 1) << QDate(2012, 6, 30) << u"005"_s << u"0CDEGH19"_s << 0 << 0;
        QTest::newRow("second half of 2012: record 1010")
            << QDate(2012, 7, 1) << QDate(2012, 7, 31) << u"006"_s << u"0CDEGH19"_s << 10 << 0;
        QTest::newRow("2016") << QDate(2016, 11, 1) << QDate(2016, 11, 30) << u"010"_s << u"0CDEGH19"_s << 10 << 0;
        QTest::newRow("2018: block K") << QDate(2018, 5, 1) << QDate(2018, 5, 31) << u"012"_s << u"0CDEGHK19"_s << 10 << 0;
        QTest::newRow("2019: block B, GIAF questions")
            << QDate(2019, 8, 1) << QDate(2019, 8, 31) << u"013"_s << u"0BCDEGHK19"_s << 13 << 0;
        QTest::newRow("2024") << QDate(2024, 1, 1) << QDate(2024, 1, 31) << u"018"_s << u"0BCDEGHK19"_s << 14 << 0;
        QTest::newRow("February 2024: inventory") << QDate(2024, 2, 1) << QDate(2024, 2, 29) << u"018"_s << u"0BCDEGHK19"_s
                                                   << 14 << 4;
        QTest::newRow("part of a month") << QDate(2025, 3, 10) << QDate(2025, 3, 20) << u"019"_s << u"0BCDEGHK19"_s << 14 << 0;
        QTest::newRow("2026") << QDate(2026, 12, 1) << QDate(2026, 12, 31) << u"020"_s << u"0BCDEGHK19"_s << 14 << 0;
    }

    void everyPeriodPassesTheStructuralCheck()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QString, version);
        QFETCH(QString, blocks);
        QFETCH(int, fields1010);
        QFETCH(int, fieldsH005);
        const SpedFiscalWriter writer(padaria(), accountant(), start, end);
        QVERIFY(writer.problems().isEmpty());
        // The layout is chosen by the end date of the period.
        QCOMPARE(SpedFiscalWriter::layoutVersion(end), version);
        const QByteArray bytes = writer.content();
        // Aggregate order of Expected: version, blocks, fields1010, fieldsH005.
        const QString problem = structuralProblem(bytes, start, end, {version, blocks, fields1010, fieldsH005});
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // ISO-8859-1: "Ã" is one byte.
        QVERIFY(bytes.contains("P\xC3O QUENTE"));
        // C3 83 is the UTF-8 form of "Ã". Its absence shows the text was not written as UTF-8.
        QVERIFY(!bytes.contains("\xC3\x83"));
        if (fieldsH005 > 0) {
            // The inventory record is dated 31 December of the year before the period, with a zero
            // value. February 2024 gives "|H005|31122023|0,00|".
            const QByteArray inventory = "|H005|3112" + QByteArray::number(end.year() - 1) + "|0,00|";
            QVERIFY2(bytes.contains(inventory), bytes.constData());
            // With H005 present, block H has data, so its opener carries indicator 0.
            QVERIFY(bytes.contains("|H001|0|"));
        }
    }

    // Each row pairs an unwritable period with the single message expected from it.
    void periodsThatCannotBeWritten_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("message");
        QTest::newRow("invalid") << QDate() << QDate(2024, 1, 31) << QStringLiteral("Informe datas válidas para o período.");
        QTest::newRow("start after end") << QDate(2024, 1, 31) << QDate(2024, 1, 1)
                                         << QStringLiteral("O período inicial não pode ser posterior ao período final.");
        QTest::newRow("two months") << QDate(2024, 1, 1) << QDate(2024, 2, 29)
                                    << QStringLiteral("O período do SPED Fiscal deve estar dentro de um mesmo mês.");
        // The month numbers match, but the years differ, so the period still spans more than one
        // month.
        QTest::newRow("same month, another year") << QDate(2023, 1, 1) << QDate(2024, 1, 31)
                                                  << QStringLiteral("O período do SPED Fiscal deve estar dentro de um mesmo mês.");
        const QString noLayout =
            QStringLiteral("Não há leiaute do SPED Fiscal para o período informado (períodos de 01/2008 a 12/2026).");
        // These rows sit one month before the first layout and one month after the last, at the
        // edges of the range in the message.
        QTest::newRow("before the first layout") << QDate(2007, 12, 1) << QDate(2007, 12, 31) << noLayout;
        QTest::newRow("after the last layout") << QDate(2027, 1, 1) << QDate(2027, 1, 31) << noLayout;
    }

    void periodsThatCannotBeWritten()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QString, message);
        QCOMPARE(SpedFiscalWriter::periodProblem(start, end), message);
        // The constructor reports the same single message. The sample client is valid, so no
        // client problem is added to the list.
        QCOMPARE(SpedFiscalWriter(padaria(), accountant(), start, end).problems(), QStringList{message});
    }

    // person selects whether the number is validated as a CPF or a CNPJ. Each row lists every
    // message expected, in order.
    void clientDataThatKeepsTheFileFromBeingWritten_data()
    {
        QTest::addColumn<bool>("person");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("municipality");
        QTest::addColumn<QString>("uf");
        QTest::addColumn<QStringList>("problems");
        QTest::newRow("company, all right") << false << u"12.345.678/0001-95"_s << u"2304400"_s << u"CE"_s << QStringList{};
        // A lowercase UF is accepted.
        QTest::newRow("person, all right") << true << u"123.456.789-09"_s << u"2304400"_s << u"sp"_s << QStringList{};
        QTest::newRow("CNPJ with a wrong check digit")
            << false << u"12.345.678/0001-96"_s << u"2304400"_s << u"CE"_s
            << QStringList{QStringLiteral("CNPJ do cliente inválido: \"12.345.678/0001-96\".")};
        QTest::newRow("CNPJ short") << false << u"2.345.678/0001-95"_s << u"2304400"_s << u"CE"_s
                                    << QStringList{QStringLiteral("CNPJ do cliente inválido: \"2.345.678/0001-95\".")};
        QTest::newRow("company with a CPF") << false << u"123.456.789-09"_s << u"2304400"_s << u"CE"_s
                                            << QStringList{QStringLiteral("CNPJ do cliente inválido: \"123.456.789-09\".")};
        QTest::newRow("person with a CNPJ") << true << u"12.345.678/0001-95"_s << u"2304400"_s << u"CE"_s
                                            << QStringList{QStringLiteral("CPF do cliente inválido: \"12.345.678/0001-95\".")};
        QTest::newRow("municipality of 6 digits")
            << false << u"12.345.678/0001-95"_s << u"230440"_s << u"CE"_s
            << QStringList{QStringLiteral("Código do município do cliente inválido (7 dígitos do IBGE): \"230440\".")};
        QTest::newRow("municipality with letters")
            << false << u"12.345.678/0001-95"_s << u"23044OO"_s << u"CE"_s
            << QStringList{QStringLiteral("Código do município do cliente inválido (7 dígitos do IBGE): \"23044OO\".")};
        QTest::newRow("UF unknown") << false << u"12.345.678/0001-95"_s << u"2304400"_s << u"XX"_s
                                    << QStringList{QStringLiteral("UF do cliente inválida: \"XX\".")};
        // All three problems are listed in order (number, municipality, UF), so validation does
        // not stop at the first one.
        QTest::newRow("everything wrong, all listed")
            << false << u""_s << u""_s << u""_s
            << QStringList{QStringLiteral("CNPJ do cliente inválido: \"\"."),
                           QStringLiteral("Código do município do cliente inválido (7 dígitos do IBGE): \"\"."),
                           QStringLiteral("UF do cliente inválida: \"\".")};
    }

    void clientDataThatKeepsTheFileFromBeingWritten()
    {
        QFETCH(bool, person);
        QFETCH(QString, number);
        QFETCH(QString, municipality);
        QFETCH(QString, uf);
        QFETCH(QStringList, problems);
        SpedClient c = padaria();
        c.person = person;
        c.number = number;
        c.municipalityCode = municipality;
        c.uf = uf;
        QCOMPARE(SpedFiscalWriter::clientProblems(c), problems);
    }

    void aPersonGoesInWithItsCpfAndNoCnpj()
    {
        SpedClient c = padaria();
        c.person = true;
        c.number = QStringLiteral("123.456.789-09");
        // records() gives the lines as QStrings without CRLF, so "Ã" is still one Unicode
        // character there.
        const QStringList records = SpedFiscalWriter(c, accountant(), QDate(2024, 3, 1), QDate(2024, 3, 31)).records();
        // The empty field before the digits is the CNPJ. A person's CPF goes in the next field
        // with its punctuation removed.
        QVERIFY2(records.first().contains(QStringLiteral("|PADARIA PÃO QUENTE FILIAL||12345678909|CE|")),
                 qPrintable(records.first()));
        QCOMPARE(SpedFiscalWriter::fileName(c, QDate(2024, 3, 1), QDate(2024, 3, 31)),
                 QStringLiteral("SPED_12345678909_20240103_20243103.txt"));
    }

    void textFieldsLoseWhatBreaksARecord_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        QTest::newRow("pipe") << u"A|B"_s << u"A B"_s;
        // CR, LF and tab are removed outright. Only the pipe is replaced by a space.
        QTest::newRow("line breaks and tabs") << u"A\r\nB\tC"_s << u"ABC"_s;
        // Control characters are removed whether they come from the ASCII range or from the range
        // above it.
        QTest::newRow("other control characters") << QStringLiteral("A") + QChar(7) + QChar(0x1B) + QChar(0x85) + u"B"_s
                                                  << u"AB"_s;
        QTest::newRow("blanks around") << u"  A B  "_s << u"A B"_s;
        QTest::newRow("accents kept") << u"AÇÃO"_s << u"AÇÃO"_s;
    }

    void textFieldsLoseWhatBreaksARecord()
    {
        QFETCH(QString, text);
        QFETCH(QString, written);
        QCOMPARE(spedText(text), written);
    }

    void phonesAreDigitsWithTheAreaCodeAndEmptyWithoutANumber_data()
    {
        QTest::addColumn<QString>("ddd");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("fax");
        QTest::addColumn<QString>("fields");
        // The leading zero of the area code "085" is dropped. Its digits "85" are joined with the
        // phone's digits: 8532614400.
        QTest::newRow("phone, no fax") << u"085"_s << u"3261-4400"_s << u""_s << u"|8532614400||"_s;
        // Parentheses, hyphens and blanks are stripped. The area code is put before the fax as
        // well.
        QTest::newRow("mobile of nine digits") << u"(85)"_s << u"98765-4321"_s << u"3261 4401"_s << u"|85987654321|8532614401|"_s;
        // A phone made only of blanks leaves the field empty instead of writing the area code
        // alone.
        QTest::newRow("no numbers, no area code alone") << u"085"_s << u" "_s << u""_s << u"|||"_s;
    }

    void phonesAreDigitsWithTheAreaCodeAndEmptyWithoutANumber()
    {
        QFETCH(QString, ddd);
        QFETCH(QString, phone);
        QFETCH(QString, fax);
        QFETCH(QString, fields);
        SpedClient c = padaria();
        c.ddd = ddd;
        c.phone = phone;
        c.fax = fax;
        // Index 2 is record 0005, after 0000 and 0001.
        const QString r0005 = SpedFiscalWriter(c, accountant(), QDate(2024, 3, 1), QDate(2024, 3, 31)).records().at(2);
        QVERIFY2(r0005.endsWith(QStringLiteral("|CENTRO") + fields + QStringLiteral("contato@padaria.com.br|")),
                 qPrintable(r0005));
    }

    void writesTheFileIntoAFolderItCreates()
    {
        QTemporaryDir dir;
        // Neither "sped" nor "novo" exists yet, so write must create both levels.
        const QString folder = dir.filePath(QStringLiteral("sped/novo"));
        const SpedFiscalWriter writer(padaria(), accountant(), QDate(2024, 1, 1), QDate(2024, 1, 31));
        QString error;
        const QString path = writer.write(folder, &error);
        QCOMPARE(error, QString());
        QCOMPARE(path, QDir(folder).filePath(QStringLiteral("SPED_12345678000195_20240101_20243101.txt")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), writer.content());
        file.close();
        // QDir::Hidden is included, so this would also catch a leftover hidden temporary file.
        // Only the SPED file may remain.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()});

        // A second run replaces the file whole.
        QVERIFY(QFile::resize(path, 10));
        QCOMPARE(writer.write(folder, &error), path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), writer.content());
    }

    void aWriteFailureIsReportedAndLeavesNoFile()
    {
        QTemporaryDir dir;
        // A regular file at this path makes creating a folder beneath it fail.
        const QString notAFolder = dir.filePath(QStringLiteral("arquivo"));
        {
            QFile f(notAFolder);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QString error;
        const SpedFiscalWriter writer(padaria(), accountant(), QDate(2024, 1, 1), QDate(2024, 1, 31));
        // A failed write returns an empty path and fills error.
        QCOMPARE(writer.write(notAFolder + QStringLiteral("/sped"), &error), QString());
        QVERIFY2(error.startsWith(QStringLiteral("Não foi possível criar a pasta")), qPrintable(error));

        SpedClient wrong = padaria();
        wrong.uf = QStringLiteral("ZZ");
        // An invalid client also makes write return an empty path, with the client problem as the
        // error.
        QCOMPARE(SpedFiscalWriter(wrong, accountant(), QDate(2024, 1, 1), QDate(2024, 1, 31)).write(dir.path(), &error),
                 QString());
        QCOMPARE(error, QStringLiteral("UF do cliente inválida: \"ZZ\"."));
        // Neither failure left a file next to the placeholder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("arquivo")});
    }

    // An empty setting gives the QUINTOR folder under Documents. A blank-padded relative setting
    // is trimmed and joined to the second argument. An absolute setting is returned unchanged.
    void theFolderComesFromTheSettingOrTheDocuments()
    {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QCOMPARE(SpedFiscalWriter::folder(QString(), QStringLiteral("/prog/")), QDir(documents).filePath(QStringLiteral("QUINTOR")));
        QCOMPARE(SpedFiscalWriter::folder(QStringLiteral(" sped "), QStringLiteral("/prog/")), QStringLiteral("/prog/sped"));
        QCOMPARE(SpedFiscalWriter::folder(QStringLiteral("/dados/sped"), QStringLiteral("/prog/")), QStringLiteral("/dados/sped"));
    }
};

// Runs every private slot as a test; each _data slot feeds the slot of the same name without the
// suffix.
QTEST_MAIN(TestSped)
#include "tst_sped.moc"
