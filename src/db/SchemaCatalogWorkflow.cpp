// Catalogue: protocols, quotes and the processes that follow them; control working tables.
#include "db/SchemaCatalog_p.h"

namespace quintor::schema_detail {

// Adds the tables in the order listed. A key becomes NOT NULL columns with the unique index
// PK_<table>, and a table given neither key nor rowId() gets no index at all.
void appendWorkflowAndControlTables(QList<TableDef> &tables)
{
    // memo() columns become TEXT with no width check. The text columns NUMERO, HORA, ORIGEM,
    // DESTINO and RECEBIDOPOR keep their width limits.
    tables << table("PROTOCOLO",
                    {text("NUMERO", 10), dateTime("DATA"), text("HORA", 5), text("ORIGEM", 30), text("DESTINO", 30),
                     memo("ASSUNTO"), memo("PROCEDIMENTOS"), memo("PROCEDIMENTOS1"), memo("PROCEDIMENTOS2"),
                     memo("PROCEDIMENTOS3"), memo("PENDENCIAS"), memo("PENDENCIAS1"), text("RECEBIDOPOR", 30),
                     dateTime("DATARECEBIMENTO")},
                    {"NUMERO"}, {index("PROTOCOLO", {"DATA"})});

    // CNUMORCAMENTO is ten wide, the same as PROCESSOS.NNUMPROCESSO, which names a quote by this
    // number.
    tables << table("ORCAMENTO",
                    {text("CNUMORCAMENTO", 10), dateTime("DDATAORCAMENTO"), integer("CCODREDUZIDO"),
                     text("CFORMAPAGAMENTO", 30), integer("CCODCOLABORADOR"), dateTime("DDATAAPROVACAO"),
                     dateTime("DDATAENCERRAMENTO"), number("NTOTALORCAMENTO"), text("CSTATUS", 1),
                     text("CPRAZOENTREGA", 40), text("CDOCUMENTOS", 40), text("COPERADOR", 6),
                     text("COBSERVACOES", 128), text("CLANCACOBRANCA", 1)},
                    {"CNUMORCAMENTO"},
                    {index("ORCAMENTO", {"CCODREDUZIDO"}), index("ORCAMENTO", {"CCODCOLABORADOR"})});

    // The quote number is kept in a wider column here than in the quote itself. Service codes
    // are as wide as in SERVICOS here and below.
    tables << table("ORCAMENTO_ITENS",
                    {text("CNUMORCAMENTO", 50), integer("NITEM"), text("CCODSERVICO", 4), number("NQUANTIDADE"),
                     number("NPRECO"), number("NPERCDESCONTO"), number("NTOTAL")},
                    {"CNUMORCAMENTO", "NITEM"}, {index("ORCAMENTO_ITENS", {"CCODSERVICO"})});

    // One row per step: the key (NNUMPROCESSO, NITEMORCAMENTO, NORDEM) allows each quote item
    // several procedures, ordered by NORDEM.
    tables << table("PROCESSOS",
                    {text("NNUMPROCESSO", 10), integer("NITEMORCAMENTO"), text("CCODSERVICO", 4),
                     integer("NCODPROCEDIMENTO"), number("NTEMPO"), integer("NORDEM"), dateTime("DDATAINICIO"),
                     dateTime("DPREVISAOTERMINO"), dateTime("DDATAFINALIZACAO")},
                    {"NNUMPROCESSO", "NITEMORCAMENTO", "NORDEM"},
                    {index("PROCESSOS", {"CCODSERVICO"}), index("PROCESSOS", {"NCODPROCEDIMENTO"})});

    // No key: rowId() numbers the rows, so a step may have any number of interactions. None of the
    // references below name PROCESSOS, so deleting a step is not refused because of its
    // interactions.
    tables << table("PROCESSOS_INTERACOES",
                    {text("NNUMPROCESSO", 10), integer("NITEMORCAMENTO"), integer("NORDEMPROCEDIMENTO"),
                     integer("NNUMINTERACAO"), dateTime("DDATAINTERACAO"), text("CHISTORICO", 60),
                     text("COPERADOR", 6), rowId()},
                    {}, {index("PROCESSOS_INTERACOES", {"NNUMPROCESSO", "NITEMORCAMENTO", "NORDEMPROCEDIMENTO"})});

    // Named by ORCAMENTO.CCODCOLABORADOR, so a collaborator on a quote cannot be deleted or
    // renumbered.
    tables << table("COLABORADORES",
                    {integer("CCODCOLABORADOR"), text("CNOMECOLABORADOR", 30), text("CEMAILCOLABORADOR", 50)},
                    {"CCODCOLABORADOR"});

    // Named by PROCEDIMENTO_DOCUMENTOS.NCODTIPODOCUMENTO.
    tables << table("TIPO_DOCUMENTO", {integer("NCODDOC"), text("CDESCRICAODOC", 30)}, {"NCODDOC"});

    // Named by three tables. NTEMPOHORAS comes from number(), so it is a double.
    tables << table("TIPO_PROCEDIMENTO",
                    {integer("NCODPROCEDIMENTO"), text("CDESCRICAO", 40), number("NTEMPOHORAS"), text("CREPARTICAO", 30)},
                    {"NCODPROCEDIMENTO"});

    // Key (CCODSERVICO, NORDEM) gives each service one procedure per position. The
    // NCODPROCEDIMENTO index matches the look-up made before a procedure type is deleted.
    tables << table("SERVICOS_PROCEDIMENTOS",
                    {text("CCODSERVICO", 4), integer("NORDEM"), integer("NCODPROCEDIMENTO"), text("COBSERVACOES", 60)},
                    {"CCODSERVICO", "NORDEM"}, {index("SERVICOS_PROCEDIMENTOS", {"NCODPROCEDIMENTO"})});

    // The key index leads with NCODPROCEDIMENTO and the extra index with NCODTIPODOCUMENTO, one
    // for each referenced table's check.
    tables << table("PROCEDIMENTO_DOCUMENTOS", {integer("NCODPROCEDIMENTO"), integer("NCODTIPODOCUMENTO")},
                    {"NCODPROCEDIMENTO", "NCODTIPODOCUMENTO"},
                    {index("PROCEDIMENTO_DOCUMENTOS", {"NCODTIPODOCUMENTO"})});

    // No key, no rowId() and no index, so identical rows are accepted and nothing is created for
    // this table beyond the CREATE TABLE.
    tables << table("TABELA_COLETA",
                    {text("CSEGUNDA", 3), text("CTERCA", 3), text("CQUARTA", 3), text("CQUINTA", 3), text("CSEXTA", 3)});
}

// A quote keeps itself while it has items or a process; the quote screen deletes the items
// first, then the quote.
void appendWorkflowReferences(QList<ReferenceDef> &refs)
{
    // Both references protect ORCAMENTO.CNUMORCAMENTO. The update check fires only when that
    // column changes, including to or from NULL. A quote with both items and a process is refused
    // with the ORCAMENTO_ITENS text, because it comes first.
    refs << reference("ORCAMENTO_ITENS", {"CNUMORCAMENTO"}, "ORCAMENTO", {"CNUMORCAMENTO"})
         << reference("PROCESSOS", {"NNUMPROCESSO"}, "ORCAMENTO", {"CNUMORCAMENTO"});

    // Deleting or renumbering a collaborator named by any quote is refused.
    refs << reference("ORCAMENTO", {"CCODCOLABORADOR"}, "COLABORADORES", {"CCODCOLABORADOR"});

    // A document type linked to a procedure cannot be deleted or renumbered.
    refs << reference("PROCEDIMENTO_DOCUMENTOS", {"NCODTIPODOCUMENTO"}, "TIPO_DOCUMENTO", {"NCODDOC"});

    // The three share one TIPO_PROCEDIMENTO protection. Since all point at NCODPROCEDIMENTO, its
    // watched key list holds that one column, and the checks run in this order.
    refs << reference("SERVICOS_PROCEDIMENTOS", {"NCODPROCEDIMENTO"}, "TIPO_PROCEDIMENTO", {"NCODPROCEDIMENTO"})
         << reference("PROCESSOS", {"NCODPROCEDIMENTO"}, "TIPO_PROCEDIMENTO", {"NCODPROCEDIMENTO"})
         << reference("PROCEDIMENTO_DOCUMENTOS", {"NCODPROCEDIMENTO"}, "TIPO_PROCEDIMENTO", {"NCODPROCEDIMENTO"});
}

} // namespace quintor::schema_detail
