// Field values as grids and reports show them, and dates as users type them.
#include "db/DbError.h"
#include "db/Field.h"
#include "framework/FieldFormatting.h"

#include <QTest>

using namespace quintor;

// Each case builds a Field with no owner, so only its type and displayFormat decide the result.
class TestFieldFormatting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // This runs before every case. The expected texts below use comma decimals, dot grouping and
    // day-first dates.
    void initTestCase() { ensureFieldFormatting(); }

    void displayText_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        // 1234567.891 is rounded to two places and grouped by thousands with dots, giving
        // 1.234.567,89.
        QTest::newRow("amount") << int(FieldType::Float) << "#,##0.00" << QVariant(1234567.891) << "1.234.567,89";
        QTest::newRow("plain float") << int(FieldType::Float) << "" << QVariant(1234.5) << "1234,5";
        // Without a format, a whole float drops its decimals, so 16.0 shows as 16.
        QTest::newRow("whole float") << int(FieldType::Float) << "" << QVariant(16.0) << "16";
        // The percent sign does not scale the value: 16.0 shows as 16,00%, not 1600,00%.
        QTest::newRow("percent") << int(FieldType::Float) << "#,##0.00%" << QVariant(16.0) << "16,00%";
        QTest::newRow("code") << int(FieldType::Integer) << "000" << QVariant(7) << "007";
        QTest::newRow("integer") << int(FieldType::Integer) << "" << QVariant(42) << "42";
        // A midnight time is left out of the text. Any other time is shown with its seconds.
        QTest::newRow("date") << int(FieldType::DateTime) << "" << QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0)))
                              << "05/03/2024";
        QTest::newRow("date and time") << int(FieldType::DateTime) << ""
                                       << QVariant(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3))) << "05/03/2024 09:07:03";
        QTest::newRow("month") << int(FieldType::DateTime) << "mm/yyyy"
                               << QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0))) << "03/2024";
        // A null value gives empty text even when a format is set.
        QTest::newRow("null") << int(FieldType::Float) << "#,##0.00" << QVariant() << "";
    }
    void displayText()
    {
        QFETCH(int, type);
        QFETCH(QString, format);
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        Field field(nullptr, QStringLiteral("X"), FieldType(type), FieldKind::Data, 0);
        field.displayFormat = format;
        QCOMPARE(field.displayText(value), expected);
    }

    void typedDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("four-digit year") << "29/02/2024" << QDateTime(QDate(2024, 2, 29), QTime(0, 0));
        // The two-digit year 24 is read as 2024.
        QTest::newRow("two-digit year") << "05/03/24" << QDateTime(QDate(2024, 3, 5), QTime(0, 0));
        QTest::newRow("with time") << "05/03/2024 10:30" << QDateTime(QDate(2024, 3, 5), QTime(10, 30));
    }
    void typedDates()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        Field field(nullptr, QStringLiteral("D"), FieldType::DateTime, FieldKind::Data, 0);
        QCOMPARE(field.convert(text).toDateTime(), expected);
    }

    void invalidDateIsAConversionError()
    {
        Field field(nullptr, QStringLiteral("D"), FieldType::DateTime, FieldKind::Data, 0);
        try {
            // 31 February does not exist, so convert throws a ConversionError of kind Date instead
            // of rolling over into March.
            field.convert(QStringLiteral("31/02/2024"));
            QFAIL("accepted");
        } catch (const ConversionError &e) {
            QCOMPARE(e.text(), QStringLiteral("'31/02/2024' não é uma data válida."));
            QCOMPARE(e.kind(), ConversionError::Kind::Date);
        }
    }
};

QTEST_MAIN(TestFieldFormatting)
#include "tst_fieldformatting.moc"
