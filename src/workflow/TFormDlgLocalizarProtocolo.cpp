/*
 * Lays out the search dialog and returns what was typed as a BuscaProtocolos. OK accepts without
 * checking anything. Reading the dates and building the conditions belong to
 * BuscaProtocolos::condicoes, so a bad date shows only when the caller builds the where-list.
 */
#include "workflow/TFormDlgLocalizarProtocolo.h"

#include "framework/EditMask.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quintor {

TFormDlgLocalizarProtocolo::TFormDlgLocalizarProtocolo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormDlgLocalizarProtocolo"));
    setWindowTitle(QStringLiteral("Localizar Protocolos"));

    auto caixaData = [this](const char *nome) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        // Both date boxes use mascaraData, so start and end take the same day/month/two-digit-year
        // form.
        applyEditMask(e, mascaraData());
        e->setMaximumWidth(90);
        return e;
    };
    MaskEditInicio = caixaData("MaskEditInicio");
    MaskEditFim = caixaData("MaskEditFim");
    // Only this box decides whether the dates are read. The date boxes stay editable while it is
    // off, and their contents are then ignored.
    CheckBoxPeriodo = new QCheckBox(QStringLiteral("Fazer Busca por período"), this);
    CheckBoxPeriodo->setObjectName(QStringLiteral("CheckBoxPeriodo"));

    auto texto = [this](const char *nome) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        return e;
    };
    EditRemetente = texto("EditRemetente");
    EditDestinatario = texto("EditDestinatario");
    EditAssunto = texto("EditAssunto");
    EditProcedimento = texto("EditProcedimento");

    auto *periodo = new QHBoxLayout;
    periodo->addWidget(MaskEditInicio);
    periodo->addWidget(new QLabel(QStringLiteral("até"), this));
    periodo->addWidget(MaskEditFim);
    periodo->addWidget(CheckBoxPeriodo);
    periodo->addStretch(1);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Período:"), periodo);
    form->addRow(QStringLiteral("Remetente"), EditRemetente);
    form->addRow(QStringLiteral("Destinatário"), EditDestinatario);
    form->addRow(QStringLiteral("Assunto"), EditAssunto);
    form->addRow(QStringLiteral("Procedimento"), EditProcedimento);

    BitBtnOK = new QPushButton(QStringLiteral("OK"), this);
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    // As the default button, OK answers Enter pressed in any box.
    BitBtnOK->setDefault(true);
    BitBtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BitBtnCancelar->setObjectName(QStringLiteral("BitBtnCancelar"));
    connect(BitBtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BitBtnOK);
    botoes->addWidget(BitBtnCancelar);

    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addLayout(botoes);
    resize(520, 220);
}

BuscaProtocolos TFormDlgLocalizarProtocolo::busca() const
{
    BuscaProtocolos b;
    b.porPeriodo = CheckBoxPeriodo->isChecked();
    // displayText passes the date as shown, slashes included, to leDataBusca. An untouched box
    // matters only when the period is on.
    b.inicio = MaskEditInicio->displayText();
    b.fim = MaskEditFim->displayText();
    // The texts are handed over as typed; condicoes trims them and skips blanks.
    b.remetente = EditRemetente->text();
    b.destinatario = EditDestinatario->text();
    b.assunto = EditAssunto->text();
    b.procedimento = EditProcedimento->text();
    return b;
}

}  // namespace quintor
