/*
 * Builds the demo office in the database the settings name, over a connection of its own. The
 * database is first checked. One that is neither empty nor marked is refused. A former demo has
 * its schema tables dropped; an empty database gets the mark table. All of this happens in one
 * transaction, before ensureSchema() creates the tables and the scale-data generator fills them.
 * The generator's extra step writes the manager and clerk groups and users, deriving their
 * permission rows from the main menu definition. The named connection is closed and removed on
 * both success and failure.
 */
#include "app/EscritorioDemo.h"

#include "app/MainMenu.h"
#include "app/PrimeiroAcesso.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/ScaleData.h"
#include "db/Schema.h"
#include "db/SqlDialect.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>

namespace quintor {

namespace {

// A connection name distinct from the data module's, so the demo work neither reuses nor disturbs
// the program's own connection.
const QString kConexaoDemo = QStringLiteral("quintor_demo");

// Every item of the menu definition except separators, so submenus and commands count as
// transactions too.
QStringList transacoesDoMenuDefinido()
{
    QStringList names;
    for (const MenuItemDef &d : mainMenuDefinition())
        if (d.kind != MenuItemKind::Separator)
            names << d.name;
    return names;
}

// The clerk gets a row for every menu transaction. Those listed by transacoesNegadasAoAuxiliar()
// also get nivelAcesso "1"; the rest keep DireitosTransacao's defaults for that field.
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

// Order matters: preencheEscritorioDemo() takes index 0 as the manager and index 1 as the clerk.
QList<UsuarioDemo> usuariosDemo()
{
    return {{QStringLiteral("GER01"), QStringLiteral("gerente"),
             QStringLiteral("gerente: todas as opções e todos os direitos")},
            {QStringLiteral("AUX01"), QStringLiteral("auxiliar"),
             QStringLiteral("auxiliar: sem Gráficos, cadastros de usuários e grupos, tabelas de impostos e "
                            "apuração da cobrança; não apaga registros")}};
}

// Names of main-menu items, written as the menu has them; "Grficos1" is a whole submenu.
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
    // Forty clients and a fixed seed. extraSteps receives the generator and writes through its
    // connection.
    ScaleOptions options;
    options.clients = 40;
    options.seed = 2024;
    options.extraSteps = [](ScaleDataGenerator &g) {
        const QSqlDatabase conn = g.database();
        const QList<DireitosTransacao> todos = todosOsDireitos(transacoesDoMenuDefinido());
        const QList<DireitosTransacao> auxiliar = direitosDoAuxiliar();
        // Each user gets the same rights list as its group: every right for GER, the reduced list
        // for AUX.
        escreveGrupo(conn, QStringLiteral("GER"), QStringLiteral("Gerência"), todos);
        escreveGrupo(conn, QStringLiteral("AUX"), QStringLiteral("Auxiliares"), auxiliar);
        const QList<UsuarioDemo> demo = usuariosDemo();
        NovoUsuario gerente;
        gerente.matricula = demo.at(0).matricula;
        gerente.nome = QStringLiteral("ANA PAULA MOREIRA");
        gerente.senha = demo.at(0).senha;
        gerente.codGrupo = QStringLiteral("GER");
        // Only the manager is flagged as gerente.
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

namespace {

// The mark of a database that --create-demo made: written before anything else, so that only
// such a database is ever emptied by it.
const QString kMarcaDemo = QStringLiteral("QUINTOR_ESCRITORIO_DEMO");

// Compared case-insensitively, so a backend that reports table names in another case still
// matches.
bool temTabela(const QSqlDatabase &db, const QString &tabela)
{
    return db.tables().contains(tabela, Qt::CaseInsensitive);
}

// Tables and views of the database other than the system's own, in any schema.
int objetosNaBase(const QSqlDatabase &db)
{
    // Counts user objects through the backend's own catalogue. A query that returns no row counts
    // as 0.
    QSqlQuery q(db);
    const QString sql = SqlDialect::of(db).isSQLite()
                            ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name NOT LIKE 'sqlite_%'")
                            : QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                             "WHERE table_schema NOT IN ('pg_catalog', 'information_schema')");
    runStatement(q, sql);
    return q.next() ? q.value(0).toInt() : 0;
}

// Empties a demo database this option made (its own tables only, without CASCADE, in one
// transaction), or marks a database that holds nothing yet. Anything else is refused.
void preparaBaseDemo(QSqlDatabase &db, const QString &nome)
{
    // Three cases. A marked database is emptied. An unmarked one with no objects, such as a new
    // SQLite file whose count is 0, gets the mark. An unmarked one with any object throws here,
    // before a transaction is opened.
    const bool marcada = temTabela(db, kMarcaDemo);
    if (!marcada && objetosNaBase(db) > 0)
        throw QuintorError(QStringLiteral("A base de dados %1 não é um escritório de demonstração criado por "
                                          "--create-demo e não foi alterada. Para criar a demonstração, indique com "
                                          "--ini um arquivo de configuração que aponte para uma base vazia ou nova.")
                               .arg(nome));
    if (!db.transaction())
        throw DbError::fromSqlError(db.lastError(), QStringLiteral("BEGIN"));
    try {
        if (marcada) {
            // The schema version table plus every schema table. The mark table is not in this
            // list, so it survives and a later run still recognises the database.
            QStringList tabelas{QString::fromLatin1(kSchemaVersionTable)};
            for (const TableDef &t : schemaTables())
                tabelas << t.name;
            for (const QString &t : tabelas)
                if (temTabela(db, t))
                    execStatement(db, QStringLiteral("DROP TABLE %1").arg(t));
        } else {
            execStatement(db, QStringLiteral("CREATE TABLE %1 (CDESCRICAO VARCHAR(80))").arg(kMarcaDemo));
            execStatement(db, QStringLiteral("INSERT INTO %1 (CDESCRICAO) VALUES ('Escritório de demonstração')")
                                  .arg(kMarcaDemo));
        }
    } catch (...) {
        // Rolls back so a failed drop or mark leaves the database as it was, then rethrows for the
        // caller.
        db.rollback();
        throw;
    }
    if (!db.commit()) {
        // The commit's error is taken before rollback(), which could replace lastError().
        const QSqlError error = db.lastError();
        db.rollback();
        throw DbError::fromSqlError(error, QStringLiteral("COMMIT"));
    }
}

} // namespace

bool ehBaseDemo(const QSqlDatabase &db)
{
    return temTabela(db, kMarcaDemo);
}

void criaEscritorioDemo(const AppSettings &settings)
{
    // The machine name selects the connection settings, as the program does at start-up.
    const ConnectionSettings connection = connectionSettingsFor(settings, machineName());
    {
        // The inner scope ensures no QSqlDatabase handle is alive when removeDatabase() runs on
        // success.
        QSqlDatabase db = openDatabase(connection, kConexaoDemo);
        if (!db.isOpen())
            throw QuintorError(db.lastError().text());
        try {
            preparaBaseDemo(db, QDir::toNativeSeparators(connection.database));
            ensureSchema(db);
            preencheEscritorioDemo(db);
        } catch (...) {
            db.close();
            // The handle is reset before removeDatabase() for the same reason on the failure path.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(kConexaoDemo);
            throw;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(kConexaoDemo);
}

} // namespace quintor
