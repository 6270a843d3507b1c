// Catalogue: services, currencies and their quotes, billing entries, payments, receipts.
#include "db/SchemaCatalog_p.h"

namespace quintor::schema_detail {

namespace {
// Twelve three-letter month codes in calendar order. They become the suffixes of the monthly
// columns of COBRANCA_APURACAO, so changing one renames a column.
const char *const kMonths[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
}

// table() marks every key column not null, so key columns need no required() of their own.
void appendBillingTables(QList<TableDef> &tables)
{
    // One-character currency codes. COTACAO_MOEDA, SERVICOS (as CMOEDA) and the revenue tables all
    // point at CCODMOEDA.
    tables << table("MOEDAS",
                    {text("CCODMOEDA", 1), text("CMOEDA", 15), text("CTIPO_CORRECAO", 1), text("CSIMBOLO", 5),
                     text("CEXTENSO_SINGULAR", 15), text("CEXTENSO_PLURAL", 15), text("CFRACAO_SINGULAR", 15),
                     text("CFRACAO_PLURAL", 15)},
                    {"CCODMOEDA"});

    // The latest quote is looked up per currency and over all currencies; a currency has one
    // quote a day.
    tables << table("COTACAO_MOEDA",
                    {text("CCODMOEDA", 1), dateTime("CDATA_COTACAO"), number("CVALOR_COTACAO"), rowId()}, {},
                    {index("COTACAO_MOEDA", {"CCODMOEDA", "CDATA_COTACAO"}), index("COTACAO_MOEDA", {"CDATA_COTACAO"}),
                     uniquePerDayIndex("COTACAO_MOEDA", {"CCODMOEDA", "CDATA_COTACAO"}, "CDATA_COTACAO")});

    // Codes of three digits in a column of four.
    tables << table("SERVICOS",
                    {fixedText("CCODSERVICO", 4), text("CSERVICO", 40), text("CTIPO", 1), number("NQUANTIDADE"),
                     text("CMOEDA", 1), number("NVALOR"), text("CDEPARTAMENTO", 1), text("CCLASSIFICACAO", 1),
                     integer("NCODGRUPO")},
                    {"CCODSERVICO"}, {index("SERVICOS", {"CMOEDA"}), index("SERVICOS", {"NCODGRUPO"})});

    // SERVICOS.NCODGRUPO names a row here, and that reference keeps a group that is in use from
    // being deleted.
    tables << table("GRUPO_SERVICO", {integer("NCODGRUPO"), text("CDESCRICAO", 30)}, {"NCODGRUPO"});

    // CCODSERVICO is plain text of four here, unlike the fixed text in SERVICOS. Because
    // LANCAMENTOS_COBRANCA does the same, catalogColumnType reports Text for the name and
    // columnTypeConflicts lists it.
    tables << table("SERVICOS_FIXOS",
                    {integer("CCODREDUZIDO"), text("CCODSERVICO", 4), number("NQUANTIDADE"), number("NVALOR"), rowId()},
                    {},
                    {index("SERVICOS_FIXOS", {"CCODREDUZIDO"}), index("SERVICOS_FIXOS", {"CCODSERVICO"})});

    // CREFERENCIA fits the seven characters of the "MM/YYYY" text that billingReference builds (2
    // + 1 + 4). CCODREDUZIDO is required even though the key is NCONTROLE alone.
    tables << table("LANCAMENTOS_COBRANCA",
                    {integer("NCONTROLE"), required(integer("CCODREDUZIDO")), text("CCODSERVICO", 4),
                     text("CREFERENCIA", 7), dateTime("DDATA"), number("NQUANTIDADE"), number("NVALOR"),
                     text("CHISTORICO", 30)},
                    {"NCONTROLE"},
                    {index("LANCAMENTOS_COBRANCA", {"CCODREDUZIDO", "CREFERENCIA"}),
                     index("LANCAMENTOS_COBRANCA", {"CREFERENCIA"}), index("LANCAMENTOS_COBRANCA", {"CCODSERVICO"})});

    // These are the same reference columns and indexes as in LANCAMENTOS_COBRANCA, so entries and
    // payments of one CCODREDUZIDO and reference are each found through an index.
    tables << table("COBRANCA_PAGAMENTOS",
                    {integer("NCONTROLE"), integer("CCODREDUZIDO"), text("CREFERENCIA", 7), dateTime("DDATA_PAGAMENTO"),
                     number("NVALOR"), text("CHISTORICO", 40)},
                    {"NCONTROLE"},
                    {index("COBRANCA_PAGAMENTOS", {"CCODREDUZIDO", "CREFERENCIA"}),
                     index("COBRANCA_PAGAMENTOS", {"CREFERENCIA"})});

    // Gives 26 columns with CANO: CCODREDUZIDO, then NDEB_JAN to NDEB_DEZ, then NCRE_JAN to
    // NCRE_DEZ, all nullable doubles.
    QList<ColumnDef> reconciliation = {integer("CCODREDUZIDO")};
    for (const char *month : kMonths)
        reconciliation << ColumnDef{QStringLiteral("NDEB_") + QLatin1String(month), ColumnType::Number, 0, false};
    for (const char *month : kMonths)
        reconciliation << ColumnDef{QStringLiteral("NCRE_") + QLatin1String(month), ColumnType::Number, 0, false};
    // CANO: the year the rows were computed for (every row of one computation holds it).
    reconciliation << text("CANO", 4);
    // The key is CCODREDUZIDO alone, so a code has one row whatever CANO holds. A computation for
    // another year must replace that row; it cannot sit beside it.
    tables << table("COBRANCA_APURACAO", reconciliation, {"CCODREDUZIDO"});

    // The key NNUMEROPAGAMENTO is a double, not an integer.
    tables << table("PAGAMENTOS",
                    {number("NNUMEROPAGAMENTO"), integer("CCODREDUZIDO"), dateTime("DDATA_PAGAMENTO"),
                     text("CFAVORECIDO", 30), text("CDOCUMENTO", 20), text("CREFERENCIA_PAGAMENTO", 50),
                     text("HISTORICO_PAGAMENTO", 30), number("NVALOR_PRINCIPAL"), number("NVALOR_ACRESCIMO"),
                     number("NVALOR_DESCONTO"), number("NVALOR_PAGAMENTO"), text("RECIBO_EMITIDO", 1)},
                    {"NNUMEROPAGAMENTO"}, {index("PAGAMENTOS", {"CCODREDUZIDO"})});

    // The table has neither a key nor an identity column, so rowIdColumn() returns empty for it.
    tables << table("FIXOS_DEPARTAMENTO",
                    {integer("CCODREDUZIDO"), number("NVALOR_CONTABIL"), number("NVALOR_FISCAL"),
                     number("NVALOR_PESSOAL"), number("NVALOR_ABERTURA")},
                    {}, {index("FIXOS_DEPARTAMENTO", {"CCODREDUZIDO"})});
}

void appendBillingReferences(QList<ReferenceDef> &refs)
{
    // Each table that names a service by CCODSERVICO needs its own entry to block deleting that
    // service.
    refs << reference("SERVICOS_FIXOS", {"CCODSERVICO"}, "SERVICOS", {"CCODSERVICO"})
         << reference("LANCAMENTOS_COBRANCA", {"CCODSERVICO"}, "SERVICOS", {"CCODSERVICO"})
         << reference("ORCAMENTO_ITENS", {"CCODSERVICO"}, "SERVICOS", {"CCODSERVICO"})
         << reference("PROCESSOS", {"CCODSERVICO"}, "SERVICOS", {"CCODSERVICO"})
         << reference("SERVICOS_PROCEDIMENTOS", {"CCODSERVICO"}, "SERVICOS", {"CCODSERVICO"});

    refs << reference("SERVICOS", {"NCODGRUPO"}, "GRUPO_SERVICO", {"NCODGRUPO"});

    // RECEITAS and PARAMETROS_RECEITA name two currencies each, so each column gets its own
    // reference. Either one in use blocks deleting the currency.
    refs << reference("COTACAO_MOEDA", {"CCODMOEDA"}, "MOEDAS", {"CCODMOEDA"})
         << reference("SERVICOS", {"CMOEDA"}, "MOEDAS", {"CCODMOEDA"})
         << reference("RECEITAS", {"CMOE_DAR"}, "MOEDAS", {"CCODMOEDA"})
         << reference("RECEITAS", {"CMOE_COR"}, "MOEDAS", {"CCODMOEDA"})
         << reference("PARAMETROS_RECEITA", {"CMOE_DAR"}, "MOEDAS", {"CCODMOEDA"})
         << reference("PARAMETROS_RECEITA", {"CMOE_COR"}, "MOEDAS", {"CCODMOEDA"});
}

} // namespace quintor::schema_detail
