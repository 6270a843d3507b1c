#include "app/EscritorioDemo.h"

#include "app/MainMenu.h"
#include "app/PrimeiroAcesso.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/ScaleData.h"
#include "db/Schema.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace quintor {

namespace {

const QString kConexaoDemo = QStringLiteral("quintor_demo");

QStringList transacoesDoMenuDefinido()
{
    QStringList names;
    for (const MenuItemDef &d : mainMenuDefinition())
        if (d.kind != MenuItemKind::Separator)
            names << d.name;
    return names;
}

QList<DireitosTransacao> direitosDoAuxiliar()
{
    const QStringList negadas = transacoesNegadasAoAuxiliar();
    QList<DireitosTransacao> direitos;
    for (const QString &t : transacoesDoMenuDefinido()) {
        DireitosTransacao d;
        d.transacao = t;
        d.podeApagar = QStringLiteral("F");  // the clerk never deletes
        if (negadas.contains(t))
            d.nivelAcesso = QStringLiteral("1");
        direitos << d;
    }
    return direitos;
}

} // namespace

QList<UsuarioDemo> usuariosDemo()
{
    return {{QStringLiteral("GER01"), QStringLiteral("gerente"),
             QStringLiteral("gerente: todas as opções e todos os direitos")},
            {QStringLiteral("AUX01"), QStringLiteral("auxiliar"),
             QStringLiteral("auxiliar: sem Gráficos, cadastros de usuários e grupos, tabelas de impostos e "
                            "apuração da cobrança; não apaga registros")}};
}

QStringList transacoesNegadasAoAuxiliar()
{
    return {QStringLiteral("Grficos1"),           QStringLiteral("Cadastrodeusurios1"),
            QStringLiteral("CadastrodeGruposdeUsurios1"), QStringLiteral("ApuraodaCobrana1"),
            QStringLiteral("TiposdeImposto1"),    QStringLiteral("TiposdeReceita1"),
            QStringLiteral("CdigosdeTributao1"),  QStringLiteral("SubReceitasdeTributao1"),
            QStringLiteral("TabeladeImpostoSimples1")};
}

void preencheEscritorioDemo(const QSqlDatabase &db)
{
    ScaleOptions options;
    options.clients = 40;
    options.seed = 2024;
    options.extraSteps = [](ScaleDataGenerator &g) {
        const QSqlDatabase conn = g.database();
        const QList<DireitosTransacao> todos = todosOsDireitos(transacoesDoMenuDefinido());
        const QList<DireitosTransacao> auxiliar = direitosDoAuxiliar();
        escreveGrupo(conn, QStringLiteral("GER"), QStringLiteral("Gerência"), todos);
        escreveGrupo(conn, QStringLiteral("AUX"), QStringLiteral("Auxiliares"), auxiliar);
        const QList<UsuarioDemo> demo = usuariosDemo();
        NovoUsuario gerente;
        gerente.matricula = demo.at(0).matricula;
        gerente.nome = QStringLiteral("ANA PAULA MOREIRA");
        gerente.senha = demo.at(0).senha;
        gerente.codGrupo = QStringLiteral("GER");
        gerente.gerente = true;
        escreveUsuario(conn, gerente, todos);
        NovoUsuario aux;
        aux.matricula = demo.at(1).matricula;
        aux.nome = QStringLiteral("BRUNO CARVALHO LIMA");
        aux.senha = demo.at(1).senha;
        aux.codGrupo = QStringLiteral("AUX");
        escreveUsuario(conn, aux, auxiliar);
    };
    ScaleDataGenerator generator(db, options);
    generator.generate();
}

void criaEscritorioDemo(const AppSettings &settings)
{
    const ConnectionSettings connection = connectionSettingsFor(settings, machineName());
    if (connection.backend == Backend::SQLite) {
        for (const char *suffix : {"", "-wal", "-shm", "-journal"})
            QFile::remove(connection.database + QString::fromLatin1(suffix));
    }
    {
        QSqlDatabase db = openDatabase(connection, kConexaoDemo);
        if (!db.isOpen())
            throw QuintorError(db.lastError().text());
        if (connection.backend != Backend::SQLite) {
            // Every table of the office, and the record of the schema version, goes.
            QStringList tables{QString::fromLatin1(kSchemaVersionTable)};
            for (const TableDef &t : schemaTables())
                tables << t.name;
            for (const QString &t : tables)
                execStatement(db, QStringLiteral("DROP TABLE IF EXISTS %1 CASCADE").arg(t));
        }
        ensureSchema(db);
        preencheEscritorioDemo(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(kConexaoDemo);
}

} // namespace quintor
