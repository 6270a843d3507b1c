// Catalogue: counters, users and permissions, clients and their small registries.
#include "db/SchemaCatalog_p.h"

namespace quintor::schema_detail {

// Adds the tables in the order listed. Each key passed as the third argument becomes NOT NULL
// columns plus the unique index PK_<table>. Each text() column becomes VARCHAR of its size, and a
// longer value is refused: by a CHECK on SQLite, with error 22001 on PostgreSQL.
void appendUserAndClientTables(QList<TableDef> &tables)
{
    // One counter row per CTIPO. ISEQL is built with number(), so it is DOUBLE on SQLite and
    // DOUBLE PRECISION on PostgreSQL, not INTEGER.
    tables << table("SEQUENCIAIS", {text("CTIPO", 15), number("ISEQL")}, {"CTIPO"});

    // Keyed on the six-character CMATRICULA, the same width as PERMUSER.CMATRICULA, so a longer
    // code would fit neither. CCODGRUPO is five wide, as in GRPUSERS, PERMUSER and PERMGRP.
    tables << table("USUARIOS",
                    {text("CMATRICULA", 6), text("CNOME", 35), text("CENDERECO", 50), text("CBAIRRO", 25),
                     text("CCEP", 8), text("CCIDADE", 25), text("CTELEFONE", 10), dateTime("DDTNASC"),
                     text("CCTPS", 10), text("CRG", 15), text("CCPF", 11), text("CCODGRUPO", 5),
                     text("CSENHAACESSO", 10), dateTime("DDATAEXPIRACAO"), text("CFLAGBLOQUEADA", 1),
                     text("CFLAGALTERARSENHA", 1), text("CSITUACAO", 1), text("EMAIL", 40),
                     fixedText("CUSUARIO_GERENTE", 1)},
                    {"CMATRICULA"});

    // No reference in this file names GRPUSERS, so the reference triggers built from this file
    // never refuse deleting a group or changing its code.
    tables << table("GRPUSERS", {text("CCODGRUPO", 5), text("CNOME", 30), text("CFLAGBLOQUEADO", 1)}, {"CCODGRUPO"});

    // One list shared by both permission tables, so the user and group rows carry these four
    // columns with the same names, widths and order after their own key columns.
    const QList<ColumnDef> permissionColumns = {text("CPODEALTERAR", 1), text("CPODEAPAGAR", 1),
                                                text("CPODEINCLUIR", 1), text("CNIVELACESSO", 1)};
    // The group's changes are copied to the user rows of the same group and command.
    tables << table("PERMUSER",
                    QList<ColumnDef>{text("CMATRICULA", 6), text("CNOMETRANSACAO", 64), text("CCODGRUPO", 5)}
                        + permissionColumns,
                    {"CMATRICULA", "CNOMETRANSACAO"}, {index("PERMUSER", {"CCODGRUPO", "CNOMETRANSACAO"})});
    // One row per group and command. PERMUSER has the same pair only as a non-unique index,
    // because its key starts with CMATRICULA instead.
    tables << table("PERMGRP", QList<ColumnDef>{text("CCODGRUPO", 5), text("CNOMETRANSACAO", 64)} + permissionColumns,
                    {"CCODGRUPO", "CNOMETRANSACAO"});

    // Keyed on the integer CCODREDUZIDO through PK_CLIENTES rather than an integer primary key, so
    // a NULL code is refused by NOT NULL. Every client reference below points at this column. Each
    // index starts with a different column, because index() names it IX_CLIENTES_<first column>,
    // and a second index with the same first column would get the same name and be skipped as
    // already present.
    tables << table(
        "CLIENTES",
        {integer("CCODREDUZIDO"),
         text("CCODCLIENTE", 18),
         text("CCODCATEGORIA", 1),
         text("CNOME", 50),
         text("CFANTASIA", 40),
         text("CCGF", 15),
         text("CINSCRICAO_MUNICIPAL", 10),
         text("CENDERECO", 50),
         text("CNUMERO", 5),
         text("CCOMPLEMENTO", 25),
         text("CBAIRRO", 25),
         text("CCEP", 8),
         text("CCIDADE", 25),
         text("CUF", 2),
         text("CCODMUNICIPIO", 7),
         text("CCODREGIAO", 3),
         text("CDDD", 3),
         text("CFONE", 10),
         text("CCELULAR", 10),
         text("CFAX", 10),
         text("CCONTATO", 25),
         text("CEMAIL", 60),
         number("NDESCONTO"),
         number("NCREDITO"),
         number("NLIMITE"),
         text("CATIVIDADE_ECONOMICA", 10),
         text("CCOD_ATIVIDADE_ECONOMICA", 10),
         text("CCONTABIL", 1),
         text("COBS_CONTABIL", 50),
         text("CFISCAL", 1),
         text("COBS_FISCAL", 50),
         text("CPESSOAL", 1),
         text("COBS_PESSOAL", 50),
         number("NCAPITAL_SOCIAL"),
         integer("NQUANTIDADE_SOCIOS"),
         number("NQUANTIDADE_UFIR"),
         text("CTIPO_FEDERAL", 1),
         text("CTIPO_ESTADUAL", 1),
         text("CTIPO_MUNICIPAL", 1),
         text("COBSERVACOES", 50),
         text("CUSUARIO", 30),
         text("CNOME_RESPONSAVEL", 40),
         text("CCPF_RESPONSAVEL", 11),
         text("CRG_RESPONSAVEL", 20),
         text("CSITUACAO", 1),
         integer("CDIA_VENCIMENTO"),
         text("CEMITE_NOTA", 1),
         fixedText("CEMITE_BOLETO", 1),
         text("CRESPONSAVEL_CONTABIL", 15),
         text("CRESPONSAVEL_FISCAL", 15),
         text("CRESPONSAVEL_PESSOAL", 15),
         text("CRESPONSAVEL_ENTREGA", 15),
         text("CREC_SIM", 4),
         text("CINDUSTRIA", 1),
         text("CTRIMESTRAL", 1),
         text("CESCRQUINZENAL", 1),
         text("CSEPQUINZENAL", 1),
         text("CDIACOLETA", 3),
         text("CCOLETASEG", 1),
         text("CCOLETATER", 1),
         text("CCOLETAQUA", 1),
         text("CCOLETAQUI", 1),
         text("CCOLETASEX", 1),
         text("CODIGO_SINDICATO", 3),
         text("SINDICATO_PATRONAL", 3),
         text("CLABORAL", 1),
         integer("GRUPO"),
         memo("COBSSIMPLES"),
         text("CMUDALIQSIM", 1),
         dateTime("DVECTOALVARA"),
         dateTime("DVECTOREGSAN"),
         dateTime("DDATACADASTRO"),
         dateTime("DDATACONTATO")},
        {"CCODREDUZIDO"},
        {// The CNPJ or CPF identifies one client only (NULL, never typed, may repeat).
         uniqueIndex("CLIENTES", {"CCODCLIENTE"}), index("CLIENTES", {"CNOME"}), index("CLIENTES", {"CFANTASIA"}),
         index("CLIENTES", {"CCODREGIAO"}), index("CLIENTES", {"CODIGO_SINDICATO"}),
         index("CLIENTES", {"SINDICATO_PATRONAL"}), index("CLIENTES", {"GRUPO"}), index("CLIENTES", {"CREC_SIM"})});

    // No key: rowId() adds the hidden identity column, so a client may have any number of partner
    // rows, even identical ones. The index starting with CCODREDUZIDO matches the column searched
    // when a client is deleted.
    tables << table("SOCIOS",
                    {integer("CCODREDUZIDO"), text("CCPF", 15), text("CNOME", 40), text("CENDERECO", 40),
                     text("CBAIRRO", 20), text("CCIDADE", 30), text("CUF", 2), number("NPERCENTUALCAPITAL"),
                     text("CTEMGERENCIA", 1), rowId()},
                    {}, {index("SOCIOS", {"CCODREDUZIDO"})});

    // The index on (CLIENTE, DATA_HORA) keeps one client's history ordered by time, and its
    // leading CLIENTE column matches the look-up made before a client is deleted.
    tables << table("CLIENTES_FOLLOW_UP",
                    {integer("CONTROLE"), integer("CLIENTE"), dateTime("DATA_HORA"), text("HISTORICO", 100),
                     text("USUARIO", 6)},
                    {"CONTROLE"}, {index("CLIENTES_FOLLOW_UP", {"CLIENTE", "DATA_HORA"})});

    // Named by OCORRENCIA_CLIENTES.ID_OCORRENCIA, so an occurrence type in use cannot be deleted
    // or renumbered.
    tables << table("OCORRENCIAS",
                    {integer("ID_OCORRENCIA"), text("DESCRICAO_OCORRENCIA", 40), text("PRIORIDADE", 1)},
                    {"ID_OCORRENCIA"});

    // Two references start here, to CLIENTES and to OCORRENCIAS. Each has an index leading with
    // its own column, and because those first columns differ, the two index names differ as well.
    tables << table("OCORRENCIA_CLIENTES",
                    {integer("NUMERO_OCORRENCIA"), integer("ID_OCORRENCIA"), dateTime("DATA_OCORRENCIA"),
                     integer("CODIGO_CLIENTE"), text("HISTORICO_OCORRENCIA", 40), dateTime("VALIDADE_OCORRENCIA"),
                     dateTime("DATA_FECHAMENTO"), text("USUARIO", 30)},
                    {"NUMERO_OCORRENCIA"},
                    {index("OCORRENCIA_CLIENTES", {"CODIGO_CLIENTE", "DATA_OCORRENCIA"}),
                     index("OCORRENCIA_CLIENTES", {"ID_OCORRENCIA"})});

    // No key, like SOCIOS. Deleting a client that still has phone-book rows is refused by the
    // CLIENTES trigger. CGRUPO is 20 wide, as in AGENDA_GRUPOS.
    tables << table("AGENDA_TELEFONICA",
                    {integer("CCODREDUZIDO"), text("CNOME", 60), text("CCONTATO", 60), text("CENDERECO", 60),
                     text("CTELEFONE", 60), text("CGRUPO", 20), rowId()},
                    {}, {index("AGENDA_TELEFONICA", {"CCODREDUZIDO"}), index("AGENDA_TELEFONICA", {"CNOME"})});

    // No key of its own: the look-up of the phone book's group names.
    tables << table("AGENDA_GRUPOS", {text("CCODGRUPO", 20), text("CGRUPO", 20), rowId()}, {},
                    {index("AGENDA_GRUPOS", {"CCODGRUPO"})});

    // CCODREGIAO is three wide here and in CLIENTES. A region named by a client cannot be deleted
    // or recoded, but a client may hold a region code that is not registered.
    tables << table("REGIOES", {text("CCODREGIAO", 3), text("CNOME", 25)}, {"CCODREGIAO"});
    // COD_GRU is an integer like CLIENTES.GRUPO. The reference compares them with =, so the types
    // must keep matching.
    tables << table("GRUPOS", {integer("COD_GRU"), text("DES_GRU", 30)}, {"COD_GRU"});
    // Named twice by CLIENTES, through CODIGO_SINDICATO and SINDICATO_PATRONAL. Both checks go
    // into the one SINDICATOS trigger, in that order, so a union named by both columns is refused
    // with the CODIGO_SINDICATO text.
    tables << table("SINDICATOS", {text("CODIGO", 3), text("NOME_SINDICATO", 40), text("TELEFONE", 10)}, {"CODIGO"});

    // The key index PK_RECEITAS_EMPRESA leads with CCOD_EMP, the column searched when a client is
    // deleted. The extra index covers look-ups by CCOD_SUB alone.
    tables << table("RECEITAS_EMPRESA", {integer("CCOD_EMP"), text("CCOD_SUB", 2)}, {"CCOD_EMP", "CCOD_SUB"},
                    {index("RECEITAS_EMPRESA", {"CCOD_SUB"})});
}

// Every row that names a client by its code keeps the client. The working tables that
// reports empty and refill (COBRANCA_APURACAO, FIXOS_DEPARTAMENTO) do not: they hold a
// copy of figures, not the client's own data.
void appendClientReferences(QList<ReferenceDef> &refs)
{
    // All fifteen join the protection of CLIENTES, whose delete and update checks run in this
    // order. A client named by both SOCIOS and ORCAMENTO is refused with the SOCIOS text. A
    // reference whose columns are missing from the live database is left out with a warning rather
    // than failing startup.
    refs << reference("SOCIOS", {"CCODREDUZIDO"}, "CLIENTES", {"CCODREDUZIDO"})
         << reference("CLIENTES_FOLLOW_UP", {"CLIENTE"}, "CLIENTES", {"CCODREDUZIDO"})
         << reference("OCORRENCIA_CLIENTES", {"CODIGO_CLIENTE"}, "CLIENTES", {"CCODREDUZIDO"})
         << reference("AGENDA_TELEFONICA", {"CCODREDUZIDO"}, "CLIENTES", {"CCODREDUZIDO"})
         << reference("RECEITAS_EMPRESA", {"CCOD_EMP"}, "CLIENTES", {"CCODREDUZIDO"})
         << reference("SERVICOS_FIXOS", {"CCODREDUZIDO"}, "CLIENTES", {"CCODREDUZIDO"})
         << reference("LANCAMENTOS_COBRANCA", {"CCODREDUZIDO"}, "CLIENTES", {"CCODREDUZIDO"})
         << reference("COBRANCA_PAGAMENTOS", {"CCODREDUZIDO"}, "CLIENTES", {"CCODREDUZIDO"})
         << reference("PAGAMENTOS", {"CCODREDUZIDO"}, "CLIENTES", {"CCODREDUZIDO"})
         << reference("RECEITAS_BRUTAS", {"CCOD_EMP"}, "CLIENTES", {"CCODREDUZIDO"})
         << reference("DARF_EMPRESA", {"CCOD_EMP"}, "CLIENTES", {"CCODREDUZIDO"})
         << reference("IMPOSTO_SIMPLES", {"CCOD_EMP"}, "CLIENTES", {"CCODREDUZIDO"})
         << reference("IMPOSTOS_CALCULADOS", {"CCOD_EMP"}, "CLIENTES", {"CCODREDUZIDO"})
         << reference("IMPOSTO_ACUMULADO", {"CCOD_EMP"}, "CLIENTES", {"CCODREDUZIDO"})
         << reference("ORCAMENTO", {"CCODREDUZIDO"}, "CLIENTES", {"CCODREDUZIDO"});

    // The client's small registries.
    refs << reference("CLIENTES", {"CCODREGIAO"}, "REGIOES", {"CCODREGIAO"})
         << reference("CLIENTES", {"GRUPO"}, "GRUPOS", {"COD_GRU"})
         << reference("CLIENTES", {"CODIGO_SINDICATO"}, "SINDICATOS", {"CODIGO"})
         << reference("CLIENTES", {"SINDICATO_PATRONAL"}, "SINDICATOS", {"CODIGO"})
         << reference("OCORRENCIA_CLIENTES", {"ID_OCORRENCIA"}, "OCORRENCIAS", {"ID_OCORRENCIA"});
}

} // namespace quintor::schema_detail
