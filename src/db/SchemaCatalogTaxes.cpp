// Catalogue: tax tables, gross revenue, tax guides and the computed and carried-over taxes.
#include "db/SchemaCatalog_p.h"

namespace quintor::schema_detail {

namespace {

// NDE_001 .. NDE_023, NATE_..., NAL_... and NAL_...I: four columns per Simples band.
QList<ColumnDef> simplesBands()
{
    QList<ColumnDef> out;
    // Pads the band number to three digits: 7 becomes "007", and 23 becomes "023".
    const auto band = [](int i) { return QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')); };
    // Yields 69 columns in order: NDE_001 to NDE_023, then the NATE_ columns, then the NAL_
    // columns.
    for (const QString &prefix : {QStringLiteral("NDE_"), QStringLiteral("NATE_"), QStringLiteral("NAL_")})
        for (int i = 1; i <= 23; ++i)
            out << ColumnDef{prefix + band(i), ColumnType::Number, 0, false};
    // The 23 NAL_nnnI columns come after all 69 band columns, not beside their bands, for 92 in
    // all.
    for (int i = 1; i <= 23; ++i)
        out << ColumnDef{QStringLiteral("NAL_") + band(i) + QLatin1Char('I'), ColumnType::Number, 0, false};
    return out;
}

} // namespace

// Tables with an empty key carry a rowId() column. COMPARACAO_IMPOSTOS is the exception and has
// neither.
void appendTaxTables(QList<TableDef> &tables)
{
    // CCODIGO is four wide, matching the CTIP_IMP of RECEITAS and TABELA_SIMPLES that reference
    // it.
    tables << table("TIPO_IMPOSTO", {text("CCODIGO", 4), text("CDESCRICAO", 30), text("CAMBITO", 1)}, {"CCODIGO"});

    tables << table("TIPOS_RECEITA", {text("CCOD_TIP", 2), text("CDES_TIP", 30), text("CTIPO", 1)}, {"CCOD_TIP"});

    // Five tables name CCOD_REC, under the names CCOD_REC, CREC_VEN or CREC_EMP.
    tables << table("RECEITAS",
                    {text("CCOD_REC", 4), text("CDES_REC", 30), text("CMOE_DAR", 1), text("CMOE_COR", 1),
                     text("CTIP_IMP", 4), text("CTRIMESTRAL", 1)},
                    {"CCOD_REC"},
                    {index("RECEITAS", {"CTIP_IMP"}), index("RECEITAS", {"CMOE_DAR"}), index("RECEITAS", {"CMOE_COR"})});

    // The key is CCOD_SUB alone, so a sub-revenue code is unique across every revenue, not within
    // its CCOD_REC.
    tables << table("SUB_RECEITAS",
                    {text("CCOD_REC", 4), text("CCOD_SUB", 2), text("CDES_SUB", 30), text("CTIP_REC", 2),
                     number("NBAS_CAL"), number("NALI_SUB"), text("CDIV_MUL", 1), number("NBAS_ADI"),
                     number("NALI_ADI"), number("NREC_EXC"), number("NBAS_EXC"), number("NALI_EXC")},
                    {"CCOD_SUB"}, {index("SUB_RECEITAS", {"CCOD_REC"}), index("SUB_RECEITAS", {"CTIP_REC"})});

    // The first list is spelled QList<ColumnDef> so that + can join it to simplesBands(); a bare
    // braced list has no operator +. The result is 97 columns: 5 named ones and 92 band columns.
    tables << table("TABELA_SIMPLES",
                    QList<ColumnDef>{text("CIMP_SIM", 4), text("CDES_SIM", 30), text("CTIP_IMP", 4),
                                     number("NPERC_ACRES"), number("NPERC_AMAIS")}
                        + simplesBands(),
                    {"CIMP_SIM"}, {index("TABELA_SIMPLES", {"CTIP_IMP"})});

    // CMES_REF is six wide, the length of the "MMYYYY" text that taxReference builds (2 + 4).
    // While duplicate rows exist, ensureSchema leaves this unique index out and warns about them.
    tables << table("RECEITAS_BRUTAS",
                    {integer("CCOD_EMP"), text("CMES_REF", 6), text("CTIP_REC", 2), number("NVAL_REC"), rowId()}, {},
                    {index("RECEITAS_BRUTAS", {"CCOD_EMP", "CMES_REF"}), index("RECEITAS_BRUTAS", {"CTIP_REC"}),
                     // One row per client, month and revenue type: the taxes read that row.
                     uniqueIndex("RECEITAS_BRUTAS", {"CCOD_EMP", "CMES_REF", "CTIP_REC"})});

    tables << table("PARAMETROS_RECEITA",
                    {text("CMES_REF", 6), text("CREC_VEN", 4), dateTime("DVEN_REC"), dateTime("DDAT_COR"),
                     dateTime("DPER_APU"), text("CMOE_DAR", 1), text("CMOE_COR", 1)},
                    {"CMES_REF", "CREC_VEN"},
                    {index("PARAMETROS_RECEITA", {"CREC_VEN"}), index("PARAMETROS_RECEITA", {"CMOE_DAR"}),
                     index("PARAMETROS_RECEITA", {"CMOE_COR"})});

    // CTIP_IMP is one character here but four in RECEITAS. columnTypeConflicts compares only
    // types, so two Text widths are never reported.
    tables << table("DARF_EMPRESA",
                    {text("CMES_REF", 6), text("CREC_EMP", 4), integer("CCOD_EMP"), text("CTIP_IMP", 1),
                     dateTime("DDAT_PAG"), number("NBAS_CAL"), number("NVAL_IMP"), number("NJUR_PER"),
                     number("NMUL_PER"), text("CPOS_IMP", 1), number("NDED_IMP"), text("CHIS_DED", 20), rowId()},
                    {},
                    {index("DARF_EMPRESA", {"CMES_REF", "CREC_EMP"}), index("DARF_EMPRESA", {"CCOD_EMP", "CMES_REF"}),
                     index("DARF_EMPRESA", {"CREC_EMP"}),
                     // One normal and one excess DARF per client, reference and code: two
                     // workstations generating the same code never write a client twice.
                     uniqueIndex("DARF_EMPRESA", {"CMES_REF", "CREC_EMP", "CCOD_EMP", "CTIP_IMP"})});

    // The key holds CCOD_EMP and CMES_REF but not CIMP_SIM, so a CCOD_EMP has one row per month
    // whatever table computed it.
    tables << table("IMPOSTO_SIMPLES",
                    {integer("CCOD_EMP"), text("CMES_REF", 6), text("CIMP_SIM", 4), dateTime("DPER_APU"),
                     dateTime("DDAT_VEN"), dateTime("DDAT_PAG"), number("NREC_MES"), number("NREC_ACU"),
                     number("NALI_IMP"), number("NVAL_IMP"), number("NPER_JUR"), number("NPER_MUL"),
                     text("CPOS_IMP", 1)},
                    {"CCOD_EMP", "CMES_REF"},
                    {index("IMPOSTO_SIMPLES", {"CMES_REF"}), index("IMPOSTO_SIMPLES", {"CIMP_SIM"})});

    // table() makes all four key columns not null, so a row cannot leave any of them empty.
    tables << table("IMPOSTOS_CALCULADOS",
                    {text("CCODIGO", 4), text("CCOD_REC", 4), text("CMES_REF", 6), integer("CCOD_EMP"),
                     dateTime("DDAT_VEN"), number("NVAL_IMP"), number("NDED_IMP"), text("CHIS_DED", 20)},
                    {"CCODIGO", "CCOD_REC", "CMES_REF", "CCOD_EMP"},
                    {index("IMPOSTOS_CALCULADOS", {"CCOD_REC"}), index("IMPOSTOS_CALCULADOS", {"CCOD_EMP", "CMES_REF"})});

    // NPOS_ACU is text of six despite its prefix, so readers get a string.
    tables << table("IMPOSTO_ACUMULADO",
                    {integer("CCOD_EMP"), text("CMES_REF", 6), text("CREC_EMP", 4), number("NVAL_IMP"),
                     text("NPOS_ACU", 6)},
                    {"CCOD_EMP", "CMES_REF", "CREC_EMP"}, {index("IMPOSTO_ACUMULADO", {"CREC_EMP"})});

    // Without a key or identity column, rowIdColumn() returns empty for this table.
    tables << table("COMPARACAO_IMPOSTOS",
                    {text("CMES_REF", 6), number("NRECEITA_MENSAL_MERC"), number("NRECEITA_MENSAL_SERV"),
                     number("NRECEITA_MENSAL_FIN"), number("NRECEITA_ACUMULADA"), number("NFAIXA_TRIBUTACAO"),
                     number("NIMPOSTO_SIMPLES"), number("NIMPOSTO_NORMAL"), number("NINSS_EMPREGADOR"),
                     number("NTOTAL_IMPOSTO_NORMAL")},
                    {}, {index("COMPARACAO_IMPOSTOS", {"CMES_REF"})});

    // MES_REF is seven wide, the "MM/YYYY" length, not the six of CMES_REF in the other tax
    // tables. Every other column is a date-time.
    tables << table("TRIBUTO_REAL",
                    {text("MES_REF", 7), dateTime("SIMPLES"), dateTime("CONFINS"), dateTime("PIS"),
                     dateTime("CONT_SOCIAL"), dateTime("IMP_RENDA"), dateTime("ISS"), dateTime("ICMS_NORMAL"),
                     dateTime("ICMS_SUBST"), dateTime("ICMS_ME"), dateTime("ICMS_EPP"), dateTime("ICMS_ANTEC"),
                     dateTime("ICMS_IND"), dateTime("IPI"), dateTime("REFIS")},
                    {"MES_REF"});
}

// The computed-tax log and the carried-over amounts name either a tax code or a Simples
// table by the same column (the Simples computation stores its table code there), so a row
// of either kind keeps both a tax code and a Simples table of that code.
void appendTaxReferences(QList<ReferenceDef> &refs)
{
    // A tax-type code in any of these three tables blocks deleting that TIPO_IMPOSTO row.
    refs << reference("RECEITAS", {"CTIP_IMP"}, "TIPO_IMPOSTO", {"CCODIGO"})
         << reference("TABELA_SIMPLES", {"CTIP_IMP"}, "TIPO_IMPOSTO", {"CCODIGO"})
         << reference("IMPOSTOS_CALCULADOS", {"CCODIGO"}, "TIPO_IMPOSTO", {"CCODIGO"});

    refs << reference("SUB_RECEITAS", {"CTIP_REC"}, "TIPOS_RECEITA", {"CCOD_TIP"})
         << reference("RECEITAS_BRUTAS", {"CTIP_REC"}, "TIPOS_RECEITA", {"CCOD_TIP"});

    // Each reference maps its own column name to RECEITAS.CCOD_REC.
    refs << reference("SUB_RECEITAS", {"CCOD_REC"}, "RECEITAS", {"CCOD_REC"})
         << reference("PARAMETROS_RECEITA", {"CREC_VEN"}, "RECEITAS", {"CCOD_REC"})
         << reference("DARF_EMPRESA", {"CREC_EMP"}, "RECEITAS", {"CCOD_REC"})
         << reference("IMPOSTOS_CALCULADOS", {"CCOD_REC"}, "RECEITAS", {"CCOD_REC"})
         << reference("IMPOSTO_ACUMULADO", {"CREC_EMP"}, "RECEITAS", {"CCOD_REC"});

    // CCOD_SUB is the whole key of SUB_RECEITAS, so one column is enough to name the row.
    refs << reference("RECEITAS_EMPRESA", {"CCOD_SUB"}, "SUB_RECEITAS", {"CCOD_SUB"});

    // The last two entries reuse columns that already reference RECEITAS. One such row therefore
    // blocks deleting both a revenue and a Simples table with the same code.
    refs << reference("CLIENTES", {"CREC_SIM"}, "TABELA_SIMPLES", {"CIMP_SIM"})
         << reference("IMPOSTO_SIMPLES", {"CIMP_SIM"}, "TABELA_SIMPLES", {"CIMP_SIM"})
         << reference("IMPOSTOS_CALCULADOS", {"CCOD_REC"}, "TABELA_SIMPLES", {"CIMP_SIM"})
         << reference("IMPOSTO_ACUMULADO", {"CREC_EMP"}, "TABELA_SIMPLES", {"CIMP_SIM"});
}

} // namespace quintor::schema_detail
