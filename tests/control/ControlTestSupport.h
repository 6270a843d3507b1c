#pragma once
// What the control reports' tests share: clients written with only the columns a case
// needs, and the texts a laid-out report printed for one of its items.

#include "TestDb.h"
#include "UiTestHelpers.h"
#include "db/Database.h"
#include "report/ReportDocument.h"

#include <QSqlQuery>
#include <QVariantMap>

namespace quintor::test {

// An active client `codigo` named `nome`, with `colunas` (CLIENTES column -> value) besides.
inline void insereCliente(int codigo, const QVariant &nome, const QVariantMap &colunas = {})
{
    QStringList names {QStringLiteral("CCODREDUZIDO"), QStringLiteral("CNOME"), QStringLiteral("CSITUACAO")};
    QVariantList values {codigo, nome, QStringLiteral("A")};
    for (auto it = colunas.constBegin(); it != colunas.constEnd(); ++it) {
        const int existing = int(names.indexOf(it.key()));
        if (existing >= 0) {
            values[existing] = it.value();
            continue;
        }
        names << it.key();
        values << it.value();
    }
    QStringList marks;
    for (qsizetype i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery query(QSqlDatabase::database());
    runStatement(query,
        QStringLiteral("INSERT INTO CLIENTES (%1) VALUES (%2)")
            .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
        values);
}

// A list of texts written as UTF-8 literals.
inline QStringList textos(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *item : items)
        out << QString::fromUtf8(item);
    return out;
}

// The texts printed by the items named `name`, page after page.
inline QStringList printed(const report::ReportDocument &doc, const QString &name)
{
    QStringList out;
    for (const report::ReportPage &page : doc.pages)
        for (const report::ReportElement *e : page.named(name))
            out << e->text;
    return out;
}

}  // namespace quintor::test
