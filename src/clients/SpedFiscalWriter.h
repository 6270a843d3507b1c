#pragma once
// The SPED Fiscal (EFD ICMS/IPI) file of a client without movement in a period: every block
// the period's layout requires, opened with its indicator, the ICMS assessment at zero, the
// block closings and block 9's counts. Text fields lose "|" and control characters; numbers
// (CNPJ, CPF, CEP, phones) keep digits only; the file is ISO-8859-1 with CRLF line ends.
//
// The layout version (COD_VER) and what it asks for come from kLayouts in the .cpp, one line
// per version, from the tax authority's practical guide of the EFD ICMS/IPI (version table
// of its Nota Técnica, Ato COTEPE/ICMS 44/2018): 001 (2008) to 020 (2026).

#include "db/AppSettings.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

namespace quintor {

class DataSet;

// The client as the file identifies it (records 0000 and 0005).
struct SpedClient {
    bool person = false;   // category "F": the number is a CPF
    QString number;        // CNPJ or CPF, with or without punctuation
    QString name;
    QString uf;
    QString stateRegistration;
    QString municipalityCode;
    QString cep;
    QString street, streetNumber, complement, district;
    QString ddd, phone, fax;
    QString email;

    // From the current record of a data set with the CLIENTES columns.
    static SpedClient fromRecord(const DataSet &clients);
};

class SpedFiscalWriter {
public:
    SpedFiscalWriter(const SpedClient &client, const OfficeIdentity &office, const QDate &start, const QDate &end);

    // The layout version (COD_VER) valid on `end`; empty when none is known.
    static QString layoutVersion(const QDate &end);
    // Why a period cannot be written ("" when it can): invalid dates, a start after the end,
    // dates in different months, a period no known layout covers.
    static QString periodProblem(const QDate &start, const QDate &end);
    // What keeps the client out of the file (empty when nothing does).
    static QStringList clientProblems(const SpedClient &client);
    // "SPED_" + the client's digits + "_" + start + "_" + end + ".txt", dates as yyyyddmm.
    static QString fileName(const SpedClient &client, const QDate &start, const QDate &end);
    // The folder files go to: `configured` (relative to `programFolder`), or a "QUINTOR" folder
    // in the user's documents when none is configured.
    static QString folder(const QString &configured, const QString &programFolder);

    // Everything that keeps the file from being written (period, then client).
    QStringList problems() const;
    // The records, without line ends (valid only when problems() is empty).
    QStringList records() const;
    // The file's bytes.
    QByteArray content() const;

    // Writes the file into `folder` (created when missing) under fileName(). The bytes go to a
    // temporary file renamed at the end, so a failure leaves no half file and no older file
    // passes for the new one. Returns the path; on failure "" and *error says why.
    QString write(const QString &folder, QString *error) const;

private:
    SpedClient m_client;
    OfficeIdentity m_office;
    QDate m_start, m_end;
};

// A field as written into the file: "|" replaced, control characters removed, trimmed.
QString spedText(const QString &text);
// Only the digits of a text.
QString spedDigits(const QString &text);

} // namespace quintor
