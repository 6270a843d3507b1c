/*
 * Builds the base dialog of the report filters: an expanding client panel on the left and a column
 * of five buttons on the right. Three of the buttons run functions that subclasses bind per
 * action. m_actions holds one function per Acao, indexed by the enum's value, and bind keeps each
 * button's enabled state in step with whether its slot holds a function. showEvent centres the
 * dialog again each time the program shows it.
 */
#include "framework/TFormDlgFiltroRelPadrao.h"

#include "framework/Ui.h"
#include "report/ReportPrinter.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace quintor {

TFormDlgFiltroRelPadrao::TFormDlgFiltroRelPadrao(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FormDlgFiltroRelPadrao"));
    auto *main = new QHBoxLayout(this);
    PanelFiltro = new QWidget(this);
    PanelFiltro->setObjectName(QStringLiteral("PanelFiltro"));
    main->addWidget(PanelFiltro, 1);

    auto *column = new QVBoxLayout;
    auto addButton = [&](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // With autoDefault off, Enter pressed in a panel control does not click one of these
        // buttons.
        b->setAutoDefault(false);
        column->addWidget(b);
        return b;
    };
    BitBtnVisualizar = addButton("BitBtnVisualizar", QStringLiteral("Visualizar"));
    BitBtnImprimir = addButton("BitBtnImprimir", QStringLiteral("Imprimir"));
    BitBtnConfigurar = addButton("BitBtnConfigurar", QStringLiteral("Configurar"));
    BitBtnFechar = addButton("BitBtnFechar", QStringLiteral("&Fechar"));
    BitBtnEnviarEmail = addButton("BitBtnEnviarEmail", QStringLiteral("Enviar e-mail"));
    column->addStretch();
    main->addLayout(column);

    // These three start disabled until bind gives them a function; Configurar and Fechar are
    // connected directly below.
    for (Acao acao : {Acao::Visualizar, Acao::Imprimir, Acao::EnviarEmail}) {
        QPushButton *b = button(acao);
        b->setEnabled(false);
        connect(b, &QPushButton::clicked, this, [this, acao] { run(acao); });
    }
    connect(BitBtnConfigurar, &QPushButton::clicked, this, [this] { ui().printerSetup(report::reportPrinter(), this); });
    connect(BitBtnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

TFormDlgFiltroRelPadrao::~TFormDlgFiltroRelPadrao() = default;

QPushButton *TFormDlgFiltroRelPadrao::button(Acao acao) const
{
    switch (acao) {
    case Acao::Visualizar: return BitBtnVisualizar;
    case Acao::Imprimir: return BitBtnImprimir;
    case Acao::EnviarEmail: return BitBtnEnviarEmail;
    }
    // Reached only for a value outside the enum.
    return nullptr;
}

bool TFormDlgFiltroRelPadrao::isBound(Acao acao) const
{
    // Indexed by the enum's value: Visualizar 0, Imprimir 1 and EnviarEmail 2, one for each of the
    // three slots.
    return bool(m_actions[int(acao)]);
}

void TFormDlgFiltroRelPadrao::bind(Acao acao, std::function<void()> run)
{
    m_actions[int(acao)] = std::move(run);
    button(acao)->setEnabled(isBound(acao));
}

void TFormDlgFiltroRelPadrao::run(Acao acao)
{
    // A copy: what runs may bind again.
    const std::function<void()> action = m_actions[int(acao)];
    if (action)
        action();
}

void TFormDlgFiltroRelPadrao::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example a restore from minimised;
    // only a show issued by the program recentres, so a dialog the user moved is not moved back.
    if (!event->spontaneous())
        centreOnScreen();
}

void TFormDlgFiltroRelPadrao::centreOnScreen()
{
    // Centres on the parent's screen, or on the primary screen when there is no parent.
    QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // frameGeometry includes the window frame, so the whole window is centred and not just its
    // client area.
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

} // namespace quintor
