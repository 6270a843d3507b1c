#pragma once
// "Cronograma de Coleta para entregadores": the delivery person (an empty entry for every
// person) and the order ("Por Código" or "Por Nome") of the couriers' timetable, previewed
// by "Visualizar". Only "Visualizar", "Configurar" and "&Fechar" act.

#include "control/CollectionTimetable.h"
#include "framework/TFormDlgFiltroRelPadrao.h"

#include <QSqlDatabase>

class QComboBox;
class QGroupBox;
class QRadioButton;

namespace quintor {

class TFormdlgFiltroColetaEntrega : public TFormDlgFiltroRelPadrao
{
    Q_OBJECT
public:
    explicit TFormdlgFiltroColetaEntrega(QWidget *parent = nullptr, const QSqlDatabase &db = QSqlDatabase::database());

    CollectionTimetable::Order ordem() const;
    QString entregador() const;

    QGroupBox *GroupBoxEntregador = nullptr;
    QComboBox *ComboBoxEntregador = nullptr;
    QGroupBox *RadioGroupClassificacao = nullptr;
    QRadioButton *RadioPorCodigo = nullptr;
    QRadioButton *RadioPorNome = nullptr;

private:
    void visualizar();

    QSqlDatabase m_db;
};

}  // namespace quintor
