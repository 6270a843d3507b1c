#pragma once
// "Localizar Protocolos": the period (day/month/two-digit year) with the box that turns it
// on, and the four texts searched for (sender, recipient, subject, procedure).

#include "workflow/ProtocoloRegras.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace quintor {

class TFormDlgLocalizarProtocolo : public QDialog
{
    Q_OBJECT
public:
    explicit TFormDlgLocalizarProtocolo(QWidget *parent = nullptr);

    // What was typed (the dates as shown, checked by BuscaProtocolos).
    BuscaProtocolos busca() const;

    QLineEdit *MaskEditInicio = nullptr;
    QLineEdit *MaskEditFim = nullptr;
    QCheckBox *CheckBoxPeriodo = nullptr;
    QLineEdit *EditRemetente = nullptr;
    QLineEdit *EditDestinatario = nullptr;
    QLineEdit *EditAssunto = nullptr;
    QLineEdit *EditProcedimento = nullptr;
    QPushButton *BitBtnOK = nullptr;
    QPushButton *BitBtnCancelar = nullptr;

    static QString mascaraData() { return QStringLiteral("!99/99/00;1; "); }
};

}  // namespace quintor
