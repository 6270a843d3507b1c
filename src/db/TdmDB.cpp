/*
 * Implements the data module and its parameterised command. The constructor reads the settings,
 * builds every shared query, the flag command and the counter on a still-invalid handle, and only
 * when the settings are usable calls connect(). connect() opens the named connection, hands its
 * handle to each data set, rebuilds the command and counter, optionally checks the schema and
 * opens the four look-up queries. Any failure goes through fail(), which keeps the text and passes
 * it to the reporter, leaving the object alive with its lists closed. The three look-up lists are
 * reached through sharedList(), which rereads a list marked stale before returning it.
 */
#include "db/TdmDB.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/Schema.h"

#include <QCoreApplication>
#include <QSqlError>

namespace quintor {

// A leading colon is dropped, so ":CMATRICULA" and "CMATRICULA" name the same parameter; a name
// already present, in any case, gets its value replaced, so each name is stored once.
void SqlCommand::setParam(const QString &name, const QVariant &value)
{
    const QString key = name.startsWith(QLatin1Char(':')) ? name.mid(1) : name;
    for (auto &p : m_params) {
        if (p.first.compare(key, Qt::CaseInsensitive) == 0) {
            p.second = value;
            return;
        }
    }
    m_params.append({key, value});
}

// Rewrites each ":name" to a positional "?" and appends one bind per occurrence. For example, "A =
// :X OR B = :x" yields two binds, both holding X's value. A name never set binds a null QVariant.
void SqlCommand::execute()
{
    // Parameters are bound in the order they appear, whatever the case they are written in.
    QString sql;
    QVariantList binds;
    const SqlDialect &dialect = SqlDialect::of(m_db);
    for (qsizetype i = 0; i < m_sql.size(); ++i) {
        const QChar c = m_sql.at(i);
        // Text between quotes is copied untouched, so a colon inside a literal is not taken for a
        // parameter; an unclosed quote copies the rest of the statement.
        if (c == QLatin1Char('\'')) {  // copy a literal as it is
            const qsizetype end = m_sql.indexOf(QLatin1Char('\''), i + 1);
            // stop is one past the closing quote, and i = stop - 1 lets the loop's ++i land just
            // after it. For "'a:b'" at i = 0, end is 4 and stop is 5, so all five characters are
            // copied.
            const qsizetype stop = end < 0 ? m_sql.size() : end + 1;
            sql += m_sql.mid(i, stop - i);
            i = stop - 1;
            continue;
        }
        // Only a letter or underscore after the colon starts a name; "::" or ":1" are copied as
        // they are.
        if (c == QLatin1Char(':') && i + 1 < m_sql.size() && (m_sql.at(i + 1).isLetter() || m_sql.at(i + 1) == QLatin1Char('_'))) {
            qsizetype j = i + 1;
            while (j < m_sql.size() && (m_sql.at(j).isLetterOrNumber() || m_sql.at(j) == QLatin1Char('_')))
                ++j;
            const QString name = m_sql.mid(i + 1, j - i - 1);
            QVariant value;
            for (const auto &p : m_params)
                if (p.first.compare(name, Qt::CaseInsensitive) == 0)
                    value = p.second;
            binds << dialect.storageValue(value);
            sql += QLatin1Char('?');
            i = j - 1;
            continue;
        }
        sql += c;
    }
    QSqlQuery q(m_db);
    // rowsAffected is updated only when the statement ran; if runStatement throws, the previous
    // count stays.
    runStatement(q, sql, binds);
    m_rowsAffected = q.numRowsAffected();
}

// ---------------------------------------------------------------------------------------

QString TdmDB::sqlUsers()
{
    return QStringLiteral("SELECT CMATRICULA , CNOME , CCODGRUPO , CSENHAACESSO , DDATAEXPIRACAO , CFLAGBLOQUEADA , "
                          "CFLAGALTERARSENHA, CUSUARIO_GERENTE FROM USUARIOS USUARIOS WHERE CMATRICULA = :CMATRICULA");
}

QString TdmDB::sqlPermisUser()
{
    return QStringLiteral("SELECT CMATRICULA , CNOMETRANSACAO , CPODEALTERAR , CPODEAPAGAR , CPODEINCLUIR , "
                          "CNIVELACESSO FROM PERMUSER WHERE CMATRICULA = :CMATRICULA");
}

QString TdmDB::sqlUpdFlagSenha()
{
    return QStringLiteral("UPDATE USUARIOS SET CFLAGALTERARSENHA = 'N' WHERE CMATRICULA = :CMATRICULA");
}

QString TdmDB::sqlSequenciais()
{
    return QStringLiteral("SELECT CTIPO , ISEQL FROM SEQUENCIAIS WHERE CTIPO = :cTipo");
}

QString TdmDB::sqlMoedas() { return QStringLiteral("SELECT CCODMOEDA , CMOEDA FROM MOEDAS MOEDAS"); }

QString TdmDB::sqlClientes()
{
    // Only rows with CSITUACAO = 'A' reach this list, so a client deactivated elsewhere disappears
    // from it on the next read.
    return QStringLiteral("SELECT CCODREDUZIDO , CCODCLIENTE , CCODCATEGORIA , CNOME , CCGF , CINSCRICAO_MUNICIPAL , "
                          "CENDERECO , CCOMPLEMENTO , CNUMERO , CBAIRRO , CCEP , CCIDADE , CUF , CCODREGIAO , CDDD , "
                          "CFONE , CCELULAR , CFAX , CCONTATO , CDIA_VENCIMENTO , CEMITE_NOTA , CEMITE_BOLETO "
                          "FROM CLIENTES WHERE CSITUACAO = 'A' ORDER BY CNOME");
}

QString TdmDB::sqlServicos()
{
    return QStringLiteral("SELECT CCODSERVICO , CSERVICO , CTIPO , NQUANTIDADE , CMOEDA , NVALOR , CDEPARTAMENTO "
                          "FROM SERVICOS ORDER BY CSERVICO");
}

QString TdmDB::sqlCotacoes()
{
    return QStringLiteral("SELECT CCODMOEDA , CDATA_COTACAO , CVALOR_COTACAO FROM COTACAO_MOEDA COTACAO_MOEDA "
                          "WHERE ( CCODMOEDA = :CCODMOEDA ) ORDER BY CDATA_COTACAO desc");
}

// Only the folder and INI path come from here; the other options keep their defaults: the default
// connection, table creation on, and no reporter.
TdmDB::Options TdmDB::optionsFromArguments(const QStringList &arguments)
{
    Options o;
    o.programFolder = quintor::programFolder();
    o.iniPath = iniPathFromArguments(arguments, o.programFolder);
    return o;
}

TdmDB::TdmDB(const Options &options, QObject *parent) : QObject(parent), m_options(options)
{
    // a. Program folder and INI path.
    QString folder = options.programFolder.isEmpty() ? quintor::programFolder() : options.programFolder;
    // The separator is added so that folder + "QUINTOR.INI" is a path whether or not the folder
    // already ended in one.
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    const QString ini = options.iniPath.isEmpty() ? folder + QStringLiteral("QUINTOR.INI") : options.iniPath;
    // b. Settings.
    m_settings = readAppSettings(ini, folder);
    // c. Connection parameters, with the machine's name as it is now.
    m_workstation = quintor::machineName();
    m_connection = connectionSettingsFor(m_settings, m_workstation);

    // The queries are built before the settings check, so every accessor has an object to return
    // even when nothing is opened.
    createQueries();
    // Settings that cannot be used open nothing: a typo must not create or open a database.
    if (!m_settings.usable()) {
        fail(m_settings.problems.join(QLatin1Char('\n')));
        return;
    }
    // d, e. Connection (type mapping by the data sets), then the shared lists.
    if (!connect())
        return;
    // f. Office identity.
    m_office = m_settings.office;
}

TdmDB::~TdmDB()
{
    // The counter is released first, then each shared data set is closed before its unique_ptr
    // destroys it.
    m_counter.reset();
    for (DataSet *ds : {m_queryUsers.get(), m_queryPermisUser.get(), m_querySequenciais.get(), m_queryMoedas.get(),
                        m_queryClientes.get(), m_queryServicos.get(), m_queryCotacoes.get()})
        if (ds)
            ds->close();
}

void TdmDB::createQueries()
{
    const QSqlDatabase db = database();
    auto make = [&](const QString &sql) {
        auto ds = std::make_unique<DataSet>(db);
        ds->setSql(sql);
        return ds;
    };
    m_queryUsers = make(sqlUsers());
    m_queryPermisUser = make(sqlPermisUser());
    m_queryUpdFlagSenha = std::make_unique<SqlCommand>(db, sqlUpdFlagSenha());
    m_querySequenciais = make(sqlSequenciais());
    m_queryMoedas = make(sqlMoedas());
    m_queryClientes = make(sqlClientes());
    m_queryServicos = make(sqlServicos());
    m_queryCotacoes = make(sqlCotacoes());
    m_counter = std::make_unique<SequenceCounter>(db);
}

QSqlDatabase TdmDB::database() const
{
    // The connection object exists from the first open attempt on; before, an invalid handle.
    return QSqlDatabase::contains(m_options.connectionName) ? QSqlDatabase::database(m_options.connectionName, false)
                                                            : QSqlDatabase();
}

bool TdmDB::isConnected() const
{
    return database().isOpen();
}

void TdmDB::fail(const QString &text)
{
    m_connectionError = text;
    if (m_options.reportError)
        m_options.reportError(text);
}

bool TdmDB::connect()
{
    const QSqlDatabase db = openDatabase(m_connection, m_options.connectionName);
    // The data sets were made before the connection object existed: give them its handle.
    for (DataSet *ds : {m_queryUsers.get(), m_queryPermisUser.get(), m_querySequenciais.get(), m_queryMoedas.get(),
                        m_queryClientes.get(), m_queryServicos.get(), m_queryCotacoes.get()})
        ds->setDatabase(db);
    // The command and the counter keep the handle they were built with, so they are rebuilt here
    // instead of updated. This happens before the open check, so even after a failed open they sit
    // on the named connection.
    m_queryUpdFlagSenha = std::make_unique<SqlCommand>(db, sqlUpdFlagSenha());
    m_counter = std::make_unique<SequenceCounter>(db);
    if (!db.isOpen()) {
        QString text = db.lastError().text().trimmed();
        // Falls back to a message naming the database when the driver gives no text.
        if (text.isEmpty())
            text = QStringLiteral("Não foi possível abrir a base de dados %1.").arg(m_connection.database);
        fail(text);
        return false;
    }
    try {
        if (m_options.createMissingTables) {
            // Rows that break a rule of the schema are reported; the program goes on.
            m_schemaWarnings.clear();
            ensureSchema(db, &m_schemaWarnings);
            if (m_options.reportError)
                for (const QString &warning : std::as_const(m_schemaWarnings))
                    m_options.reportError(warning);
        }
        // Only these four are opened here; the users, permissions and sequence queries stay
        // closed.
        m_queryMoedas->open();
        m_queryClientes->open();
        m_queryServicos->open();
        m_queryCotacoes->open();
    } catch (const QuintorError &e) {
        fail(e.text());
        return false;
    }
    return true;
}

// --- shared look-up lists ---

DataSet &TdmDB::sharedList(SharedList list)
{
    if (m_stale.contains(list)) {
        DataSet &ds = listOf(list);
        // A list that is being edited is read again after the edit.
        if (!ds.isEditing()) {
            m_stale.remove(list);
            // A list that failed to open at start-up is opened here instead of refreshed.
            if (ds.isActive())
                ds.refresh();
            else
                ds.open();
        }
        return ds;
    }
    return listOf(list);
}

void TdmDB::markStale(SharedList list)
{
    m_stale.insert(list);
}

bool TdmDB::isStale(SharedList list) const
{
    return m_stale.contains(list);
}

DataSet &TdmDB::listOf(SharedList list) const
{
    switch (list) {
    case SharedList::Moedas:
        return *m_queryMoedas;
    case SharedList::Clientes:
        return *m_queryClientes;
    case SharedList::Servicos:
        // Servicos leaves the switch and uses the return after it, which also covers any value the
        // switch does not match.
        break;
    }
    return *m_queryServicos;
}

QString TdmDB::sharedListKey(SharedList list)
{
    switch (list) {
    case SharedList::Moedas:
        return QStringLiteral("CCODMOEDA");
    case SharedList::Clientes:
        return QStringLiteral("CCODREDUZIDO");
    case SharedList::Servicos:
        break;
    }
    return QStringLiteral("CCODSERVICO");
}

void TdmDB::refresh(SharedList list)
{
    // Unlike sharedList(), this rereads even a list that is being edited.
    m_stale.remove(list);
    DataSet &ds = listOf(list);
    if (!ds.isActive()) {
        ds.open();
        return;
    }
    ds.refresh();  // back on the same row, found by the table's key
}

void TdmDB::refreshSharedLists()
{
    for (SharedList list : {SharedList::Moedas, SharedList::Clientes, SharedList::Servicos})
        refresh(list);
}

QVariant TdmDB::lookup(SharedList list, const QVariant &key, const QString &field)
{
    // Going through sharedList() means a stale list is reread before the search; an inactive list
    // or a null key gives null without any query.
    DataSet &ds = sharedList(list);
    if (!ds.isActive() || key.isNull())
        return QVariant();
    return ds.lookup(sharedListKey(list), {key}, field);
}

int TdmDB::Seql(const QString &sTipo)
{
    return counter().next(sTipo);
}

SequenceCounter &TdmDB::counter()
{
    // Builds a counter on the current handle whenever none exists.
    if (!m_counter)
        m_counter = std::make_unique<SequenceCounter>(database());
    return *m_counter;
}

} // namespace quintor
