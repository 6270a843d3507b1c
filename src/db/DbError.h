#pragma once
// Errors raised by the data layer. Qt does not let exceptions cross its event loop: the
// application's notify() override hands every escaped one to the main window's handler,
// which translates the category into the office's messages.

#include <QString>
#include <stdexcept>

class QSqlError;

namespace quintor {

enum class DbErrorCategory {
    DuplicateKey,   // a unique key already holds the value
    ReferencedRow,  // the row is named by other rows and cannot be deleted
    InvalidValue,   // a value the column cannot take (null in a required column, bad type)
    Other
};

// Base of every error the global handler reports; what() is the text shown to the user.
class QuintorError : public std::runtime_error {
public:
    explicit QuintorError(const QString &text);
    QString text() const { return m_text; }

private:
    QString m_text;
};

// A failure reported by the database: carries the backend's native code and a category.
class DbError : public QuintorError {
public:
    DbError(const QString &text, const QString &nativeCode, DbErrorCategory category,
            const QString &statement = QString());

    // Builds the error from a failed QSqlQuery/QSqlDatabase, classifying the native code
    // of SQLite (extended result codes) and PostgreSQL (SQLSTATE). The refusal of a reference
    // trigger becomes a Portuguese line that names the tables (referencedRowText).
    static DbError fromSqlError(const QSqlError &error, const QString &statement = QString());
    // The line shown for a refusal of the reference triggers, which name the protected table,
    // the table that refers to it and its columns: "Este registro de REGIOES é referenciado
    // em CLIENTES (CCODREGIAO)."; empty when `text` is not such a refusal.
    static QString referencedRowText(const QString &text);
    static DbErrorCategory categorize(const QString &nativeCode, const QString &text);

    QString nativeCode() const { return m_nativeCode; }
    DbErrorCategory category() const { return m_category; }
    QString statement() const { return m_statement; }

private:
    QString m_nativeCode;
    DbErrorCategory m_category;
    QString m_statement;
};

// A value that does not convert (a date typed as 31/02/2024, a check digit over a letter),
// with a Portuguese text that quotes the value. The kind lets the messages recognise dates
// and times, which they show with fixed sentences.
class ConversionError : public QuintorError {
public:
    enum class Kind { Date, Time, Integer, Float, Other };
    explicit ConversionError(const QString &text, Kind kind = Kind::Other);
    Kind kind() const { return m_kind; }

    static ConversionError invalidDate(const QString &value);     // "'x' não é uma data válida."
    static ConversionError invalidTime(const QString &value);     // "'x' não é uma hora válida."
    static ConversionError invalidInteger(const QString &value);  // "'x' não é um número inteiro válido."
    static ConversionError invalidFloat(const QString &value);    // "'x' não é um número válido."

private:
    Kind m_kind;
};

} // namespace quintor

namespace quintor {

// Abandons the current operation without a message (a before-post rule that already told
// the user what is wrong). The global handler ignores it.
class SilentAbort : public std::exception {
public:
    const char *what() const noexcept override { return "operation aborted"; }
};

} // namespace quintor
