/*
 * Reads the "Por Responsáveis" rows with one statement and appends each client's total.
 * departmentSum() writes one department's conditional sum, and statement() puts the four sums into
 * a grouped subquery. read() then adds NTOTAL from the last four columns of each row.
 */
#include "control/FixedValuesByDepartment.h"

#include "control/QueryRows.h"

namespace quintor {

namespace {

QString departmentSum(const char *department, const char *column)
{
    // For example, a "P" service with NVALOR 10 and a quote of 5.2 adds 0.52. If the quote is
    // missing, the product is NULL and COALESCE makes it add 0. Rows of other departments add 0.0.
    return QStringLiteral("SUM(CASE WHEN S.CDEPARTAMENTO = '%1' THEN (CASE WHEN S.CTIPO = 'P' "
                          "THEN COALESCE(S.NVALOR * R.NCOTACAO / 100, 0) ELSE COALESCE(S.NVALOR, 0) END) "
                          "ELSE 0.0 END) AS %2")
        .arg(QLatin1String(department), QLatin1String(column));
}

}  // namespace

QString FixedValuesByDepartment::statement()
{
    // R: the latest quote of each currency (the highest value should a day hold two).
    return QStringLiteral(
        "SELECT C.CCODREDUZIDO, C.CNOME, C.CRESPONSAVEL_CONTABIL, C.CRESPONSAVEL_FISCAL, "
        "C.CRESPONSAVEL_PESSOAL, C.GRUPO, C.CRESPONSAVEL_ENTREGA,\n"
        " V.NVALOR_CONTABIL, V.NVALOR_FISCAL, V.NVALOR_PESSOAL, V.NVALOR_ABERTURA\n"
        "FROM CLIENTES C\n"
        "LEFT JOIN (SELECT F.CCODREDUZIDO, %1, %2, %3, %4\n"
        "  FROM SERVICOS_FIXOS F\n"
        "  INNER JOIN SERVICOS S ON S.CCODSERVICO = F.CCODSERVICO\n"
        "  LEFT JOIN (SELECT Q.CCODMOEDA, MAX(Q.CVALOR_COTACAO) AS NCOTACAO\n"
        "    FROM COTACAO_MOEDA Q\n"
        "    INNER JOIN (SELECT CCODMOEDA, MAX(CDATA_COTACAO) AS DULTIMA FROM COTACAO_MOEDA GROUP BY CCODMOEDA) U\n"
        "      ON U.CCODMOEDA = Q.CCODMOEDA AND U.DULTIMA = Q.CDATA_COTACAO\n"
        "    GROUP BY Q.CCODMOEDA) R ON R.CCODMOEDA = S.CMOEDA\n"
        "  GROUP BY F.CCODREDUZIDO) V ON V.CCODREDUZIDO = C.CCODREDUZIDO\n"
        "WHERE C.CSITUACAO = 'A'\n"
        "ORDER BY C.CCODREDUZIDO")
        .arg(departmentSum("C", "NVALOR_CONTABIL"), departmentSum("F", "NVALOR_FISCAL"),
            departmentSum("P", "NVALOR_PESSOAL"), departmentSum("A", "NVALOR_ABERTURA"));
}

std::unique_ptr<report::ReportTableSource> FixedValuesByDepartment::read(const QSqlDatabase &db)
{
    ComputedColumns total;
    total.names = {QStringLiteral("NTOTAL")};
    total.compute = [](QVariantList &row) {
        // The four values are the last columns of the statement.
        double sum = 0;
        // A NULL value converts to 0, so a client without fixed services gets an NTOTAL of 0.
        for (qsizetype i = row.size() - 4; i < row.size(); ++i)
            sum += row.at(i).toDouble();
        row.append(sum);
    };
    auto rows = readRows(db, statement(), {}, total);
    // Computed columns are declared as text, so NTOTAL is switched to Float here so that it prints
    // as a number.
    rows->fieldInfoRef(rows->fieldIndex(QStringLiteral("NTOTAL"))).type = report::ReportFieldType::Float;
    return rows;
}

}  // namespace quintor
