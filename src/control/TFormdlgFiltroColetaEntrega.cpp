/*
 * Builds the filter dialog for the couriers' collection timetable and previews it. The constructor
 * fills the courier combo from the database and defaults the order to code. The Visualizar action
 * reads the timetable for the chosen courier and order into a new report, which takes ownership of
 * the rows. It then shows the report with the courier as the subtitle.
 */
#include "control/TFormdlgFiltroColetaEntrega.h"

#include "control/TFormRelColetaEntregadores.h"
#include "framework/WaitCursor.h"

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

namespace quintor {

TFormdlgFiltroColetaEntrega::TFormdlgFiltroColetaEntrega(QWidget *parent, const QSqlDatabase &db)
    : TFormDlgFiltroRelPadrao(parent), m_db(db)
{
    setObjectName(QStringLiteral("FormdlgFiltroColetaEntrega"));
    setWindowTitle(QStringLiteral("Cronograma de Coleta para entregadores"));
    // The layout is parented to PanelFiltro, so the group boxes stack vertically in it and the
    // final stretch keeps them at the top.
    auto *panel = new QVBoxLayout(PanelFiltro);

    GroupBoxEntregador = new QGroupBox(QStringLiteral("Entregador"), PanelFiltro);
    GroupBoxEntregador->setObjectName(QStringLiteral("GroupBoxEntregador"));
    ComboBoxEntregador = new QComboBox(GroupBoxEntregador);
    ComboBoxEntregador->setObjectName(QStringLiteral("ComboBoxEntregador"));
    // The courier list is read from the database once, when the dialog is built.
    ComboBoxEntregador->addItems(CollectionTimetable::deliveryPeople(m_db));
    ComboBoxEntregador->setMinimumWidth(220);
    (new QVBoxLayout(GroupBoxEntregador))->addWidget(ComboBoxEntregador);
    panel->addWidget(GroupBoxEntregador);

    RadioGroupClassificacao = new QGroupBox(QStringLiteral("Classificação"), PanelFiltro);
    RadioGroupClassificacao->setObjectName(QStringLiteral("RadioGroupClassificacao"));
    RadioPorCodigo = new QRadioButton(QStringLiteral("Por Código"), RadioGroupClassificacao);
    RadioPorCodigo->setObjectName(QStringLiteral("RadioPorCodigo"));
    RadioPorNome = new QRadioButton(QStringLiteral("Por Nome"), RadioGroupClassificacao);
    RadioPorNome->setObjectName(QStringLiteral("RadioPorNome"));
    // By code is the default, so ordem() gives ByCode until the user picks Por Nome.
    RadioPorCodigo->setChecked(true);
    auto *options = new QVBoxLayout(RadioGroupClassificacao);
    options->addWidget(RadioPorCodigo);
    options->addWidget(RadioPorNome);
    panel->addWidget(RadioGroupClassificacao);
    panel->addStretch();

    bind(Acao::Visualizar, [this] { visualizar(); });
}

CollectionTimetable::Order TFormdlgFiltroColetaEntrega::ordem() const
{
    // The two radio buttons share one group box and so exclude each other; anything other than Por
    // Nome counts as by code.
    return RadioPorNome->isChecked() ? CollectionTimetable::Order::ByName : CollectionTimetable::Order::ByCode;
}

QString TFormdlgFiltroColetaEntrega::entregador() const
{
    return ComboBoxEntregador->currentText();
}

void TFormdlgFiltroColetaEntrega::visualizar()
{
    // A new report is made on each click, owned here and destroyed when visualizar returns.
    auto relatorio = std::make_unique<TFormRelColetaEntregadores>();
    {
        // The busy cursor lasts only while the rows are read, and is gone before the preview
        // opens.
        WaitCursor busy;
        relatorio->setRows(CollectionTimetable::read(m_db, ordem(), entregador()));
    }
    // The subtitle is the combo text exactly as chosen.
    relatorio->mostra(TFormRelColetaEntregadores::titulo(), entregador(), this);
}

}  // namespace quintor
