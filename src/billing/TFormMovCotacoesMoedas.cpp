/*
 * Keeps the quotes of one currency at a time in COTACAO_MOEDA. The drop-down is filled from the
 * shared currency list of TdmDB and sorted by name; choosing a currency reopens the quote list for
 * its code and moves to the last quote. A new quote gets the chosen currency and the server's
 * date, and a write needs a currency and a value above zero. Switching currency and closing both
 * call podeSair first, which drops an untouched new quote and saves any other pending one; if that
 * fails, nothing changes.
 */
#include "billing/TFormMovCotacoesMoedas.h"

#include "db/DataSet.h"
#include "db/DbError.h"
#include "db/ErrorMessages.h"
#include "db/Field.h"
#include "db/ServerClock.h"
#include "db/TdmDB.h"
#include "framework/DialogParts.h"
#include "framework/PendingRow.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "framework/DBNavigator.h"
#include "framework/Mensagens.h"
#include "framework/Ui.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace quintor {

QString TFormMovCotacoesMoedas::sqlCotacoes()
{
    // Ordered by date, so last() moves to the newest quote.
    return QStringLiteral("SELECT CCODMOEDA , CDATA_COTACAO , CVALOR_COTACAO FROM COTACAO_MOEDA COTACAO_MOEDA "
                          "WHERE ( CCODMOEDA = :CCODMOEDA ) ORDER BY CDATA_COTACAO");
}

QString TFormMovCotacoesMoedas::msgCotacaoInvalida()
{
    return QStringLiteral("O valor da cotação deve ser maior que zero.");
}

QString TFormMovCotacoesMoedas::msgEscolhaMoeda()
{
    return QStringLiteral("Escolha a moeda da cotação.");
}

TFormMovCotacoesMoedas::TFormMovCotacoesMoedas(TdmDB &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FormMovCotacoesMoedas"));
    setWindowTitle(QStringLiteral("Cotações das Moedas"));

    QueryCotacoesMoeda = new DataSet(dm.database(), this);
    QueryCotacoesMoeda->setObjectName(QStringLiteral("QueryCotacoesMoeda"));
    QueryCotacoesMoeda->setSql(sqlCotacoes());
    QueryCotacoesMoeda->setUpdateTable(QStringLiteral("COTACAO_MOEDA"));
    // The currency is the same on every row, chosen in the drop-down, so the grid does not show
    // it.
    QueryCotacoesMoeda->setFieldSetup(QStringLiteral("CCODMOEDA"), [](Field &f) { f.visible = false; });
    QueryCotacoesMoeda->setFieldSetup(QStringLiteral("CDATA_COTACAO"), [](Field &f) {
        f.displayLabel = QStringLiteral("Data");
        f.displayWidth = 10;
        f.editMask = QStringLiteral("!99/99/0000;1; ");
    });
    QueryCotacoesMoeda->setFieldSetup(QStringLiteral("CVALOR_COTACAO"), [](Field &f) {
        f.displayLabel = QStringLiteral("Valor Cotação");
        f.displayFormat = QStringLiteral("#,####0.0000");
    });
    // Both callbacks capture this and are cleared in the destructor.
    QueryCotacoesMoeda->onNewRecord = [this](DataSet &ds) { novaCotacao(ds); };
    QueryCotacoesMoeda->beforePost = [this](DataSet &ds) { antesDeGravar(ds); };

    auto *principal = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    auto *rotuloMoeda = new QLabel(QStringLiteral("Moeda"), this);
    ComboBoxMoedas = new QComboBox(this);
    ComboBoxMoedas->setObjectName(QStringLiteral("ComboBoxMoedas"));
    ComboBoxMoedas->setMinimumContentsLength(15);
    rotuloMoeda->setBuddy(ComboBoxMoedas);
    topo->addWidget(rotuloMoeda);
    topo->addWidget(ComboBoxMoedas, 1);
    principal->addLayout(topo);
    // activated fires only on a user's choice, so filling the drop-down or setting its index in
    // code does not reload the quotes.
    connect(ComboBoxMoedas, &QComboBox::activated, this,
            [this](int index) { escolheMoeda(ComboBoxMoedas->itemData(index).toString()); });

    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid"));
    DBGrid1->setDataSet(QueryCotacoesMoeda);
    DBGrid1->setRowSelect(true);
    principal->addWidget(DBGrid1, 1);

    auto *faixa = new QGridLayout;
    const auto edit = [this](const char *campo) {
        auto *e = new DBEdit(this);
        e->setObjectName(QStringLiteral("DBEdit") + QLatin1String(campo));
        e->setDataSet(QueryCotacoesMoeda);
        e->setDataField(QLatin1String(campo));
        return e;
    };
    DBEditData = edit("CDATA_COTACAO");
    DBEditValor = edit("CVALOR_COTACAO");
    const std::pair<QString, QWidget *> colunas[] = {{QStringLiteral("Data"), DBEditData},
                                                     {QStringLiteral("Valor Cotação"), DBEditValor}};
    int c = 0;
    for (const auto &[rotulo, w] : colunas) {
        auto *l = new QLabel(rotulo, this);
        l->setBuddy(w);
        faixa->addWidget(l, 0, c);
        faixa->addWidget(w, 1, c);
        ++c;
    }
    faixa->setColumnStretch(2, 1);
    principal->addLayout(faixa);

    principal->addLayout(navigatorCloseRow(this, QueryCotacoesMoeda,
                                           DBNavigator::Prior | DBNavigator::Next | DBNavigator::Insert
                                               | DBNavigator::Delete | DBNavigator::Post | DBNavigator::Cancel,
                                           DBNavigator1));
    resize(420, 420);

    atualizaMoedas();
    // Lists the first currency by name; with no currencies the list opens for an empty code.
    escolheMoeda(ComboBoxMoedas->count() > 0 ? ComboBoxMoedas->itemData(0).toString() : QString());
}

TFormMovCotacoesMoedas::~TFormMovCotacoesMoedas()
{
    QueryCotacoesMoeda->onNewRecord = nullptr;
    QueryCotacoesMoeda->beforePost = nullptr;
}

void TFormMovCotacoesMoedas::atualizaMoedas()
{
    // The chosen code is kept so it can be selected again after the reload.
    const QString atual = moedaEscolhida();
    m_dm.refresh(TdmDB::SharedList::Moedas);
    DataSet &moedas = m_dm.QueryMoedas();
    const QSignalBlocker quiet(ComboBoxMoedas);
    ComboBoxMoedas->clear();
    // If the shared list is not open, the drop-down stays empty.
    if (!moedas.isActive())
        return;
    // Read row by row without moving the shared list's current row.
    const int codigo = moedas.fieldByName(QStringLiteral("CCODMOEDA"))->index();
    const int nome = moedas.fieldByName(QStringLiteral("CMOEDA"))->index();
    for (int row = 0; row < moedas.recordCount(); ++row)
        ComboBoxMoedas->addItem(moedas.valueAt(row, nome).toString(), moedas.valueAt(row, codigo).toString());
    ComboBoxMoedas->model()->sort(0);  // by name, whatever order the list was read in
    const int i = ComboBoxMoedas->findData(atual);
    // The previous currency is kept if it is still listed, otherwise the first one, and -1 when
    // there are none.
    ComboBoxMoedas->setCurrentIndex(i >= 0 ? i : (ComboBoxMoedas->count() > 0 ? 0 : -1));
}

QString TFormMovCotacoesMoedas::moedaEscolhida() const
{
    return ComboBoxMoedas->currentData().toString();
}

void TFormMovCotacoesMoedas::escolheMoeda(const QString &codigo)
{
    // Only a row still being edited can block the switch, and only when podeSair fails to settle
    // it.
    if (QueryCotacoesMoeda->isActive() && QueryCotacoesMoeda->isEditing() && !podeSair()) {
        // The pending quote stays: the drop-down goes back to its currency.
        const QSignalBlocker quiet(ComboBoxMoedas);
        ComboBoxMoedas->setCurrentIndex(
            ComboBoxMoedas->findData(QueryCotacoesMoeda->fieldValue(QStringLiteral("CCODMOEDA")).toString()));
        return;
    }
    {
        const QSignalBlocker quiet(ComboBoxMoedas);
        // The index is set before listing, because listaCotacoes reads the code back from the
        // drop-down.
        ComboBoxMoedas->setCurrentIndex(ComboBoxMoedas->findData(codigo));
    }
    listaCotacoes();
}

void TFormMovCotacoesMoedas::listaCotacoes()
{
    // Grid and edits are refreshed once, when the scope ends, not for each step of the reopen.
    const DataSet::ControlsDisabled quiet(QueryCotacoesMoeda);
    QueryCotacoesMoeda->close();
    QueryCotacoesMoeda->setParam(QStringLiteral("CCODMOEDA"), moedaEscolhida());
    QueryCotacoesMoeda->open();
    QueryCotacoesMoeda->last();
}

void TFormMovCotacoesMoedas::novaCotacao(DataSet &ds)
{
    ds.setFieldValue(QStringLiteral("CCODMOEDA"), moedaEscolhida());
    // The date is the server's today at midnight, stored as a date-time.
    ds.setFieldValue(QStringLiteral("CDATA_COTACAO"), QDateTime(ServerClock::today(ds.database()), QTime(0, 0)));
    if (DBEditData->isVisible())
        DBEditData->setFocus();
}

void TFormMovCotacoesMoedas::antesDeGravar(DataSet &ds)
{
    // A code of only spaces counts as no currency.
    if (ds.fieldByName(QStringLiteral("CCODMOEDA"))->asString().trimmed().isEmpty()) {
        MsgAtencao(msgEscolhaMoeda());
        ComboBoxMoedas->setFocus();
        throw SilentAbort();
    }
    Field *valor = ds.fieldByName(QStringLiteral("CVALOR_COTACAO"));
    // !(v > 0) refuses zero, negatives and a value that is not a number: 0.0 is refused, 0.0001 is
    // accepted.
    if (valor->isNull() || !(valor->value().toDouble() > 0.0)) {
        MsgAtencao(msgCotacaoInvalida());
        DBEditValor->setFocus();
        throw SilentAbort();
    }
}

bool TFormMovCotacoesMoedas::podeSair()
{
    return settlePendingRow(*QueryCotacoesMoeda, [this] {
        // Untouched means a new row with no value; the date is filled in automatically, so it is
        // not checked.
        return QueryCotacoesMoeda->state() == DataSet::Insert
               && QueryCotacoesMoeda->fieldByName(QStringLiteral("CVALOR_COTACAO"))->isNull();
    });
}

void TFormMovCotacoesMoedas::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Enter only moves focus and never saves; accepting it keeps QDialog from pressing a default
    // button.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        focusNextChild();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);  // Escape closes (through done())
}

void TFormMovCotacoesMoedas::done(int result)
{
    // A pending quote that cannot be settled keeps the window open.
    if (!podeSair())
        return;
    QDialog::done(result);
}

} // namespace quintor
