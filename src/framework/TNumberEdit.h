#pragma once
// Numeric edit: shows its value with a display format, accepts only the keys of its kind
// and keeps integer kinds inside their range while the user types.

#include <QLineEdit>
#include <QString>

namespace quintor {

class TNumberEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(NumberEditType EntryRequired READ entryRequired WRITE setEntryRequired)
    Q_PROPERTY(QString DisplayFormat READ displayFormat WRITE setDisplayFormat)
    Q_PROPERTY(double Value READ value WRITE setValue NOTIFY valueChanged)

public:
    enum NumberEditType {
        IntegerValue,       // 16-bit signed
        LongintValue,       // 32-bit signed
        FloatingPointValue,
        WordValue           // 16-bit unsigned
    };
    Q_ENUM(NumberEditType)

    // The number and date settings of the control (Brazilian); the separators govern the
    // keys that are accepted.
    struct FormatSettings {
        QChar thousandSeparator = QLatin1Char('.');
        QChar decimalSeparator = QLatin1Char(',');
        int currencyDecimals = 2;
        QChar dateSeparator = QLatin1Char('/');
        QString shortDateFormat = QStringLiteral("dd/mm/yyyy");
        QString longDateFormat = QStringLiteral("dd/mm/yyyy");
        QChar timeSeparator = QLatin1Char(':');
        QString timeAMString = QStringLiteral("AM");
        QString timePMString = QStringLiteral("PM");
        QString shortTimeFormat = QStringLiteral("hh:mm");
        QString longTimeFormat = QStringLiteral("hh:mm:ss");
        QString currencyString = QStringLiteral("R$ ");
    };

    explicit TNumberEdit(QWidget *parent = nullptr);

    NumberEditType entryRequired() const { return FNumberEditType; }
    // Sets the kind and resets the display format to the kind's default.
    void setEntryRequired(NumberEditType type);

    QString displayFormat() const { return DispFormat; }
    void setDisplayFormat(const QString &format);

    double value() const { return FieldValue; }
    // A different value is shown at once; the same value leaves the text alone.
    void setValue(double value);

    const FormatSettings &formatoBR() const { return FormatoBR; }

    // Reads the text into the value and shows it formatted (what leaving the control does).
    // A text that does not convert beeps and keeps the previous value.
    void applyText();

    static QString defaultDisplayFormat(NumberEditType type);
    // The value the text means: negative when it holds "-" or "("; only the digits and the
    // decimal separator count; nothing left is 0. False when it does not convert.
    static bool parseText(const QString &text, double *value,
                          QChar decimalSeparator = QLatin1Char(','));

Q_SIGNALS:
    void valueChanged(double value);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool acceptsKey(QChar key) const;
    bool inRange(const QString &newText) const;
    void refreshText();
    void pasteFromClipboard();

    NumberEditType FNumberEditType = FloatingPointValue;
    QString DispFormat;
    double FieldValue = 0;
    FormatSettings FormatoBR;
    bool m_selectOnRelease = false;
};

} // namespace quintor
